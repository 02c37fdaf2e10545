// Owners of GL objects. All of them need a current context, to be made and to be destroyed.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include <GLES3/gl3.h>

#include "engine/color.h"
#include "engine/math.h"

namespace mall::gl {

template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Name {
public:
    Name() { Generate(1, &name_); }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name() { Delete(1, &name_); }

    operator GLuint() const { return name_; }

private:
    GLuint name_ = 0;
};

using Buffer = Name<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Name<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Name<glGenRenderbuffers, glDeleteRenderbuffers>;
using TextureName = Name<glGenTextures, glDeleteTextures>;
using VertexArray = Name<glGenVertexArrays, glDeleteVertexArrays>;

// Replaces the buffer's contents and leaves it bound.
template <class Range>
void Upload(GLenum target, const Buffer& buffer, const Range& values, GLenum usage = GL_STREAM_DRAW) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(std::span(values).size_bytes()), values.data(), usage);
}

// GL takes a place in a bound buffer in the guise of a pointer.
inline const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Reads a shader's input from the bound buffer. Bytes arrive scaled to 0..1.
void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset, int divisor = 0);

void SetEnabled(GLenum capability, bool enabled);

class Program {
public:
    // `defines` goes in front of both stages. Throws with the compiler's message.
    Program(std::string_view vertex, std::string_view fragment, std::string_view defines = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(name_); }

    void Use() const { glUseProgram(name_); }

    // On the program in use. A uniform that it lacks is ignored.
    void Set(const char* uniform, int value) const { glUniform1i(Find(uniform), value); }
    void Set(const char* uniform, float value) const { glUniform1f(Find(uniform), value); }
    void Set(const char* uniform, const Vec4& value) const { glUniform4fv(Find(uniform), 1, &value.x); }
    void Set(const char* uniform, Color value) const { Set(uniform, Vec4(value.r, value.g, value.b, value.a)); }
    void Set(const char* uniform, const Mat4& value) const {
        glUniformMatrix4fv(Find(uniform), 1, GL_FALSE, &value[0].x);
    }

private:
    GLint Find(const char* uniform) const { return glGetUniformLocation(name_, uniform); }

    GLuint name_;
};

}  // namespace mall::gl

/*
 * A Program compiles both stages from the same preamble and defines, links them, and either owns a
 * usable program or throws. The free functions set vertex inputs and switches on the current
 * context.
 */
#include "desktop/gl/objects.h"

#include <array>
#include <stdexcept>

namespace mall::gl {
namespace {

// The version has to be the very first line of a shader, so the defines come after this.
constexpr std::string_view kPreamble = "#version 300 es\nprecision highp float;\n";

// Returns the compiler's remarks.
std::string AttachStage(GLuint program, GLenum stage, std::string_view defines, std::string_view body) {
    const std::string source = std::string(kPreamble).append(defines).append("\n").append(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    // Zero-filled, so an empty log reads as an empty string; a longer one is cut to fit.
    std::array<char, 2048> remarks{};
    glGetShaderInfoLog(shader, remarks.size(), nullptr, remarks.data());
    glAttachShader(program, shader);
    glDeleteShader(shader);  // it lives on with the program
    return remarks.data();
}

}  // namespace

void Attribute(GLuint location, int count, GLenum type, std::size_t stride, std::size_t offset, int divisor) {
    glEnableVertexAttribArray(location);
    // The buffer bound at this moment is recorded with the input, so it must be bound first.
    glVertexAttribPointer(location, count, type, type != GL_FLOAT, static_cast<GLsizei>(stride), Offset(offset));
    glVertexAttribDivisor(location, divisor);
}

void SetEnabled(GLenum capability, bool enabled) { (enabled ? glEnable : glDisable)(capability); }

Program::Program(std::string_view vertex, std::string_view fragment, std::string_view defines)
    : name_(glCreateProgram()) {
    std::string remarks = AttachStage(name_, GL_VERTEX_SHADER, defines, vertex);
    remarks += AttachStage(name_, GL_FRAGMENT_SHADER, defines, fragment);
    glLinkProgram(name_);
    GLint linked = GL_FALSE;
    // A stage that failed to compile makes the link fail, so this one check covers both.
    glGetProgramiv(name_, GL_LINK_STATUS, &linked);
    if (linked) return;
    // The destructor does not run when a constructor throws.
    glDeleteProgram(name_);
    throw std::runtime_error("The graphics driver refused a shader. " + remarks);
}

}  // namespace mall::gl

// Light is worked out at the vertices and only the shadow at the pixels, because a machine without a graphics card
// pays for every line of a fragment shader half a million times a frame. Every shader writes premultiplied alpha.
#pragma once

#include <string_view>

namespace mall::gl::shaders {

// The values are the locations written out in the shaders below, so the two must change together.
// The flat shaders use the first three, with the same meanings.
enum Input { kPosition, kUv, kColor, kNormal, kGlows, kTint, kModel };  // kModel takes four places

// The points arrive already projected for the sun, so no matrix is needed. They have three
// components, and GL fills in 1 for w.
inline constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec4 position;
void main() { gl_Position = position; })";

// Depth is written without any help from the shader, and there is no colour to write.
inline constexpr std::string_view kShadowFragment = "void main() {}";

// TEXTURED is defined for a look with a texture.
inline constexpr std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec3 normal;
layout(location = 4) in float glows;
layout(location = 5) in vec4 tint;
layout(location = 6) in mat4 model;

uniform mat4 viewProjection, sunViewProjection;
uniform vec4 toSun, sunColor, skyColor, groundColor, eye, fogRange, uvTransform;
uniform float shadowLift, unlit;

out vec4 shaded;      // the colour in shadow
out vec4 sunlit;      // what the sun adds to it, and in w the fog
out vec3 shadowPoint;
#ifdef TEXTURED
out vec2 texturePoint;
#endif

void main() {
    vec4 world = model * vec4(position, 1.0);
    gl_Position = viewProjection * world;

    mat3 m = mat3(model);
    mat3 cofactors = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cofactors * normal) * (dot(m[0], cofactors[0]) < 0.0 ? -1.0 : 1.0);
    vec3 toEye = normalize(eye.xyz - world.xyz);

    vec4 paint = color * tint;
    float lit = 1.0 - max(unlit, sign(glows));
    float facing = max(dot(n, toSun.xyz), 0.0);
    float gloss = 0.3 * facing * pow(max(dot(n, normalize(toSun.xyz + toEye)), 0.0), 24.0) * (1.0 - n.y * n.y);
    vec3 ambient = mix(groundColor.rgb, skyColor.rgb, n.y * 0.5 + 0.5);

    shaded = vec4(paint.rgb * mix(vec3(1.0), ambient, lit), paint.a);
    sunlit.rgb = (paint.rgb * sunColor.rgb * facing + gloss) * lit;
    sunlit.w = (gl_Position.w - fogRange.x) / (fogRange.y - fogRange.x);
    // Lifted off the surface, which would otherwise shadow itself.
    shadowPoint = (sunViewProjection * vec4(world.xyz + n * shadowLift, 1.0)).xyz * 0.5 + 0.5;
#ifdef TEXTURED
    texturePoint = uv * uvTransform.xy + uvTransform.zw;
#endif
})";

// Sunshine averages four filtered comparisons, half a texel from the point along both diagonals.
// Towards the map's edge the shadow fades into full sun: a coordinate of 0.99 is 0.49 off centre,
// so pastEdge is (0.49 - 0.48) * 50 = 0.5, and from 0.5 off centre nothing is in shadow. With
// `masked` at 1, the texel's red, green and blue are weights that lay color1, color2 and color3
// over the background in turn, so a full blue hides the others. Fog is scaled by the pixel's
// alpha, which keeps the result premultiplied.
inline constexpr std::string_view kMeshFragment = R"(
in vec4 shaded, sunlit;
in vec3 shadowPoint;
out vec4 pixel;

uniform highp sampler2DShadow shadowMap;
uniform float shadowTexel;
uniform vec4 fogColor;

#ifdef TEXTURED
in vec2 texturePoint;
uniform sampler2D picture;
uniform float masked;
uniform vec4 color1, color2, color3, backgroundColor;
#endif

float Sunshine() {
    vec3 a = vec3(0.5, 0.5, 0.0) * shadowTexel, b = vec3(0.5, -0.5, 0.0) * shadowTexel;
    float light = texture(shadowMap, shadowPoint + a) + texture(shadowMap, shadowPoint - a) +
                  texture(shadowMap, shadowPoint + b) + texture(shadowMap, shadowPoint - b);
    vec3 offCenter = abs(shadowPoint - 0.5);
    float pastEdge = clamp((max(offCenter.x, max(offCenter.y, offCenter.z)) - 0.48) * 50.0, 0.0, 1.0);
    return max(light * 0.25, pastEdge);
}

void main() {
    pixel = vec4(shaded.rgb + sunlit.rgb * Sunshine(), 1.0) * shaded.a;
#ifdef TEXTURED
    vec4 texel = texture(picture, texturePoint);
    vec4 palette = mix(mix(mix(backgroundColor, color1, texel.r), color2, texel.g), color3, texel.b);
    pixel *= mix(texel, vec4(palette.rgb, 1.0), masked);
#endif
    pixel.rgb = mix(pixel.rgb, fogColor.rgb * pixel.a, clamp(sunlit.w, 0.0, 1.0));
})";

// Colours come in unmultiplied and are premultiplied here, before they are interpolated: (1, 0.5,
// 0) at alpha 0.5 leaves as (0.5, 0.25, 0, 0.5).
inline constexpr std::string_view kFlatVertex = R"(
layout(location = 0) in vec4 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 viewProjection;
out vec2 texturePoint;
out vec4 paint;

void main() {
    gl_Position = viewProjection * position;
    texturePoint = uv;
    paint = vec4(color.rgb * color.a, color.a);
})";

// Texel and paint are both premultiplied, so their plain product is too. A white texture leaves
// the paint as it is.
inline constexpr std::string_view kFlatFragment = R"(
in vec2 texturePoint;
in vec4 paint;
uniform sampler2D picture;
out vec4 pixel;

void main() { pixel = texture(picture, texturePoint) * paint; })";

}  // namespace mall::gl::shaders

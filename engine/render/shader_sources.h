#pragma once
// Internal to engine/render: the GLSL of the renderer. The bodies are written in the common subset of GLSL 3.30 core
// and GLSL ES 3.00 (explicit precision, layout locations, in/out, no fixed function); ShaderPreamble() picks the
// version line.
namespace Engine::Shaders {

/// "#version 330 core" on the desktop, "#version 300 es" on OpenGL ES.
inline const char* ShaderPreamble(bool gles) { return gles ? "#version 300 es\n" : "#version 330 core\n"; }

/// Flat-shaded, instanced: the face normal comes with each vertex, lighting is computed once per vertex and not
/// interpolated (all three vertices of a face agree), so every facet has one colour.
inline constexpr const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
uniform float uAmbient;
uniform float uDiffuse;
uniform float uLit;
uniform float uSilhouette;
flat out vec4 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 m = mat3(model);
    // The cofactor matrix carries normals correctly under non-uniform scale.
    vec3 n = cross(m[1], m[2]) * aNormal.x + cross(m[2], m[0]) * aNormal.y + cross(m[0], m[1]) * aNormal.z;
    n = normalize(n);
    float light = uAmbient + uDiffuse * max(dot(n, -uLightDirection), 0.0) + 0.08 * max(-n.z, 0.0);
    light = mix(1.0, light, uLit);
    vec3 albedo = mix(iColor.rgb, aColor.rgb, aColor.a);
    vColor = vec4(min(albedo * light, vec3(1.0)), iColor.a);
    // A silhouette is the instance's own colour, flat and a little see-through.
    vColor = mix(vColor, vec4(iColor.rgb, 0.8), uSilhouette);
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kLitFragment = R"(
precision mediump float;
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

/// Unlit coloured and optionally textured triangles: trail ribbons and the overlay.
inline constexpr const char* kFlatVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kFlatFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uUseTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = vColor * mix(vec4(1.0), texel, uUseTexture);
}
)";

}  // namespace Engine::Shaders

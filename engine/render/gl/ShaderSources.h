#pragma once
// GLSL bodies, kept to what both GLSL 3.30 core and GLSL ES 3.00 accept: explicit attribute and output
// locations, texture(), highp floats, no uniform blocks.
//
// Textures are stored with their top row first. UI texture coordinates run down from that row; mesh and
// sprite coordinates run up from the bottom row, so the 3D shaders flip v.

namespace yc::shaders {

inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uBaseColor;
uniform float uLit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on (1) or off (0)
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uBaseColor * vColor;
    vec3 rgb = albedo.rgb;
    if (uLit > 0.5) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float sun = max(dot(n, uToSun), 0.0);
        // A little more ambient from above than from below reads as sky light.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        rgb *= ambient + uSunColor * sun;
    }
    if (uFog.z > 0.5) {
        float distance = length(vWorldPosition - uCameraPosition);
        float clear = clamp((uFog.y - distance) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, clear);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// A grid of cells over the screen, made from gl_VertexID (six vertices a cell), at the far plane. The sky's
// colour is worked out at the grid's corners and blended across each cell: the gradient and the sun's glow
// change slowly across the screen, so the cells do not show, and a software rasteriser only interpolates a
// colour per pixel instead of normalising a ray and taking two powers.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform ivec2 uCells;  // columns, rows
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uToSun;
uniform vec4 uSunGlow;
out vec3 vColor;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    // Corners of the cell's two triangles: (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1), as bit masks.
    ivec2 at = ivec2(cell % uCells.x + ((26 >> corner) & 1), cell / uCells.x + ((52 >> corner) & 1));
    vec2 p = vec2(at) / vec2(uCells) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float t = pow(abs(dir.y), uExponent);
    vec3 rgb = dir.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
    float glow = pow(max(dot(dir, uToSun), 0.0), 64.0);
    vColor = mix(rgb, uSunGlow.rgb, clamp(glow * uSunGlow.a, 0.0, 1.0));
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
precision highp float;
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// Lines, sprites and particles: world-space positions built on the CPU, texture × colour.
inline constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kTexturedFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0, 0.0, 1.0);
}
)";

}  // namespace yc::shaders

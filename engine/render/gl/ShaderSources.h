#pragma once
// GLSL bodies, kept to what both GLSL 3.30 core and GLSL ES 3.00 accept: explicit attribute and output
// locations, texture(), highp floats, no uniform blocks.
//
// Textures are stored with their top row first. UI texture coordinates run down from that row; mesh and
// sprite coordinates run up from the bottom row, so the 3D shaders flip v.

namespace yc::shaders {

// Meshes come in variants, chosen per draw by these defines before the body: TEXTURED (the material has a
// texture; without one the fetch of a plain white texel is left out), FOG (the environment has fog and the
// material takes it, worked out per pixel), VERTEX_FOG (the same fog worked out per vertex and blended, for
// draws whose triangles are small against their distance, where the two cannot be told apart) and
// TWO_SIDED (back faces are lit as the other side of the face). A draw wholly nearer than the fog's start
// takes neither.
//
// The light is worked out per vertex and blended across the triangle: the sun is a distant light, so on a
// flat face it is the same everywhere, and across our rounded low-poly shapes blending it reads the same
// as lighting each pixel, at a fraction of the cost on a software rasteriser. Fog stays per pixel, from an
// interpolated offset to the camera: the ground's cells are tens of metres wide, too wide to blend a
// distance across.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uBaseColor;
uniform float uLit;  // 1 lit, 0 shown as it is
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
out vec4 vColor;  // base colour x vertex colour, lit as the front face
#ifdef TWO_SIDED
out vec3 vBackColor;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
#ifdef FOG
out vec3 vFromCamera;
#endif
#ifdef VERTEX_FOG
uniform vec3 uFogColor;
uniform vec2 uFog;  // end, 1 / (end - start)
#endif
vec3 Light(vec3 n) {
    float sun = max(dot(n, uToSun), 0.0);
    // A little more ambient from above than from below reads as sky light.
    vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
    return mix(vec3(1.0), ambient + uSunColor * sun, uLit);
}
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 albedo = uBaseColor * aColor;
    vColor = vec4(albedo.rgb * Light(n), albedo.a);
#ifdef TWO_SIDED
    vBackColor = albedo.rgb * Light(-n);
#endif
#ifdef TEXTURED
    vUv = vec2(aUv.x, 1.0 - aUv.y);
#endif
#ifdef FOG
    vFromCamera = world.xyz - uCameraPosition;
#endif
#ifdef VERTEX_FOG
    float clear = clamp((uFog.x - length(world.xyz - uCameraPosition)) * uFog.y, 0.0, 1.0);
    vColor.rgb = mix(uFogColor, vColor.rgb, clear);
#ifdef TWO_SIDED
    vBackColor = mix(uFogColor, vBackColor, clear);
#endif
#endif
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
precision highp float;
in vec4 vColor;
#ifdef TWO_SIDED
in vec3 vBackColor;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef FOG
in vec3 vFromCamera;
uniform vec3 uFogColor;
uniform vec2 uFog;  // end, 1 / (end - start)
#endif
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
#ifdef TWO_SIDED
    if (!gl_FrontFacing) color.rgb = vBackColor;
#endif
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef FOG
    float clear = clamp((uFog.x - length(vFromCamera)) * uFog.y, 0.0, 1.0);
    color.rgb = mix(uFogColor, color.rgb, clear);
#endif
    fragColor = color;
}
)";

// A grid of cells over a rectangle of the screen (uRect: left, bottom, right, top in clip space), made from
// gl_VertexID (six vertices a cell), at the far plane. A software rasteriser pays for every pixel's
// arithmetic and for every triangle, so the sky's gradient is worked out at the corners of a coarse grid
// and blended across each cell: it changes slowly with the view direction, so the cells do not show.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec4 uRect;
uniform ivec2 uCells;  // columns, rows
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
out vec3 vColor;
out vec3 vRay;
void main() {
    int cell = gl_VertexID / 6, corner = gl_VertexID - cell * 6;
    // Corners of the cell's two triangles: (0,0) (1,0) (0,1) and (1,0) (1,1) (0,1), as bit masks.
    ivec2 at = ivec2(cell % uCells.x + ((26 >> corner) & 1), cell / uCells.x + ((52 >> corner) & 1));
    vec2 p = mix(uRect.xy, uRect.zw, vec2(at) / vec2(uCells));
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    // The near and far points of a screen position are affine in it, so the ray interpolates exactly.
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    vec3 dir = normalize(vRay);
    float t = pow(abs(dir.y), uExponent);
    vColor = dir.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, uBottom, t);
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

// The sun's glow, blended over the sky only on the part of the screen around the sun where it shows. It is
// sharper than the gradient, so it is worked out per pixel; its power is taken by squaring.
inline constexpr const char* kSunGlowFragment = R"(
precision highp float;
in vec3 vRay;
uniform vec3 uToSun;
uniform vec4 uSunGlow;  // colour, strength
layout(location = 0) out vec4 fragColor;
void main() {
    float glow = max(dot(normalize(vRay), uToSun), 0.0);
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;
    glow *= glow;  // the 64th power
    fragColor = vec4(uSunGlow.rgb, clamp(glow * uSunGlow.a, 0.0, 1.0));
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

// The UI's texture is either a sprite (colour × tint) or the glyph atlas, which holds one channel of
// coverage: white ink whose alpha is that coverage.
inline constexpr const char* kUiFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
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

// A picture kept from the window drawn back over it: one triangle past the window's corners, each pixel
// fetching the texel it was copied from, so the picture comes back exactly.
inline constexpr const char* kPictureVertex = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kPictureFragment = R"(
precision highp float;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texelFetch(uPicture, ivec2(gl_FragCoord.xy), 0);
}
)";

}  // namespace yc::shaders

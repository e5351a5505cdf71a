/*
 * Holds the GLSL for lit meshes, the sky and textured quads, and hands it out as named vertex and
 * fragment pairs. The text has no version line, since ShaderProgram::Build puts one in front.
 * Input locations and uniform names are a contract with the C++ code that fills them, so a change
 * on one side needs the same change on the other.
 */
#include "engine/window/shader_sources.h"

namespace Engine {

namespace {

// The light direction is the way the light travels, hence the minus in the dot product. For the
// outline, one pixel is 2 / viewport size in clip space after the divide: 2 pixels on an 800-wide
// view move a corner by 0.005. Multiplying by w cancels the later perspective divide, so the width
// is the same at any distance. A corner that falls on the centre has no direction and stays put.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uViewDepth;
uniform vec4 uColor;
uniform float uUnlit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uOutlineCenter;
uniform float uOutlinePixels;
uniform vec2 uViewportSize;
out vec3 vLit;
out float vDepth;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    // The meshes are flat-shaded (a normal per face), so lighting at the corners is exact and saves the
    // software renderer the work per pixel.
    vec3 normal = normalize(mat3(uNormalMatrix) * aNormal);
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vLit = uUnlit > 0.5 ? uColor.rgb : uColor.rgb * (uAmbient + uLightColor * diffuse);
    gl_Position = uViewProjection * world;
    // The fog reads the depth along the view, which interpolates exactly across a triangle as the distance
    // from the eye would not.
    vDepth = dot(uViewDepth, world);
    if (uOutlinePixels > 0.0) {
        // Pushed away from the mesh's centre on the screen by a number of pixels: one direction per
        // corner, so faces that share a corner stay joined.
        vec4 center = uViewProjection * uModel * vec4(uOutlineCenter, 1.0);
        vec2 away = (gl_Position.xy / gl_Position.w - center.xy / center.w) * uViewportSize;
        if (dot(away, away) > 1e-8) {
            gl_Position.xy += normalize(away) / uViewportSize * 2.0 * uOutlinePixels * gl_Position.w;
        }
    }
}
)";

// Fog mode 1 fades linearly from uFog.x to uFog.y: with 10 and 30, a depth of 15 leaves (30 - 15)
// / 20 = 0.75 of the lit colour. Mode 2 is exponential and other non-zero modes squared
// exponential, both with uFog.z as density. The max avoids dividing by zero when start and end
// coincide. Fog changes the colour but not the alpha.
constexpr const char* kLitFragment = R"(
in vec3 vLit;
in float vDepth;
uniform vec4 uColor;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
    float visible = 1.0;
    if (uFogMode != 0) {
        float distanceToEye = vDepth;
        if (uFogMode == 1) {
            visible = clamp((uFog.y - distanceToEye) / max(uFog.y - uFog.x, 0.0001), 0.0, 1.0);
        } else if (uFogMode == 2) {
            visible = exp(-uFog.z * distanceToEye);
        } else {
            float e = uFog.z * distanceToEye;
            visible = exp(-e * e);
        }
    }
    fragColor = vec4(mix(uFogColor, vLit, visible), uColor.a);
}
)";

// A triangle covering the screen; the colour blends from the horizon to the top by how far up the view
// ray through the pixel points.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    // On the far plane: drawn after the opaque geometry, only where nothing else is.
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// At the screen's edge vNdc is 1 and adds the whole of uRight or uUp to uForward, so these two
// must already be scaled to the field of view. The top colour is reached at ray.y = 0.5, which is
// 30 degrees up; rays pointing level or down show the plain horizon colour.
constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec4 uTop;
uniform vec4 uHorizon;
out vec4 fragColor;
void main() {
    vec3 ray = normalize(uForward + vNdc.x * uRight + vNdc.y * uUp);
    float t = smoothstep(0.0, 0.5, ray.y);
    fragColor = vec4(mix(uHorizon.rgb, uTop.rgb, t), 1.0);
}
)";

// The three locations match the attributes set up in the QuadBatch constructor. Position is
// transformed here, while uv and colour pass through to be interpolated.
constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// With uAlphaOnly the red channel becomes the alpha of a white texel: red 0.5 under a tint with
// alpha 0.8 gives the tint's colour at alpha 0.4. Colour is not multiplied by alpha, so blending
// has to do that.
constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    vec4 sampled = uAlphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, texel.r) : texel;
    fragColor = sampled * vColor;
}
)";

} // namespace

// The first field is the name that ShaderProgram::Build puts at the start of its error messages.
ShaderSource LitShader() {
    return {"lit", kLitVertex, kLitFragment};
}

ShaderSource SkyShader() {
    return {"sky", kSkyVertex, kSkyFragment};
}

ShaderSource QuadShader() {
    return {"quads", kQuadVertex, kQuadFragment};
}

// A shader added to this group must be listed here as well, since the list is written by hand.
std::vector<ShaderSource> AllShaders() {
    return {LitShader(), SkyShader(), QuadShader()};
}

} // namespace Engine

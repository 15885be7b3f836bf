/*
 * Holds the GLSL for the scene's vertex and fragment stages and puts together the fragment source
 * for one pattern, with shadows or without. The vertex stage places an instance and hands on its
 * world position for the shadows, its mesh position for the patterns and its eye distance for the
 * fog. The fragment stage combines these with the frame's uniforms. Attribute slots and uniform
 * names are a contract with the C++ side: a change to one needs the same change in the other.
 */
#include "platform/backend/sdl/GlesSceneShader.h"

#include <string>

// aModel is a mat4 and takes the four slots 2 to 5, which is why the colour sits at 6. Dividing
// the normal by the squared column lengths undoes the scale twice, and multiplying by the model
// puts it back once: a scale of 2 along x turns a normal x of 1 into 2 * 1 / 4 = 0.5, the inverse
// of the scale. The floor of 1e-12 avoids a division by zero where an axis is scaled to nothing.
// The result is not of unit length, so the fragment stage normalizes it.
const char* const GlesSceneShader::kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
out vec4 vColor;
out float vDistance;
out vec3 vWorld;
out vec3 vLocal;
flat out vec3 vSeed;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vec4 eye = uView * world;
    // For a model matrix of turn and scale the normal matrix is the model's turn with the
    // scale divided out twice; this avoids an inverse per vertex.
    vec3 squared = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                        dot(aModel[2].xyz, aModel[2].xyz));
    vNormal = mat3(aModel) * (aNormal / max(squared, vec3(1e-12)));
    vColor = aColor;
    vDistance = -eye.z;
    vWorld = world.xyz;
    vLocal = aPosition;
    // A platform slides sideways only, so its depth along the track tells its tiles'
    // patterns apart without their shifting as it slides.
    vSeed = vec3(aModel[3].z * 0.731, aModel[3].z * 1.379, aModel[3].z * 0.417);
    gl_Position = uProjection * eye;
}
)";

// Colour goes through light, pattern, shadow and fog in that order, so fog also veils cracks and
// shadows. Fog from 50 to 100 at distance 75 gives seen = 25 / 50 = 0.5, half the surface and half
// the fog. Overlapping shadows take the darkest instead of adding up, so none darkens by more than
// half. Shadow divides by uShadowFrom.y, which must not be zero. The 4 in uShadows and in the loop
// over it has to match kMaxShadows. PATTERN and SHADOWS are not defined in this text; Fragment
// adds them.
const char* const GlesSceneShader::kFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in float vDistance;
in vec3 vWorld;
in vec3 vLocal;
flat in vec3 vSeed;
uniform vec3 uToLight;
uniform float uAmbient;
uniform float uDiffuse;
uniform bool uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform bool uUnlit;
uniform bool uAdditive;
uniform int uShadowCount;
// xyz: the caster's foot; w: the shadow's radius where it touches.
uniform vec4 uShadows[4];
uniform vec3 uShadowFrom;
out vec4 fragColor;

vec3 Hash3(vec3 p) {
    p = vec3(dot(p, vec3(127.1, 311.7, 74.7)), dot(p, vec3(269.5, 183.3, 246.1)),
             dot(p, vec3(113.5, 271.9, 124.6)));
    return fract(sin(p) * 43758.5453);
}

// Smooth noise in -1..1, to make straight borders jagged.
vec3 Wobble(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = fract(p);
    vec3 u = f * f * (3.0 - 2.0 * f);
    vec3 a = mix(mix(Hash3(cell), Hash3(cell + vec3(1, 0, 0)), u.x),
                 mix(Hash3(cell + vec3(0, 1, 0)), Hash3(cell + vec3(1, 1, 0)), u.x), u.y);
    vec3 b = mix(mix(Hash3(cell + vec3(0, 0, 1)), Hash3(cell + vec3(1, 0, 1)), u.x),
                 mix(Hash3(cell + vec3(0, 1, 1)), Hash3(cell + vec3(1, 1, 1)), u.x), u.y);
    return mix(a, b, u.z) * 2.0 - 1.0;
}

// How far p lies from the nearest border between the cells of a jittered grid: the cracks
// run along the borders, and being cut in 3D they carry on round the mesh's edges.
float CellBorder(vec3 p) {
    vec3 cell = floor(p);
    vec3 f = fract(p);
    vec3 nearest = vec3(0.0);
    vec3 toNearest = vec3(0.0);
    float best = 8.0;
    for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 1; ++j) {
            for (int i = -1; i <= 1; ++i) {
                vec3 g = vec3(float(i), float(j), float(k));
                vec3 r = g + 0.15 + 0.7 * Hash3(cell + g) - f;
                float d = dot(r, r);
                if (d < best) {
                    best = d;
                    toNearest = r;
                    nearest = g;
                }
            }
        }
    }
    float border = 8.0;
    for (int k = -1; k <= 1; ++k) {
        for (int j = -1; j <= 1; ++j) {
            for (int i = -1; i <= 1; ++i) {
                vec3 g = nearest + vec3(float(i), float(j), float(k));
                vec3 r = g + 0.15 + 0.7 * Hash3(cell + g) - f;
                vec3 across = r - toNearest;
                if (dot(across, across) > 1e-5) {
                    border = min(border, dot(0.5 * (toNearest + r), normalize(across)));
                }
            }
        }
    }
    return border;
}

// 1 on a crack, 0 away from one, with a width of at least a pixel that wanders along it.
float Cracks(vec3 local) {
    vec3 p = local * 1.9 + vSeed;
    p += 0.22 * Wobble(p * 2.7);
    float border = CellBorder(p);
    float blur = fwidth(border);
    float width = max(0.035 + 0.045 * (0.5 + 0.5 * Wobble(p * 1.3 + 7.0).x), 0.8 * blur);
    return 1.0 - smoothstep(width - blur, width + blur, border);
}

// 1 on a stripe, 0 between: three to a unit, running slantwise over every face so they
// show from any side.
float Stripes(vec3 local) {
    float s = (local.x + local.y + local.z) * 3.0;
    float blur = fwidth(s);
    return 1.0 - smoothstep(0.22 - blur, 0.22 + blur, abs(fract(s) - 0.5));
}

// How much the casters' shadows darken a surface facing up at this point. A shadow falls
// from its caster's foot away from the light, wider and darker the nearer it is.
float Shadow(vec3 world, vec3 normal) {
    if (normal.y < 0.5) {
        return 0.0;
    }
    float dark = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (i >= uShadowCount) {
            break;
        }
        vec4 caster = uShadows[i];
        float height = caster.y - world.y;
        if (height < -0.5 * caster.w) {
            continue;
        }
        height = max(height, 0.0);
        vec2 centre = caster.xz - uShadowFrom.xz * (height / uShadowFrom.y);
        float rise = clamp(height / 2.5, 0.0, 1.0);
        float radius = caster.w * mix(1.0, 0.7, rise);
        float blob = 1.0 - smoothstep(0.4 * radius, radius, length(world.xz - centre));
        dark = max(dark, blob * mix(0.5, 0.4, rise));
    }
    return dark;
}

void main() {
    vec3 normal = normalize(vNormal);
    float facing = max(dot(normal, uToLight), 0.0);
    vec3 color = uUnlit ? vColor.rgb : vColor.rgb * min(1.0, uAmbient + uDiffuse * facing);
#if PATTERN == 1
    color *= 1.0 - 0.7 * Cracks(vLocal);
#elif PATTERN == 2
    // Dark stripes on a light colour, light ones on a dark colour: the most contrast,
    // the same on every face of one tile.
    bool light = dot(vColor.rgb, vec3(0.2126, 0.7152, 0.0722)) > 0.4;
    vec3 stripe = light ? color * 0.5 : mix(color, vec3(1.0), 0.45);
    color = mix(color, stripe, Stripes(vLocal));
#endif
#if SHADOWS
    if (!uUnlit && !uAdditive) {
        color *= 1.0 - Shadow(vWorld, normal);
    }
#endif
    float alpha = vColor.a;
    if (uFog) {
        float span = max(uFogRange.y - uFogRange.x, 0.0001);
        float seen = clamp((uFogRange.y - vDistance) / span, 0.0, 1.0);
        // What adds light fades out in the fog instead of turning the fog's colour.
        if (uAdditive) {
            alpha *= seen;
        } else {
            color = mix(uFogColor, color, seen);
        }
    }
    fragColor = vec4(color, alpha);
}
)";

// The enum's number goes into the source as it is, so the values of SurfacePattern must agree with
// the PATTERN tests in kFragment. Pattern 2 with shadows yields the version line, then PATTERN
// defined to 2 and SHADOWS to 1, then the rest.
std::string GlesSceneShader::Fragment(SurfacePattern pattern, bool shadows) {
    const std::string source = kFragment;
    // GLSL wants the version directive ahead of everything else but comments and blanks, so the
    // defines go in after the first line. The + 1 keeps that line's newline in front of them.
    const std::size_t body = source.find('\n') + 1;
    return source.substr(0, body) + "#define PATTERN " + std::to_string(static_cast<int>(pattern)) +
           "\n#define SHADOWS " + (shadows ? "1" : "0") + "\n" + source.substr(body);
}

/*
 * Makes the UI's fragment programs from one shader text by putting two defines, SHAPE and RADIAL,
 * in front of it. A program's number carries both: its half is the shape and its lowest bit the
 * radial fill, so ProgramOf packs what Fragment takes apart again. The vertex stage is the same
 * for all of them. Whatever the shape, a pixel is first tested against the clip rectangle, and
 * coverage then scales the colour's alpha.
 */
#include "platform/backend/sdl/GlesUiShader.h"

namespace {
// The shapes a program draws; a shape's programs are SHAPE * 2, and SHAPE * 2 + 1 with the
// radial fill. Every tells the quads' shapes apart by their mode, and fills radially where a
// quad asks.
enum Shape { Box = 0, Ellipse = 1, Icon = 2, Text = 3, Every = 4 };

// Has no version line, as Fragment puts that and the defines first; the line break that opens the
// text ends the RADIAL define. Coverage is half a pixel less the distance to the edge, clamped:
// 0.5 on the edge itself, 1 from half a pixel inside, 0 from half a pixel outside.
const char* const kFragment = R"(
precision highp float;
uniform sampler2D uIcons;
uniform sampler2D uFont;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vClip;
flat in vec4 vExtra;
flat in vec4 vOutline;
out vec4 fragColor;
float RoundBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - halfSize + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float BoxCoverage() {
    return clamp(0.5 - RoundBox(vLocal, vShape.yz, vShape.w), 0.0, 1.0);
}
float EllipseCoverage() {
    vec2 q = vLocal / max(vShape.yz, vec2(0.001));
    return clamp(0.5 - (length(q) - 1.0) * min(vShape.y, vShape.z), 0.0, 1.0);
}
// Pixels inside the glyph's outline; the ring reaches vExtra.w pixels further out.
vec4 TextColor() {
    float inside = (texture(uFont, vUv).r * 255.0 - 128.0) * vExtra.z;
    float coverage = clamp(0.5 + inside, 0.0, 1.0);
    if (vExtra.w > 0.0) {
        float ring = clamp(0.5 + inside + vExtra.w, 0.0, 1.0);
        vec4 ink = mix(vOutline, vColor, coverage);
        return vec4(ink.rgb, ink.a * ring);
    }
    return vec4(vColor.rgb, vColor.a * coverage);
}
// The shown part grows clockwise from the top; anticlockwise when inverted.
bool OutsideFill() {
    float angle = atan(vLocal.x, vLocal.y);
    if (vExtra.y > 0.5) {
        angle = -angle;
    }
    return (angle < 0.0 ? angle + 6.2831853 : angle) / 6.2831853 > vExtra.x;
}
void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z ||
        gl_FragCoord.y > vClip.w) {
        discard;
    }
#if SHAPE == 3
    fragColor = TextColor();
#else
#if SHAPE == 0
    float coverage = BoxCoverage();
#elif SHAPE == 1
    float coverage = EllipseCoverage();
#elif SHAPE == 2
    float coverage = texture(uIcons, vUv).r;
#else
    int mode = int(vShape.x + 0.5);
    if (mode == 4) {
        fragColor = TextColor();
        return;
    }
    float coverage = mode <= 1 ? BoxCoverage()
                     : mode == 2 ? EllipseCoverage()
                                 : texture(uIcons, vUv).r;
    if (vExtra.x < 1.0 && OutsideFill()) {
        discard;
    }
#endif
#if RADIAL
    if (OutsideFill()) {
        discard;
    }
#endif
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
#endif
}
)";
} // namespace

// The version must be the very first thing in the source, so it follows the opening bracket
// directly. Positions are pixels from the bottom left: with uScreen.x at 1600, x = 400 becomes
// -0.5. Flat outputs take one corner's value, so a quad's corners must agree on them.
const char* const GlesUiShader::kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aClip;
layout(location = 6) in vec4 aExtra;
layout(location = 7) in vec4 aOutline;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vClip;
flat out vec4 vExtra;
flat out vec4 vOutline;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vClip = aClip;
    vExtra = aExtra;
    vOutline = aOutline;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Adding a half before the cut keeps a mode stored as a float from falling to the number below. An
// ellipse with extra.x at 0.25 gives 2 * 1 + 1 = 3.
int GlesUiShader::ProgramOf(const UiVertex& corner) {
    const int mode = static_cast<int>(corner.shape.x + 0.5f);
    const Shape shape = mode <= UiVertex::Rounded   ? Box
                        : mode == UiVertex::Ellipse ? Ellipse
                        : mode == UiVertex::Icon    ? Icon
                                                    : Text;
    // The text branch of the shader never looks at the fill, so text keeps to its even number.
    const bool radial = shape != Text && corner.extra.x < 1.0f;
    return 2 * shape + (radial ? 1 : 0);
}

// Program 5, for one, becomes SHAPE 2 with RADIAL 1, the icon with a fill.
std::string GlesUiShader::Fragment(int program) {
    return "#version 300 es\n#define SHAPE " + std::to_string(program / 2) + "\n#define RADIAL " +
           std::to_string(program % 2) + kFragment;
}

// Keeps SHAPE at 4 with RADIAL 0 for this program, which tests the fill at run time instead.
static_assert(GlesUiShader::kEvery == 2 * Every, "the program for every shape");

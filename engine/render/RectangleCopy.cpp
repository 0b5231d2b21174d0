// Recognising upright rectangles and trimming scaled copies to the target.
#include "engine/render/RectangleCopy.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace render {
namespace {

// Turns a quad's vertices into whole-pixel source and target rectangles with flip flags, then cuts
// scaled copies down to what the target shows. asRectangleCopy refuses quads that are tilted, of
// mixed colours or off the texel grid, and rounds each axis through placeSpan. trimToTarget takes
// such a result and runs trimSpan on each axis, which rewrites the rectangles in place through the
// references in Span.
constexpr float kEpsilon = 1e-3f;

bool near(float a, float b) {
    return std::fabs(a - b) < kEpsilon;
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A texel edge: the coordinate times the side close to a whole number.
bool wholeTexel(float coordinate, int side, int& texel) {
    const float at = coordinate * static_cast<float>(side);
    texel = static_cast<int>(std::lround(at));
    // With a side of 64, the coordinate 0.25 gives texel 16, while 0.2503 gives about 16.02 and is
    // refused.
    return std::fabs(at - static_cast<float>(texel)) < 0.01f;
}

// One axis of a copy: pixels [target, target + targetLength) show texels [source, source +
// sourceLength), in reverse when mirrored.
struct Span {
    int& target;
    int& targetLength;
    int& source;
    int& sourceLength;
    bool mirrored;
};

// The pixels whose centres lie in [low, low + length): length `sourceLength` when close to it.
void placeSpan(float low, float length, int sourceLength, int& target, int& targetLength) {
    // Snaps to one to one around the same centre: 10 texels over 10.4 pixels from 5.0 become 10
    // pixels from 5.2, so pixels 5 to 15.
    if (sourceLength > 0 && std::fabs(length - static_cast<float>(sourceLength)) < 0.5f) {
        low += (length - static_cast<float>(sourceLength)) / 2;
        length = static_cast<float>(sourceLength);
    }
    // Both ends are rounded, not the length: 3.2 pixels from 2.4 end at 5.6, so pixels 2 to 6 are
    // taken, whose centres all lie inside.
    const long first = std::lround(low);
    target = static_cast<int>(first);
    targetLength = static_cast<int>(std::lround(low + length) - first);
}

bool trimSpan(Span span, int limit) {
    const int end = span.target + span.targetLength;
    if (span.target >= 0 && end <= limit)
        return true;
    const int visibleLow = std::max(span.target, 0);
    const int visibleHigh = std::min(end, limit);
    if (visibleHigh <= visibleLow)
        return false;
    // Tested after the visibility check, so a one-to-one copy wholly outside the target is still
    // turned down.
    if (span.targetLength == span.sourceLength)
        return true;
    const double perTexel = static_cast<double>(span.targetLength) / span.sourceLength;
    // Floor here and ceil below round outwards, keeping a texel that is only partly visible. For
    // 20 texels on 40 pixels from -10 and a limit of 100, first is 5 and last is 20, which leaves
    // 15 texels on pixels 0 to 30.
    const int first = static_cast<int>(std::floor((visibleLow - span.target) / perTexel));
    const int last = std::min(span.sourceLength,
                              static_cast<int>(std::ceil((visibleHigh - span.target) / perTexel)));
    const int low = std::max(0, static_cast<int>(std::lround(span.target + first * perTexel)));
    const int high = std::min(limit, static_cast<int>(std::lround(span.target + last * perTexel)));
    // first and last count from the low end of the target, where a mirrored copy shows the far end
    // of its source. In the example above the source moves by 5 unmirrored, but by 20 - 20 = 0
    // mirrored.
    span.source += span.mirrored ? span.sourceLength - last : first;
    span.sourceLength = last - first;
    span.target = low;
    span.targetLength = high - low;
    return span.sourceLength > 0 && span.targetLength > 0;
}

}  // namespace

bool asRectangleCopy(const SDL_Vertex& tl, const SDL_Vertex& bl, const SDL_Vertex& tr,
                     const SDL_Vertex& br, int width, int height, RectangleCopy& copy) {
    const bool upright = near(tl.position.x, bl.position.x) && near(tr.position.x, br.position.x) &&
                         near(tl.position.y, tr.position.y) && near(bl.position.y, br.position.y);
    if (!upright || !sameColour(tl.color, bl.color) || !sameColour(tl.color, tr.color) ||
        !sameColour(tl.color, br.color))
        return false;
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    // Without a texture the source stays empty, and its zero lengths make placeSpan skip the
    // one-to-one snap.
    if (width > 0 && height > 0) {
        const bool onTexels =
            near(tl.tex_coord.x, bl.tex_coord.x) && near(tr.tex_coord.x, br.tex_coord.x) &&
            near(tl.tex_coord.y, tr.tex_coord.y) && near(bl.tex_coord.y, br.tex_coord.y) &&
            wholeTexel(tl.tex_coord.x, width, u0) && wholeTexel(tr.tex_coord.x, width, u1) &&
            wholeTexel(tl.tex_coord.y, height, v0) && wholeTexel(bl.tex_coord.y, height, v1);
        if (!onTexels)
            return false;
    }
    copy.source = {std::min(u0, u1), std::min(v0, v1), std::abs(u1 - u0), std::abs(v1 - v0)};
    // A picture mirrored on screen or in the texture rectangle is a flip.
    copy.mirroredX = (tr.position.x < tl.position.x) != (u1 < u0);
    // Reversed both on screen and in the texture, the two cancel out and there is no flip.
    copy.mirroredY = (bl.position.y < tl.position.y) != (v1 < v0);
    const float left = std::fmin(tl.position.x, tr.position.x);
    const float top = std::fmin(tl.position.y, bl.position.y);
    placeSpan(left, std::fmax(tl.position.x, tr.position.x) - left, copy.source.w, copy.target.x,
              copy.target.w);
    placeSpan(top, std::fmax(tl.position.y, bl.position.y) - top, copy.source.h, copy.target.y,
              copy.target.h);
    copy.colour = tl.color;
    return true;
}

// The first axis may already be trimmed when the second fails, so the copy is fit for use only
// after true.
bool trimToTarget(RectangleCopy& copy, int width, int height) {
    return trimSpan({copy.target.x, copy.target.w, copy.source.x, copy.source.w, copy.mirroredX},
                    width) &&
           trimSpan({copy.target.y, copy.target.h, copy.source.y, copy.source.h, copy.mirroredY},
                    height);
}

}  // namespace render
}  // namespace eng

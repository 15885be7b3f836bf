/*
 * Counts, compares and copies the scene part of a frame. SameSceneAs and KeepSceneOf walk the same
 * fields, so a frame that has just taken another's scene compares as the same; a field added to
 * only one of them breaks that.
 */
#include "platform/render/RenderFrame.h"

#include <algorithm>
#include <cstring>

namespace {
// Bit for bit, so a frame counts as the same only when it would draw the same pixels.
template <class T> bool Same(const T& a, const T& b) {
    // Comparing bytes makes 0.0 and -0.0 differ, and a NaN equal to an identical NaN. T must have
    // no padding, whose bytes could differ between equal values.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <class T> bool Same(const std::vector<T>& a, const std::vector<T>& b) {
    // Sizes are compared first so memcmp stays within both buffers, and empty vectors skip it
    // because their data may be null.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameBatch(const RenderFrame::Batch& a, const RenderFrame::Batch& b) {
    // Meshes are compared by address, not by content.
    return a.mesh == b.mesh && a.blended == b.blended && a.additive == b.additive &&
           a.unlit == b.unlit && a.pattern == b.pattern && a.outline == b.outline &&
           Same(a.instances, b.instances);
}
} // namespace

std::size_t RenderFrame::InstanceCount() const {
    std::size_t count = 0;
    for (const Batch& batch : batches) {
        count += batch.instances.size();
    }
    return count;
}

bool RenderFrame::SameSceneAs(const RenderFrame& other) const {
    return width == other.width && height == other.height && Same(background, other.background) &&
           Same(view, other.view) && Same(projection, other.projection) && fog == other.fog &&
           Same(fogColor, other.fogColor) && Same(fogStart, other.fogStart) &&
           Same(fogEnd, other.fogEnd) && Same(toLight, other.toLight) &&
           Same(ambient, other.ambient) && Same(diffuse, other.diffuse) &&
           Same(shadows, other.shadows) && Same(shadowFrom, other.shadowFrom) &&
           std::equal(batches.begin(), batches.end(), other.batches.begin(), other.batches.end(),
                      SameBatch);
}

void RenderFrame::KeepSceneOf(const RenderFrame& other) {
    width = other.width;
    height = other.height;
    background = other.background;
    view = other.view;
    projection = other.projection;
    fog = other.fog;
    fogColor = other.fogColor;
    fogStart = other.fogStart;
    fogEnd = other.fogEnd;
    toLight = other.toLight;
    ambient = other.ambient;
    diffuse = other.diffuse;
    batches = other.batches;
    shadows = other.shadows;
    shadowFrom = other.shadowFrom;
}

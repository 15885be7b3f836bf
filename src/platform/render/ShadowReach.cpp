#include "platform/render/ShadowReach.h"

#include <algorithm>

namespace {
// World units kept to spare, for the sums the shader does in its own order.
constexpr float kSpare = 0.05f;
// A light from nearly level throws shadows anywhere.
constexpr float kLowestLight = 1e-3f;
} // namespace

ShadowReach::ShadowReach(std::span<const RenderFrame::Shadow> shadows, glm::vec3 shadowFrom)
    : shadows_(shadows), from_(shadowFrom) {}

bool ShadowReach::Reaches(const Box& box) const {
    for (const RenderFrame::Shadow& caster : shadows_) {
        if (from_.y < kLowestLight) {
            return true;
        }
        // Surfaces more than half a radius above the foot take none of it.
        if (box.low.y - kSpare > caster.foot.y + 0.5f * caster.radius) {
            continue;
        }
        // The heights below the foot the box spans, and where the centre slides over them.
        const float nearest = std::max(caster.foot.y - box.high.y - kSpare, 0.0f);
        const float farthest = std::max(caster.foot.y - box.low.y + kSpare, 0.0f);
        const glm::vec2 slide = glm::vec2(from_.x, from_.z) / from_.y;
        const glm::vec2 foot(caster.foot.x, caster.foot.z);
        const glm::vec2 a = foot - slide * nearest;
        const glm::vec2 b = foot - slide * farthest;
        const float reach = caster.radius + kSpare;
        const glm::vec2 lo = glm::min(a, b) - reach;
        const glm::vec2 hi = glm::max(a, b) + reach;
        if (box.high.x >= lo.x && box.low.x <= hi.x && box.high.z >= lo.y && box.low.z <= hi.y) {
            return true;
        }
    }
    return false;
}

ShadowReach::Box ShadowReach::WorldBox(const Box& local, const glm::mat4& model) {
    const glm::vec3 centre = 0.5f * (local.low + local.high);
    const glm::vec3 half = 0.5f * (local.high - local.low);
    glm::vec3 worldCentre(model[3]);
    glm::vec3 worldHalf(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(model[axis]);
        worldCentre += column * centre[axis];
        worldHalf += glm::abs(column) * half[axis];
    }
    return {worldCentre - worldHalf, worldCentre + worldHalf};
}

#pragma once

#include <algorithm>
#include <glm/glm.hpp>

// An axis-aligned rectangle of the UI canvas, by centre and full size.
struct UIRect {
    glm::vec2 center{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 min() const { return center - size * 0.5f; }
    glm::vec2 max() const { return center + size * 0.5f; }

    // Edges count as inside, so a point on the border of two controls hits both.
    bool Contains(glm::vec2 point) const {
        glm::vec2 lo = min();
        glm::vec2 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y;
    }

    bool Overlaps(const UIRect& other) const {
        glm::vec2 lo = glm::max(min(), other.min());
        glm::vec2 hi = glm::min(max(), other.max());
        return lo.x <= hi.x && lo.y <= hi.y;
    }

    // The common part; an empty rectangle (zero size) when they do not overlap.
    UIRect Intersect(const UIRect& other) const {
        glm::vec2 lo = glm::max(min(), other.min());
        glm::vec2 hi = glm::max(glm::min(max(), other.max()), lo);
        return {(lo + hi) * 0.5f, hi - lo};
    }

    bool operator==(const UIRect&) const = default;
};

#pragma once

#include "platform/render/RenderFrame.h"

#include <glm/glm.hpp>
#include <span>

// Where the round shadows of a frame can fall. The scene's shader darkens a surface facing up
// only within a shadow's radius of a centre that slides from its caster's foot away from the
// light the lower the surface lies, and never above half a radius over the foot: a box
// outside all of that takes no shadow, so it may be drawn by a program without them and keep
// every pixel's colour.
class ShadowReach {
public:
    struct Box {
        glm::vec3 low;
        glm::vec3 high;
    };

    // The shadows the shader takes; they must outlive this.
    ShadowReach(std::span<const RenderFrame::Shadow> shadows, glm::vec3 shadowFrom);

    // Whether a shadow may fall on some point of the box, in world axes.
    bool Reaches(const Box& box) const;
    // The world box round a local box moved by the matrix.
    static Box WorldBox(const Box& local, const glm::mat4& model);

private:
    std::span<const RenderFrame::Shadow> shadows_;
    glm::vec3 from_;
};

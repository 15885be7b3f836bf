#pragma once

#include "platform/render/UiVertex.h"

#include <cstddef>
#include <span>
#include <vector>

// Puts a frame's UI quads into runs that each draw with one program, as few as the picture
// allows: a quad joins the earliest run of its key that comes after every run holding a quad
// it overlaps, so where quads overlap they still blend in the order given and the picture is
// the same as drawing them one by one. Quads overlap when their pixel boxes (one pixel wider
// all round, cut to their clip rectangles) meet.
class UiRuns {
public:
    struct Run {
        int key = 0;
        std::size_t count = 0;
    };

    // Four vertices a quad; one key a quad.
    void Plan(std::span<const UiVertex> vertices, std::span<const int> keys);

    // The quads' indices in drawing order, run after run.
    const std::vector<std::size_t>& order() const { return order_; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    struct Box {
        glm::vec2 low;
        glm::vec2 high;
        bool empty = false;
    };

    static Box BoxOf(std::span<const UiVertex, 4> corners);
    static bool Overlap(const Box& a, const Box& b);
    std::size_t RunFor(int key, std::size_t floor);

    std::vector<Box> boxes_;
    std::vector<std::size_t> runOf_;
    std::vector<Run> runs_;
    std::vector<std::size_t> starts_;
    std::vector<std::size_t> order_;
};

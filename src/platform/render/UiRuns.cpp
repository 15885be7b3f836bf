/*
 * Groups quads of the same key into runs without changing which of two overlapping quads comes
 * later. Plan gives each quad the earliest run of its key that does not precede the run of an
 * earlier quad it overlaps, opening a new run at the end if there is none. A counting sort then
 * lists the quads run by run in order_.
 */
#include "platform/render/UiRuns.h"

#include <algorithm>

UiRuns::Box UiRuns::BoxOf(std::span<const UiVertex, 4> corners) {
    Box box{corners[0].position, corners[0].position};
    for (const UiVertex& corner : corners) {
        box.low = glm::min(box.low, corner.position);
        box.high = glm::max(box.high, corner.position);
    }
    // A pixel is drawn when its centre lies inside; the margin takes in the rasterizer's
    // snapping and the centres on an edge.
    const glm::vec4 clip = corners[0].clip;
    box.low = glm::max(box.low - 1.0f, glm::vec2(clip.x, clip.y) - 1.0f);
    box.high = glm::min(box.high + 1.0f, glm::vec2(clip.z, clip.w) + 1.0f);
    box.empty = box.low.x >= box.high.x || box.low.y >= box.high.y;
    return box;
}

bool UiRuns::Overlap(const Box& a, const Box& b) {
    return !a.empty && !b.empty && a.low.x < b.high.x && b.low.x < a.high.x && a.low.y < b.high.y &&
           b.low.y < a.high.y;
}

std::size_t UiRuns::RunFor(int key, std::size_t floor) {
    for (std::size_t run = floor; run < runs_.size(); ++run) {
        if (runs_[run].key == key) {
            return run;
        }
    }
    runs_.push_back({key, 0});
    return runs_.size() - 1;
}

void UiRuns::Plan(std::span<const UiVertex> vertices, std::span<const int> keys) {
    const std::size_t quads = std::min(keys.size(), vertices.size() / 4);
    boxes_.clear();
    runOf_.clear();
    runs_.clear();
    for (std::size_t quad = 0; quad < quads; ++quad) {
        const Box box = BoxOf(vertices.subspan(4 * quad).first<4>());
        std::size_t floor = 0;
        for (std::size_t before = 0; before < quad; ++before) {
            // Sharing the overlapped quad's run is enough, as a run keeps its quads in their
            // order. With keys 1, 2, 1 the third quad joins run 0, unless it overlaps the second:
            // then it opens run 2.
            if (runOf_[before] > floor && Overlap(boxes_[before], box)) {
                floor = runOf_[before];
            }
        }
        const std::size_t run = RunFor(keys[quad], floor);
        ++runs_[run].count;
        boxes_.push_back(box);
        runOf_.push_back(run);
    }
    starts_.assign(runs_.size(), 0);
    for (std::size_t run = 1; run < runs_.size(); ++run) {
        starts_[run] = starts_[run - 1] + runs_[run - 1].count;
    }
    order_.resize(quads);
    for (std::size_t quad = 0; quad < quads; ++quad) {
        // starts_ serves as the write cursor, so afterwards each entry holds its run's end.
        order_[starts_[runOf_[quad]]++] = quad;
    }
}

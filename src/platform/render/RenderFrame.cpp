/*
 * Sums the instances over the batches; UI models and quads are not counted.
 */
#include "platform/render/RenderFrame.h"

std::size_t RenderFrame::InstanceCount() const {
    std::size_t count = 0;
    for (const Batch& batch : batches) {
        count += batch.instances.size();
    }
    return count;
}

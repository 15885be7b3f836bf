/*
 * Runs an operation by name on a target component and finds the matching target after a copy. The
 * match is by position: Remap works out the target's index on its owner and takes the component at
 * that index on the copied object.
 */
#include "platform/ui/UIHandler.h"

#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"

#include <stdexcept>

namespace {
// Position among the components an Instantiate copies (destroyed ones are skipped).
std::size_t CopiedIndex(const GameObject& owner, const Component& component) {
    std::size_t index = 0;
    for (const auto& c : owner.components()) {
        if (c.get() == &component) {
            break;
        }
        // With components A, destroyed B and C, C gets index 1, its place on the copy.
        index += c->isDestroyed() ? 0 : 1;
    }
    return index;
}
} // namespace

UIHandler::UIHandler(Component& target, std::string operation)
    : target_(&target), operation_(std::move(operation)) {
    if (!target.HasOperation(operation_)) {
        throw std::invalid_argument("no operation named \"" + operation_ + "\" on " +
                                    target.gameObject().name());
    }
}

bool UIHandler::Run() const {
    return target_ != nullptr && target_->CallByName(operation_);
}

void UIHandler::Remap(const CloneMap& map) {
    if (target_ == nullptr) {
        return;
    }
    GameObject& owner = target_->gameObject();
    GameObject* copy = map.Map(&owner);
    // An owner that maps to itself was not copied, so the binding stays.
    if (copy == &owner) {
        return;
    }
    std::size_t index = CopiedIndex(owner, *target_);
    // An index past the end leaves the handler unbound, and Run then returns false.
    target_ = index < copy->components().size() ? copy->components()[index].get() : nullptr;
}

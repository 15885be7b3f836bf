#pragma once

#include <string>

class CloneMap;
class Component;

// An operation bound by name on a target component, as the scene binds a control to the
// handler it runs. The target must outlive the binding or lie in the same copied tree.
class UIHandler {
public:
    UIHandler() = default;
    // Throws std::invalid_argument when the target registers no operation of that name, so
    // a bad binding in the content stops the game at assembly instead of at the first tap.
    UIHandler(Component& target, std::string operation);

    bool bound() const { return target_ != nullptr; }
    Component* target() const { return target_; }
    const std::string& operation() const { return operation_; }

    // Runs the operation; an exception inside ends only the operation. False when unbound.
    bool Run() const;
    // After Instantiate: a target inside the copied tree becomes the matching component of
    // the copy; a target outside it stays.
    void Remap(const CloneMap& map);

private:
    Component* target_ = nullptr;
    std::string operation_;
};

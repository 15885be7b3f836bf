#pragma once

#include "platform/scene/Component.h"

#include <optional>

// Put on a UI object whose showing and hiding a player notices (a screen, a HUD object, a
// button): records {"ev": "active", "name", "value"} whenever the object becomes active or
// inactive in the hierarchy, also through a parent. Adding it to an active object records
// true at once. Destroying the object records nothing, nor does disabling this component.
class TraceActive : public Cloneable<TraceActive> {
public:
    TraceActive() = default;
    TraceActive(const TraceActive& other) : Cloneable(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void RecordIfChanged(bool value);

    std::optional<bool> recorded_;
};

#pragma once

#include "platform/scene/Component.h"

// Marks an object whose colliders report trigger contacts (it moves by tweens, not forces).
class Rigidbody : public Cloneable<Rigidbody> {
public:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    void Refresh();
};

#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

void Rigidbody::Refresh() {
    for (const auto& component : gameObject().components()) {
        if (auto* collider = dynamic_cast<BoxCollider*>(component.get())) {
            Engine::Current().physics().RefreshBody(*collider);
        }
    }
}

/*
 * Registers or drops the object as a body first, because RefreshBody then reads that registration
 * to decide where each box collider belongs.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

void Rigidbody::Refresh() {
    Physics& physics = Engine::Current().physics();
    physics.SetBody(gameObject(), isActiveAndEnabled());
    for (const auto& component : gameObject().components()) {
        if (IsExactly<BoxCollider>(*component)) {
            physics.RefreshBody(static_cast<BoxCollider&>(*component));
        }
    }
}

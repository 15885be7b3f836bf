#include "ui/CharacterSelection.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"

CharacterSelection* CharacterSelection::instance = nullptr;

void CharacterSelection::Start() {
    InstanceSlot::Claim(instance, *this);
    gameObject().SetActive(false);
}

void CharacterSelection::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

void CharacterSelection::EnableScreen(bool) {}

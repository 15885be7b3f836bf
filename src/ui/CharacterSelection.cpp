#include "ui/CharacterSelection.h"

#include "platform/scene/InstanceSlot.h"

CharacterSelection* CharacterSelection::instance = nullptr;

CharacterSelection::CharacterSelection() {
    InstanceSlot::Claim(instance, *this);
}

CharacterSelection::~CharacterSelection() {
    InstanceSlot::Release(instance, *this);
}

// The carousel comes with issue 13; until then the character button opens nothing.
void CharacterSelection::EnableScreen(bool) {}

#pragma once

#include "platform/scene/Component.h"

// The character screen: browse, buy and choose the ball's character.
class CharacterSelection : public Cloneable<CharacterSelection> {
public:
    static CharacterSelection* instance;

    void Start() override;
    void OnDestroy() override;

    void EnableScreen(bool isEnable);
};

#pragma once

#include "platform/scene/Component.h"

// Builds the track of a level and rearranges it during play.
class Platform_Manager : public Behaviour<Platform_Manager> {
public:
    static Platform_Manager* instance;

    void Start() override;
    void OnDestroy() override;

    void GeneratePlatform();
    void SetPlatformsForContinueGame(int step);
};

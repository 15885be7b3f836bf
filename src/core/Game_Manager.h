#pragma once

#include "platform/event/Subscription.h"
#include "platform/scene/Component.h"

// Conducts a run: lays out a level, reacts to its two outcomes and resumes after a
// continue. Its value is the order in which it calls the others; several of them read
// state that a later step resets.
class Game_Manager : public Cloneable<Game_Manager> {
public:
    static Game_Manager* instance;

    Game_Manager();

    int currentLevelNumber = -1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void StartGame();
    void RestartGame();
    void GameOver();
    void ContinuePopUp();
    void ContinueGame();
    void LevelClear();
    void goLevelClearDelay();
    void Custom_Ostra_FPSCheckComplete(float _fps);

private:
    Subscription fpsCheck_;
};

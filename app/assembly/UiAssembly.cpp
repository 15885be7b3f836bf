#include "ContentReader.h"
#include "assembly/Assembly.h"
#include "platform/scene/Scene.h"
#include "ui/ContinueScreen.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"
#include "ui/LevelFailScreen.h"

void AssembleUi(Scene& scene, const ContentReader&) {
    scene.CreateObject("GameHUD").AddComponent<GameHUD>();
    scene.CreateObject("ContinueScreen").AddComponent<ContinueScreen>();
    scene.CreateObject("LevelClearScreen").AddComponent<LevelClearScreen>();
    scene.CreateObject("LevelFailScreen").AddComponent<LevelFailScreen>();
}

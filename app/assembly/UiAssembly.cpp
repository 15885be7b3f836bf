#include "assembly/Assembly.h"
#include "assembly/UiLayout.h"
#include "content/ContentReader.h"
#include "core/PlayerParent_Handler.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ui/CharacterSelection.h"
#include "ui/ContinueScreen.h"
#include "ui/DailyGift.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"
#include "ui/LevelFailScreen.h"
#include "ui/MainMenu_Handler.h"

namespace {
// The HUD's menu controls live under the main menu; everything else under the HUD itself.
void WireHud(GameHUD& hud, GameObject& menu, const UiLayout& ui) {
    GameObject& own = hud.gameObject();
    hud.BestScoreLabel = &ui.Get<UILabel>(own, "BestScoreLabel");
    hud.ScoreLabel = &ui.Get<UILabel>(own, "ScoreLabel");
    hud.progressionBar = &ui.Get<UISprite>(own, "progressionBar");
    hud.ProgressBG = &ui.Get<UISprite>(own, "ProgressBG");
    hud.leftLevelNoLabel = &ui.Get<UILabel>(own, "leftLevelNoLabel");
    hud.rightLevelNoLabel = &ui.Get<UILabel>(own, "rightLevelNoLabel");
    hud.comboLabel = &ui.Get<UILabel>(own, "comboLabel");
    hud.leftCircleSprite = &ui.Get<UISprite>(own, "leftCircleSprite");
    hud.rightCircleSprite = &ui.Get<UISprite>(own, "rightCircleSprite");
    hud.PlayBtnObj = &ui.Object(own, "PlayBtn");
    hud.soundCrossSprite = &ui.Get<UISprite>(menu, "soundCrossSprite");
    hud.hapticCrossSprite = &ui.Get<UISprite>(menu, "hapticCrossSprite");
    hud.soundBtnTweenScale = &ui.Get<TweenScale>(menu, "SoundBtn");
    hud.hapticBtnTweenScale = &ui.Get<TweenScale>(menu, "HapticBtn");
    hud.darkModeTweenScale = &ui.Get<TweenScale>(menu, "DarkModeBtn");
    hud.privacyPolicyTweenScale = &ui.Get<TweenScale>(menu, "GDPRBtn");
    hud.darkModeSprite = &ui.Get<UISprite>(menu, "darkModeSprite");
    hud.DiamondLable = &ui.Get<UILabel>(menu, "DiamondLable");
    hud.notifObj = &ui.Object(menu, "notifObj");
    hud.GDPRBtnObj = &ui.Object(menu, "GDPRBtn");
    hud.LeaderboardBtnObj = &ui.Object(menu, "LeaderboardBtn");
}
} // namespace

// Every UI root is built inactive; the main menu and the HUD are switched on once wired, in
// start-up order (the main menu registers before the HUD's start-up reaches it). Screens stay
// hidden until the game shows them, so none is ever up, or tappable, before the first frame.
void AssembleUi(Scene& scene, const ContentReader& content) {
    const ContentReader layout = content.Child("ui");
    UiLayout ui(scene);
    GameObject& menuRoot = ui.CreateRoot("MainMenu_Handler", layout.Child("MainMenu_Handler"));
    GameObject& hudRoot = ui.CreateRoot("GameHUD", layout.Child("GameHUD"));
    GameObject& continueRoot = ui.CreateRoot("ContinueScreen", layout.Child("ContinueScreen"));
    GameObject& clearRoot = ui.CreateRoot("LevelClearScreen", layout.Child("LevelClearScreen"));
    GameObject& failRoot = ui.CreateRoot("LevelFailScreen", layout.Child("LevelFailScreen"));
    GameObject& giftRoot = scene.CreateObject("DailyGift");
    GameObject& charactersRoot = scene.CreateObject("CharacterSelection");
    giftRoot.SetActive(false);
    charactersRoot.SetActive(false);
    giftRoot.AddComponent<DailyGift>();
    charactersRoot.AddComponent<CharacterSelection>();

    menuRoot.AddComponent<MainMenu_Handler>();
    GameHUD& hud = hudRoot.AddComponent<GameHUD>();
    ContinueScreen& continueScreen = continueRoot.AddComponent<ContinueScreen>();
    LevelClearScreen& clearScreen = clearRoot.AddComponent<LevelClearScreen>();
    LevelFailScreen& failScreen = failRoot.AddComponent<LevelFailScreen>();
    ui.AddTarget("GameHUD", hud);
    ui.AddTarget("ContinueScreen", continueScreen);
    ui.AddTarget("LevelClearScreen", clearScreen);
    ui.AddTarget("LevelFailScreen", failScreen);
    if (PlayerParent_Handler* steering = scene.FindObjectOfType<PlayerParent_Handler>()) {
        ui.AddTarget("PlayerParent_Handler", *steering);
    }
    for (GameObject* root : {&menuRoot, &hudRoot, &continueRoot, &clearRoot, &failRoot}) {
        ui.BuildChildren(layout.Child(root->name()), *root);
    }

    WireHud(hud, menuRoot, ui);
    continueScreen.LevelCompletedLabel = &ui.Get<UILabel>(continueRoot, "LevelCompletedLabel");
    continueScreen.barSprite = &ui.Get<UISprite>(continueRoot, "barSprite");
    clearScreen.LevelClearLabel = &ui.Get<UILabel>(clearRoot, "LevelClearLabel");
    failScreen.LevelCompletedLabel = &ui.Get<UILabel>(failRoot, "LevelCompletedLabel");

    menuRoot.SetActive(true);
    hudRoot.SetActive(true);
}

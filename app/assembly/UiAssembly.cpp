/*
 * Builds the game's seven screens from the content's "ui" layout and connects them to the
 * components that run them. AssembleUi works in passes, each needing the one before: create the
 * roots and their components, register targets, build the children whose buttons name those
 * targets, then look up built objects by name to fill the components' fields. BindKeys follows,
 * since it searches the scene for finished controls. One UiLayout carries the targets and nodes
 * through all the passes.
 */
#include "assembly/Assembly.h"
#include "assembly/UiLayout.h"
#include "content/ContentReader.h"
#include "core/PlayerParent_Handler.h"
#include "fx/ColorThemeManager.h"
#include "platform/input/KeyInput.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "services/Custom_Sharing.h"
#include "ui/CharacterSelection.h"
#include "ui/ContinuePrompt.h"
#include "ui/ContinueScreen.h"
#include "ui/DailyGift.h"
#include "ui/FirstRunHints.h"
#include "ui/GameHUD.h"
#include "ui/LevelClearScreen.h"
#include "ui/LevelFailScreen.h"
#include "ui/MainMenu_Handler.h"

namespace {
// The HUD's menu controls live under the main menu; everything else under the HUD itself.
void WireHud(GameHUD& hud, GameObject& menu, const UiLayout& ui) {
    // Each field is filled by an object's name in the layout, so the names here must match it
    // letter for letter, odd spellings such as DiamondLable included.
    GameObject& own = hud.gameObject();
    ui.Wire(hud.BestScoreLabel, own, "BestScoreLabel");
    ui.Wire(hud.ScoreLabel, own, "ScoreLabel");
    ui.Wire(hud.progressionBar, own, "progressionBar");
    ui.Wire(hud.ProgressBG, own, "ProgressBG");
    ui.Wire(hud.leftLevelNoLabel, own, "leftLevelNoLabel");
    ui.Wire(hud.rightLevelNoLabel, own, "rightLevelNoLabel");
    ui.Wire(hud.comboLabel, own, "comboLabel");
    ui.Wire(hud.leftCircleSprite, own, "leftCircleSprite");
    ui.Wire(hud.rightCircleSprite, own, "rightCircleSprite");
    ui.Wire(hud.PlayBtnObj, own, "PlayBtn");
    ui.Wire(hud.soundCrossSprite, menu, "soundCrossSprite");
    ui.Wire(hud.hapticCrossSprite, menu, "hapticCrossSprite");
    ui.Wire(hud.colourBlindCrossSprite, menu, "colourBlindCrossSprite");
    ui.Wire(hud.soundBtnTweenScale, menu, "SoundBtn");
    ui.Wire(hud.hapticBtnTweenScale, menu, "HapticBtn");
    ui.Wire(hud.darkModeTweenScale, menu, "DarkModeBtn");
    ui.Wire(hud.colourBlindTweenScale, menu, "ColourBlindBtn");
    // The same object also fills GDPRBtnObj below, so renaming it in the layout affects two
    // fields.
    ui.Wire(hud.privacyPolicyTweenScale, menu, "GDPRBtn");
    ui.Wire(hud.darkModeSprite, menu, "darkModeSprite");
    ui.Wire(hud.DiamondLable, menu, "DiamondLable");
    ui.Wire(hud.notifObj, menu, "notifObj");
    ui.Wire(hud.GDPRBtnObj, menu, "GDPRBtn");
    ui.Wire(hud.LeaderboardBtnObj, menu, "LeaderboardBtn");
    ui.Wire(hud.pitchTypeLable, menu, "pitchTypeLable");
    ui.Wire(hud.splashTypeLable, menu, "splashTypeLable");
    ui.Wire(hud.perfectTypeLable, menu, "perfectTypeLable");
    ui.Wire(hud.pitchVolLable, menu, "pitchVolLable");
    ui.Wire(hud.splashVolLable, menu, "splashVolLable");
    ui.Wire(hud.perfectVolLable, menu, "perfectVolLable");
}

// The keys that tap a control when nothing is in focus ("Enter": the play control), each
// named as scripts name it and bound to a control's object name.
void BindKeys(Scene& scene, const ContentReader& layout) {
    // Without a UIRoot nothing is bound, but the entries are still checked, so a bad one fails
    // either way.
    UIRoot* root = scene.FindObjectOfType<UIRoot>();
    const ContentReader keys = layout.Child("keys");
    for (const auto& [name, control] : keys.node().items()) {
        const std::optional<Key> key = KeyInput::Named(name);
        if (!key) {
            keys.Fail(name, "a key: Left, Right, Up, Down, Enter, Tab, Shift+Tab or Escape");
        }
        const std::string controlName = keys.String(name);
        bool found = false;
        // The name and the button must be on the same object: a label that happens to share the
        // name does not count. Once found is true, the remaining objects are passed over without a
        // test.
        scene.ForEachObject([&](GameObject& object) {
            found = found || (object.name() == controlName && object.GetComponent<UIButton>());
        });
        if (!found) {
            keys.Fail(name, "the object name of a control of the layout");
        }
        if (root != nullptr) {
            root->BindKey(*key, controlName);
        }
    }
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
    GameObject& giftRoot = ui.CreateRoot("DailyGift", layout.Child("DailyGift"));
    GameObject& charactersRoot =
        ui.CreateRoot("CharacterSelection", layout.Child("CharacterSelection"));
    DailyGift& gift = giftRoot.AddComponent<DailyGift>();
    CharacterSelection& characters = charactersRoot.AddComponent<CharacterSelection>();

    menuRoot.AddComponent<MainMenu_Handler>();
    GameHUD& hud = hudRoot.AddComponent<GameHUD>();
    ContinueScreen& continueScreen = continueRoot.AddComponent<ContinueScreen>();
    LevelClearScreen& clearScreen = clearRoot.AddComponent<LevelClearScreen>();
    LevelFailScreen& failScreen = failRoot.AddComponent<LevelFailScreen>();
    // Targets are registered before any children are built, because a button on one screen may
    // call a component of another, and a target unknown at that moment is reported as a content
    // error. Widgets that follow day and night also look up GameHUD among them.
    ui.AddTarget("GameHUD", hud);
    ui.AddTarget("ContinueScreen", continueScreen);
    ui.AddTarget("LevelClearScreen", clearScreen);
    ui.AddTarget("LevelFailScreen", failScreen);
    ui.AddTarget("DailyGift", gift);
    ui.AddTarget("CharacterSelection", characters);
    // Registered only if it is already in the scene; without it, a control that names this target
    // fails to build.
    if (PlayerParent_Handler* steering = scene.FindObjectOfType<PlayerParent_Handler>()) {
        ui.AddTarget("PlayerParent_Handler", *steering);
    }
    // AssembleServices adds this component, so it has to have run by now if the layout binds a
    // control to it.
    if (Custom_Sharing::instance != nullptr) {
        ui.AddTarget("Custom_Sharing", *Custom_Sharing::instance);
    }
    for (GameObject* root :
         {&menuRoot, &hudRoot, &continueRoot, &clearRoot, &failRoot, &giftRoot, &charactersRoot}) {
        // The root's own name is the key of its layout entry, so the name given to CreateRoot and
        // the one in the content must stay the same.
        ui.BuildChildren(layout.Child(root->name()), *root);
    }

    WireHud(hud, menuRoot, ui);
    // Taken from what the scene holds at this moment; a theme manager added later would not reach
    // the HUD this way.
    hud.themes = scene.FindObjectOfType<ColorThemeManager>();
    // The prompt and the hints sit on the HUD's root, so they are switched on together with it
    // below.
    ui.Wire(hudRoot.AddComponent<ContinuePrompt>().prompt, hudRoot, "TapToContinue");
    FirstRunHints& hints = hudRoot.AddComponent<FirstRunHints>();
    ui.Wire(hints.steerHint, hudRoot, "SteerHint");
    ui.Wire(hints.tankHint, hudRoot, "TankHint");
    ui.Wire(continueScreen.LevelCompletedLabel, continueRoot, "LevelCompletedLabel");
    ui.Wire(continueScreen.barSprite, continueRoot, "barSprite");
    ui.Wire(clearScreen.LevelClearLabel, clearRoot, "LevelClearLabel");
    ui.Wire(failScreen.LevelCompletedLabel, failRoot, "LevelCompletedLabel");
    AssembleCharacterScreen(scene, content, ui, characters);
    BindKeys(scene, layout);

    // Comes last, so whatever these two run on being switched on finds its fields filled and the
    // other screens built.
    menuRoot.SetActive(true);
    hudRoot.SetActive(true);
}

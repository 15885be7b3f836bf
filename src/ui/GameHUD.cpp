/*
 * Shows the level numbers, scores, diamonds and combo, and answers the buttons for settings and
 * sounds. PlayerPrefs holds the state behind the toggles: a press stores the new value, then a Set
 * method reads it back and redraws, so Start restores saved choices through the same Set methods.
 * Work on clips, menus and progress goes through the instance pointers of other components, which
 * must be registered by the time the method using them runs. The theme and GDPR subscriptions last
 * from OnEnable to OnDisable.
 */
#include "ui/GameHUD.h"

#include "core/Player_Handler.h"
#include "fx/ColorThemeManager.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "level/TileKind.h"
#include "platform/engine/Engine.h"
#include "platform/lang/Messages.h"
#include "platform/log/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/sdk/LocalTime.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenScale.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "services/Custom_Ostra.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"
#include "ui/CharacterSelection.h"
#include "ui/DailyGift.h"
#include "ui/MainMenu_Handler.h"
#include "ui/SoundSelector.h"

#include <cstdint>
#include <string>

GameHUD* GameHUD::instance = nullptr;

namespace {
// With three clips, a stored 2 shows "3", while a stored 7 lies outside the list, falls back to
// index 0 and shows "1".
std::string ClipNumber(const char* key, const SoundSelector::Clips& clips) {
    return std::to_string(SoundSelector::Index(PlayerPrefs::GetInt(key, 0), clips.size()) + 1);
}
} // namespace

// Ties each name to its method. Invoke in Start and ShowBestScore uses two of these strings, so a
// name changed here must change there too.
GameHUD::GameHUD() {
    Define("SoundBtn", &GameHUD::SoundBtn);
    Define("HapticBtn", &GameHUD::HapticBtn);
    Define("DarkModeBtn", &GameHUD::DarkModeBtn);
    Define("ColourBlindBtn", &GameHUD::ColourBlindBtn);
    Define("SettingsBtn", &GameHUD::SettingsBtn);
    Define("CharacterBtn", &GameHUD::CharacterBtn);
    Define("GDPR", &GameHUD::GDPR);
    Define("ComboLabelTweenAlphaOver", &GameHUD::ComboLabelTweenAlphaOver);
    Define("CheckForDailyGift", &GameHUD::CheckForDailyGift);
    Define("UpdateProgressionBar", &GameHUD::UpdateProgressionBar);
    Define("ChangePitchClip", &GameHUD::ChangePitchClip);
    Define("ChangeSplashClip", &GameHUD::ChangeSplashClip);
    Define("ChangePerfectClip", &GameHUD::ChangePerfectClip);
    Define("IncreasePitchVolume", &GameHUD::IncreasePitchVolume);
    Define("DecreasePitchVolume", &GameHUD::DecreasePitchVolume);
    Define("IncreaseSplashVolume", &GameHUD::IncreaseSplashVolume);
    Define("DecreaseSplashVolume", &GameHUD::DecreaseSplashVolume);
    Define("IncreasePerfectVolume", &GameHUD::IncreasePerfectVolume);
    Define("DecreasePerfectVolume", &GameHUD::DecreasePerfectVolume);
}

// The main menu must have registered before this runs: ShowBestScore reaches it.
void GameHUD::Start() {
    InstanceSlot::Claim(instance, *this);
    ShowBestScore();
    // These calls apply the stored choices without changing them; the matching Btn methods are the
    // ones that flip a value first.
    SetHapticBtn();
    SetSoundBtn();
    SetDarkBtn();
    SetColourBlindBtn();
    SetBtnsForSounds();
    // UpdateComboLevel uses both tweens unchecked, so it may be called only after these lookups.
    comboLabelTweenScale = comboLabel->gameObject().GetComponent<TweenScale>();
    comboLabelTweenAlpha = comboLabel->gameObject().GetComponent<TweenAlpha>();
    FirstStart();
    Invoke("CheckForDailyGift", 1.0f);
    LeaderboardBtnObj->SetActive(false);
}

void GameHUD::OnEnable() {
    ColorThemeManager* owner =
        ColorThemeManager::instance != nullptr ? ColorThemeManager::instance : themes;
    if (owner != nullptr) {
        // The handler reads ColorThemeManager::instance rather than owner, so the manager must
        // have registered by the time it raises the event.
        themeChanged_ = owner->OnThemeChanged().Subscribe([this] { SetThemeColors(); });
    }
    ActivateSettingsBtn(false);
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        showGDPRButton_ = services->isShowGDPRButton().Subscribe(
            [this](bool show) { Custom_Ostra_IsShowGDPRButton(show); });
    }
}

void GameHUD::OnDisable() {
    // Both handlers capture this, so they are dropped while the HUD is disabled; OnEnable
    // subscribes afresh.
    themeChanged_.Reset();
    showGDPRButton_.Reset();
}

void GameHUD::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// The order of the writes is the order a fresh install is recognised by.
void GameHUD::FirstStart() {
    // A missing flag reads as 0, so the set-up runs on the first start and later starts leave the
    // saved values alone.
    if (PlayerPrefs::GetInt("FirstTime", 0) != 0) {
        return;
    }
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetString("LastSavedDateTime", LocalTime::Now().ToString());
    PlayerPrefs::SetInt("Char_0", 1);
    PlayerPrefs::SetInt("CurrentSelectedChar", 0);
}

// Puts the HUD into its between-runs state: fresh numbers, best score, menu and play button
// visible, settings closed.
void GameHUD::ShowBestScore() {
    const int level = SavedLevel::Current();
    leftLevelNoLabel->SetText(std::to_string(level));
    // Widened before adding, so the largest int, 2147483647, is followed by 2147483648 instead of
    // overflowing.
    rightLevelNoLabel->SetText(std::to_string(std::int64_t{level} + 1));
    UpdateDiamondLabel();
    // Refreshed 0.02 s later, not within this call, so Start does not itself need Player_Handler
    // and Platform_Manager, which UpdateProgressionBar dereferences.
    Invoke("UpdateProgressionBar", 0.02f);
    UpdateBestScore();
    BestScoreLabel->gameObject().SetActive(true);
    MainMenu_Handler::instance->EnableMenu(true);
    ActivateSettingsBtn(false);
    PlayBtnObj->SetActive(true);
}

// Hides what ShowBestScore made visible, but leaves the level numbers, the diamond count and the
// settings buttons as they are.
void GameHUD::HideBestScore() {
    BestScoreLabel->gameObject().SetActive(false);
    MainMenu_Handler::instance->EnableMenu(false);
    PlayBtnObj->SetActive(false);
}

void GameHUD::UpdateScore(int score) {
    ScoreLabel->SetText(std::to_string(score));
}

void GameHUD::UpdateBestScore() {
    BestScoreLabel->SetText(
        Messages::Format("Best : %d", {std::to_string(PlayerPrefs::GetInt("BestScore", 0))}));
}

// Refreshes the notification together with the number, so code that changes "Diamonds" should
// store the new count first and then call this.
void GameHUD::UpdateDiamondLabel() {
    DiamondLable->SetText(std::to_string(PlayerPrefs::GetInt("Diamonds", 0)));
    SetNotifObj();
}

// 100 diamonds buy a character.
void GameHUD::SetNotifObj() {
    notifObj->SetActive(PlayerPrefs::GetInt("Diamonds", 0) >= 100);
}

// Step 2 is the empty bar and step totalStepCount - 1 the full one. With 23 steps the span is 20,
// so step 12 gives 10 / 20 = 0.5 and step 22 gives 1. The casts come before the division, which
// would otherwise drop the fraction.
void GameHUD::UpdateProgressionBar() {
    const float steps = static_cast<float>(Player_Handler::instance->currentStep - 2);
    const float span = static_cast<float>(Platform_Manager::instance->totalStepCount - 3);
    progressionBar->SetFillAmount(steps / span);
}

// Shows the label with a new combo, or starts its fade when isEnable is false; comboNumber is
// ignored in that case. The label's x position doubles as its state: 0 while shown, 500 once
// parked.
void GameHUD::UpdateComboLevel(int comboNumber, bool isEnable) {
    Transform& node = comboLabel->transform();
    if (isEnable) {
        comboLabel->alpha = 255.0f;
        node.SetLocalPosition({0.0f, 240.0f, 0.0f});
        // The pop is only seen.
        comboLabelTweenScale->SetTweenFactor(0.0f);
        comboLabelTweenScale->SetEnabled(Engine::Current().drawn());
        comboLabel->SetText(Messages::Format("Combo x %d", {std::to_string(comboNumber)}));
        return;
    }
    // Parked off screen: there is nothing to fade.
    if (node.localPosition().x > 100.0f) {
        // The limit of 100 only has to lie between the shown x of 0 and the parked x of 500.
        return;
    }
    // Rewound first, so the fade starts from its beginning even if the tween has run before.
    comboLabelTweenAlpha->SetTweenFactor(0.0f);
    comboLabelTweenAlpha->SetEnabled(true);
}

// Parks the label once it has faded. The x must stay above the limit UpdateComboLevel tests, or a
// later call to hide it would fade it again.
void GameHUD::ComboLabelTweenAlphaOver() {
    comboLabel->transform().SetLocalPosition({500.0f, 240.0f, 0.0f});
}

void GameHUD::SetThemeColors() {
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;
    leftCircleSprite->SetColor(theme.color1);
    progressionBar->SetColor(theme.color1);
    rightCircleSprite->SetColor(theme.color2);
    ProgressBG->SetColor(theme.color2);
}

// Only a stored 0 counts as off. A missing value reads as 1, so the first press stores 0 and the
// cross appears. HapticBtn works the same way.
void GameHUD::SoundBtn() {
    PlayerPrefs::SetInt("Sound", PlayerPrefs::GetInt("Sound", 1) == 0 ? 1 : 0);
    SetSoundBtn();
}

void GameHUD::SetSoundBtn() {
    soundCrossSprite->gameObject().SetActive(PlayerPrefs::GetInt("Sound", 1) == 0);
}

void GameHUD::HapticBtn() {
    PlayerPrefs::SetInt("Haptic", PlayerPrefs::GetInt("Haptic", 1) == 0 ? 1 : 0);
    SetHapticBtn();
}

void GameHUD::SetHapticBtn() {
    hapticCrossSprite->gameObject().SetActive(PlayerPrefs::GetInt("Haptic", 1) == 0);
}

// Only a stored 1 counts as day; any other value is night, and the next press stores 1.
void GameHUD::DarkModeBtn() {
    PlayerPrefs::SetInt("DayMode", PlayerPrefs::GetInt("DayMode", 1) == 1 ? 0 : 1);
    SetDarkBtn();
}

// Fog and camera background get the same colour, so distant objects fade into the backdrop. Start
// calls this too, so the event is raised at start-up as well as on a press.
void GameHUD::SetDarkBtn() {
    const bool day = PlayerPrefs::GetInt("DayMode", 1) == 1;
    const Color look = day ? Color::White() : Color::Black();
    darkModeSprite->SetSpriteName(day ? "sun" : "night");
    RenderSettings::SetFogColor(look);
    if (Camera* camera = Engine::Current().scene().FindObjectOfType<Camera>()) {
        camera->SetBackgroundColor(look);
    }
    // Raised last, when the stored value, the icon and the colours already agree.
    OnDarkModeChanged_.Raise();
}

void GameHUD::ColourBlindBtn() {
    PlayerPrefs::SetInt("ColourBlindPattern",
                        PlayerPrefs::GetInt("ColourBlindPattern", 0) == 1 ? 0 : 1);
    SetColourBlindBtn();
}

void GameHUD::SetColourBlindBtn() {
    const bool on = PlayerPrefs::GetInt("ColourBlindPattern", 0) == 1;
    colourBlindCrossSprite->gameObject().SetActive(!on);
    // Matching tags are written in both states, because switching off has to replace the stripes
    // with None.
    for (const TileKind& kind : TileKind::All()) {
        if (kind.finish != TileFinish::None && kind.shade == TileShade::Other) {
            RenderSettings::SetTagPattern(kind.tag,
                                          on ? SurfacePattern::Stripes : SurfacePattern::None);
        }
    }
}

// Whether the panel is open is told only by the sound button's scale, so a press while
// the buttons are still growing closes it.
void GameHUD::SettingsBtn() {
    ActivateSettingsBtn(soundBtnTweenScale->transform().localScale().x <= 0.0f);
}

// Opening rewinds the tweens and lets them grow the buttons; closing skips the animation and sets
// the scale to exactly 0, the value SettingsBtn takes as closed.
void GameHUD::ActivateSettingsBtn(bool open) {
    for (TweenScale* tween : {soundBtnTweenScale, hapticBtnTweenScale, darkModeTweenScale,
                              colourBlindTweenScale, privacyPolicyTweenScale}) {
        if (open) {
            tween->SetTweenFactor(0.0f);
            tween->SetEnabled(true);
        } else {
            // Stopped before the scale is zeroed, or a tween still running would grow the button
            // again.
            tween->SetEnabled(false);
            tween->transform().SetLocalScale(glm::vec3(0.0f));
        }
    }
}

void GameHUD::Custom_Ostra_IsShowGDPRButton(bool show) {
    Debug::Log(std::string("GDPR Btn Obj  ") + (show ? "True" : "False"));
    GDPRBtnObj->SetActive(show);
}

void GameHUD::GDPR() {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->ShowGDPRMenu();
    }
}

void GameHUD::CharacterBtn() {
    CharacterSelection::instance->EnableScreen(true);
}

void GameHUD::CheckForDailyGift() {
    DailyGift::instance->CheckForDailyGift();
}

// Key, count and setter must belong to the same sound. The setter takes no index and works from
// the stored one, so the new index is stored before it is called; the labels follow from the
// store.
void GameHUD::ChangeClip(const char* key, std::size_t count, void (SoundSelector::*setter)()) {
    PlayerPrefs::SetInt(key, SoundSelector::NextIndex(PlayerPrefs::GetInt(key, 0), count));
    (SoundSelector::instance->*setter)();
    SetBtnsForSounds();
}

// The new clip is heard at once, at the volume it plays at in a run, so the player knows
// what they picked.
void GameHUD::ChangePitchClip() {
    ChangeClip("PitchType", SoundSelector::instance->pitchClips.size(),
               &SoundSelector::SetPitchClip);
    AudioManager::instance->PlayTouchSpike();
}

void GameHUD::ChangeSplashClip() {
    ChangeClip("SplashType", SoundSelector::instance->splashClips.size(),
               &SoundSelector::SetSplashClip);
    AudioManager::instance->PlayWaterSplashSound();
}

// At the pitch of a first perfect landing, as the streak's next one sets its own.
void GameHUD::ChangePerfectClip() {
    ChangeClip("PerfectType", SoundSelector::instance->perfectClips.size(),
               &SoundSelector::SetPerfectClip);
    AudioManager_Pitch::instance->PlayPerfectSound(1);
}

void GameHUD::IncreasePitchVolume() {
    UpdateBtnVolume(1, "PitchVolume");
}

void GameHUD::DecreasePitchVolume() {
    UpdateBtnVolume(-1, "PitchVolume");
}

void GameHUD::IncreaseSplashVolume() {
    UpdateBtnVolume(1, "SplashVolume");
}

void GameHUD::DecreaseSplashVolume() {
    UpdateBtnVolume(-1, "SplashVolume");
}

void GameHUD::IncreasePerfectVolume() {
    UpdateBtnVolume(1, "PerfectVolume");
}

void GameHUD::DecreasePerfectVolume() {
    UpdateBtnVolume(-1, "PerfectVolume");
}

// The factor is the direction, 1 for up and -1 for down. The new percent is stored first because
// both calls after it read the store, UpdateVolumes turning 30 into 0.3, for example.
void GameHUD::UpdateBtnVolume(int factor, const std::string& type) {
    PlayerPrefs::SetInt(type, SoundSelector::SteppedPercent(PlayerPrefs::GetInt(type, 30), factor));
    SetBtnsForSounds();
    SoundSelector::instance->UpdateVolumes();
}

// A clip shows its number in the list from 1, the clip a stored index outside the list
// plays as the first; a volume is shown as stored, even out of range: the next press brings
// it back into 0..100.
void GameHUD::SetBtnsForSounds() {
    const SoundSelector& selector = *SoundSelector::instance;
    pitchTypeLable->SetText(ClipNumber("PitchType", selector.pitchClips));
    splashTypeLable->SetText(ClipNumber("SplashType", selector.splashClips));
    perfectTypeLable->SetText(ClipNumber("PerfectType", selector.perfectClips));
    // The default of 30 must match the one in UpdateBtnVolume, or the first press would step from
    // a different number than the one shown.
    pitchVolLable->SetText(std::to_string(PlayerPrefs::GetInt("PitchVolume", 30)));
    splashVolLable->SetText(std::to_string(PlayerPrefs::GetInt("SplashVolume", 30)));
    perfectVolLable->SetText(std::to_string(PlayerPrefs::GetInt("PerfectVolume", 30)));
}

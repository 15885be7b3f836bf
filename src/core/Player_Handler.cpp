#include "core/Player_Handler.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "fx/ColorThemeManager.h"
#include "fx/Particle_Handler.h"
#include "fx/PerfectEffectHandler.h"
#include "fx/ScoreEffect_Handler.h"
#include "fx/SplashOnScreen.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/log/NumberText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"
#include "services/Custom_Ostra.h"
#include "ui/AudioManager.h"
#include "ui/AudioManager_Pitch.h"
#include "ui/GameHUD.h"

#include <climits>
#include <cmath>
#include <string>
#include <utility>

Player_Handler* Player_Handler::instance = nullptr;
Player_Handler::PlayerReset Player_Handler::OnPlayerReset;
Player_Handler::PlayerColorChange Player_Handler::OnColorChange;
Player_Handler::PlayerMoveUp Player_Handler::OnPlayerMoveUp;
Player_Handler::PlayerMoveDown Player_Handler::OnPlayerMoveDown;

namespace {
Color MaterialColour(const GameObject& object) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    return renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial()->color()
                                                             : Color::White();
}

Color FirstTileColour() {
    return MaterialColour(*Platform_Manager::instance->PlatformList.at(0)->GetChild(0));
}

void Haptic(Custom_Ostra::TriggerType type) {
    if (Custom_Ostra* services = Custom_Ostra::instance()) {
        services->TriggerHaptic(type);
    }
}

// Saved numbers can be edited up to the largest int, so sums stop there instead of wrapping.
int SaturatingAdd(int value, long long amount) {
    long long sum = static_cast<long long>(value) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// The pitched player is a scene object of its own; a scene without it plays no perfect sound.
void PlayPerfectSound(int perfectCounter) {
    if (AudioManager_Pitch::instance != nullptr) {
        AudioManager_Pitch::instance->PlayPerfectSound(perfectCounter);
    }
}

std::string Decimal(float value) {
    return NumberText::Shortest(value);
}
} // namespace

Player_Handler::Player_Handler() {
    Define("DelayedGameOver", &Player_Handler::DelayedGameOver);
}

void Player_Handler::Start() {
    InstanceSlot::Claim(instance, *this);
}

void Player_Handler::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

int Player_Handler::LevelFactor() {
    return SavedLevel::Current();
}

void Player_Handler::InitializePlayer() {
    perfectCounter = 0;
    boostCounter = 0;
    ballSpeed = 9.0f;
    isBoost = false;
    Color colour = FirstTileColour();
    SetBallColour(colour);
    OnColorChange.Raise(colour);
    OnPlayerReset.Raise();
    yPos = 0.45f;
    Engine::Current().tweens().StopAll(gameObject());
    transform().SetLocalPosition({0.0f, 0.5f, 10.0f});
    transform().SetLocalScale(glm::vec3(0.5f));
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    currentStep = 2;
    // The last hit belongs to the track just replaced.
    m_hit.reset();
}

void Player_Handler::InitializePlayer_Continue() {
    perfectCounter = 0;
    isBoost = false;
    boostCounter = 0;
    ballSpeed = 9.0f;
    OnPlayerReset.Raise();
    Engine::Current().tweens().StopAll(gameObject());
    transform().SetLocalPosition({0.0f, yPos + 0.05f, transform().localPosition().z});
    transform().SetLocalScale(glm::vec3(0.5f));
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void Player_Handler::AssignCharacter() {
    int selected = PlayerPrefs::GetInt("CurrentSelectedChar", 0);
    // A stored value naming no character wears the first.
    if (selected < 0 || static_cast<std::size_t>(selected) >= characters.size()) {
        selected = 0;
    }
    for (std::size_t i = 0; i < characters.size(); ++i) {
        characters[i]->SetActive(static_cast<int>(i) == selected);
    }
    OnColorChange.Raise(FirstTileColour());
    OnPlayerReset.Raise();
}

void Player_Handler::StartMovement() {
    transform().SetLocalPosition({0.0f, yPos, transform().localPosition().z});
    MoveUp();
}

template <Player_Handler::Step next>
void Player_Handler::Move(glm::vec3 delta, float speed, Ease ease) {
    TweenSystem& tweens = Engine::Current().tweens();
    TweenId id = tweens.MoveLocal(gameObject(), delta, speed, ease);
    tweens.OnComplete(id, [this] { (this->*next)(); });
}

void Player_Handler::MoveUp() {
    Move<&Player_Handler::MoveDown>({0.0f, 2.3f, 1.0f}, ballSpeed, Ease::OutSine);
    OnPlayerMoveUp.Raise();
}

void Player_Handler::MoveDown() {
    yPos += 0.5f;
    Move<&Player_Handler::RaycastBelow>({0.0f, -1.8f, 1.0f}, ballSpeed, Ease::InSine);
    OnPlayerMoveDown.Raise();
    currentStep += 1;
    GameHUD::instance->UpdateProgressionBar();
}

void Player_Handler::MoveUp_High() {
    Move<&Player_Handler::MoveDown_High>({0.0f, 4.5f, 3.0f}, 1.5f * ballSpeed, Ease::OutSine);
    OnPlayerMoveUp.Raise();
}

void Player_Handler::MoveDown_High() {
    yPos += 1.5f;
    Move<&Player_Handler::HighJumpComplete>({0.0f, -3.0f, 3.0f}, 1.5f * ballSpeed, Ease::InSine);
    OnPlayerMoveDown.Raise();
    currentStep += 3;
    GameHUD::instance->UpdateProgressionBar();
}

void Player_Handler::HighJumpComplete() {
    PlayerParent_Handler::instance->UnLockPlayerMovement();
    RaycastBelow();
}

void Player_Handler::DeepInColor() {
    Move<&Player_Handler::DeepOutColor>({0.0f, -0.5f, 0.0f}, ballSpeed, Ease::OutSine);
}

void Player_Handler::DeepOutColor() {
    Move<&Player_Handler::MoveUp>({0.0f, 0.5f, 0.0f}, ballSpeed, Ease::InSine);
}

void Player_Handler::MoveDownStaright() {
    Move<&Player_Handler::LevelFail>({0.0f, -2.0f, 0.0f}, ballSpeed, Ease::Linear);
}

void Player_Handler::RaycastBelow() {
    m_hit =
        Engine::Current().physics().Raycast(transform().position(), {0.0f, -1.0f, 0.0f}, m_maxDist);
    if (m_hit) {
        RaycastDetected(m_hit->collider->transform());
        return;
    }
    landing_ = Landing{nullptr, 0.0f, false};
    PerfectEffectHandler::instance->NormalEffect();
    MoveDownStaright();
    RecordLanding();
}

// Every branch either starts the next movement or ends the run: a descent that ends on
// something the ball cannot stand on is a miss, so the ball never freezes mid-level.
void Player_Handler::RaycastDetected(Transform& other) {
    GameObject& node = other.gameObject();
    float d = LateralDistance(other);
    bool dotted = node.CompareTag("Base") && node.childCount() > 0;
    landing_ = Landing{&other, d, dotted};
    if (node.CompareTag("Spike")) {
        OnSpike(other, d);
    } else if (node.CompareTag("Cracked")) {
        OnCracked(other);
    } else if (node.CompareTag("Diamond")) {
        // Collecting hides the diamond from the ray, so the second look finds what is under it.
        CollectDiamond(node);
        RaycastBelow();
        return;
    } else if (node.CompareTag("Jumper")) {
        OnJumper(other);
    } else if (node.CompareTag("Base")) {
        OnBase(other, d);
    } else if (node.CompareTag("ColorChanger")) {
        OnColorChanger(other);
    } else if (node.CompareTag("End")) {
        OnEnd(other);
    } else {
        LevelFail();
    }
    RecordLanding();
}

void Player_Handler::OnSpike(Transform& tile, float d) {
    if (d >= 0.52f) {
        LevelFail();
        return;
    }
    if (GameObject* platform = tile.gameObject().parent()) {
        if (auto* element = platform->GetComponent<Platform_Element>()) {
            element->StopMoveableObj();
        }
    }
    SplashOn(tile, false);
    Settle(tile);
    GameHUD::instance->UpdateComboLevel(perfectCounter, false);
    RecordLanding();
    DelayedGameOver();
}

void Player_Handler::OnCracked(Transform& tile) {
    Particle_Handler::instance->PlayCrackParticle(Below(0.5f), MaterialColour(tile.gameObject()));
    tile.gameObject().SetActive(false);
    LevelFail();
    AudioManager::instance->PlayBrickBreakSound();
}

void Player_Handler::OnJumper(Transform& tile) {
    Settle(tile);
    PlayerParent_Handler::instance->LockPlayerMovement();
    Platform_Manager::instance->SetPlatformsForHighJump(currentStep, transform().position().x);
    MoveUp_High();
    Particle_Handler::instance->PlayPerfectParticle(Below(0.25f), 8);
    score = SaturatingAdd(score, 5LL * LevelFactor());
    GameHUD::instance->UpdateScore(score);
    ShowPoints(5);
    Haptic(Custom_Ostra::TriggerType::Heavy);
    AudioManager::instance->PlayHighJumpSound();
}

void Player_Handler::OnBase(Transform& tile, float d) {
    if (d > 0.6f) {
        Debug::Log("Return Due to out range " + Decimal(tile.parent()->position().z));
        LevelFail();
        return;
    }
    if (transform().position().y - tile.position().y < 0.0f) {
        LevelFail();
        return;
    }
    GameObject& node = tile.gameObject();
    bool perfect = node.childCount() > 0 && (d < 0.2f || isBoost);
    SplashOn(tile, perfect);
    if (perfect) {
        Particle_Handler::instance->PlayPerfectParticle(Below(0.25f), perfectCounter);
        IncreaseScore(true, tile.position().x);
        gameObject().scene().Destroy(*node.GetChild(0));
    } else {
        IncreaseScore(false, tile.position().x);
    }
    Settle(tile);
    MoveUp();
}

void Player_Handler::OnColorChanger(Transform& tile) {
    Color colour = MaterialColour(tile.gameObject());
    Particle_Handler::instance->PlayColorParticle(Below(0.5f), colour);
    SetBallColour(colour);
    OnColorChange.Raise(colour);
    SplashOnScreen::instance->ActivateSplash(colour);
    Settle(tile);
    if (isBoost) {
        MoveUp();
        PlayPerfectSound(perfectCounter);
        perfectCounter += 1;
        boostCounter -= 1;
    } else {
        DeepInColor();
        AudioManager::instance->PlayWaterSplashSound();
    }
}

void Player_Handler::OnEnd(Transform& tile) {
    glm::vec3 at = tile.position();
    Particle_Handler::instance->PlayLevelClearParticle({0.0f, at.y, at.z + 1.1f});
    SplashOn(tile, false);
    IncreaseScore(false, at.x);
    GameHUD::instance->UpdateComboLevel(perfectCounter, false);
    Settle(tile);
    RecordLanding();
    Game_Manager::instance->LevelClear();
}

void Player_Handler::IncreaseScore(bool isPerfect, float colpos) {
    if (isPerfect) {
        PlayPerfectSound(perfectCounter);
        PerfectEffectHandler::instance->HighlightEffect();
        perfectCounter += 1;
        GameHUD::instance->UpdateComboLevel(perfectCounter, true);
    } else {
        PerfectEffectHandler::instance->NormalEffect();
        perfectCounter = 1;
        GameHUD::instance->UpdateComboLevel(1, false);
        AudioManager::instance->PlayTouchSpike();
    }
    Haptic(Custom_Ostra::TriggerType::Light);
    if (perfectCounter >= 5) {
        if (isBoost) {
            boostCounter -= 1;
            if (boostCounter <= 0) {
                isBoost = false;
                isBoostFinish = true;
                boostCounter = 0;
                ballSpeed = 9.0f;
                PlayerParent_Handler::instance->UnLockPlayerMovement();
            } else {
                ballSpeed = 28.0f - static_cast<float>(boostCounter);
            }
        } else {
            boostCounter = 7;
            ballSpeed = 21.0f;
            isBoost = true;
            PlayerParent_Handler::instance->LockPlayerMovement();
            Platform_Manager::instance->SetPlatformsForPerfect(currentStep, colpos);
        }
    }
    score = SaturatingAdd(score, static_cast<long long>(perfectCounter) * LevelFactor());
    GameHUD::instance->UpdateScore(score);
    ShowPoints(perfectCounter);
    if (isBoostFinish) {
        isBoostFinish = false;
        perfectCounter = 0;
    }
}

void Player_Handler::GenerateSplashEffect(Transform& parent, glm::vec3 pos, bool isPerfect) {
    Scene& scene = gameObject().scene();
    GameObject& mark = scene.Instantiate(*SplashEffectObj, &parent.gameObject());
    mark.transform().SetPosition(pos - glm::vec3(0.0f, 0.25f, 0.0f));
    mark.transform().SetLocalEulerAngles(
        {90.0f, 0.0f, 10.0f * static_cast<float>(Random::Range(0, 36))});
    if (isPerfect) {
        const std::vector<Color>& colours = ColorThemeManager::instance->currentTheme.SplashColors;
        if (!colours.empty()) {
            Color colour = colours[static_cast<std::size_t>(
                Random::Range(0, static_cast<int>(colours.size())))];
            if (auto* renderer = mark.GetComponent<MeshRenderer>()) {
                renderer->material().SetColor(colour);
            }
        }
    }
    scene.Destroy(mark, 4.0f);
    Particle_Handler::instance->PlayBallSplashParticle();
}

void Player_Handler::LevelFail() {
    TweenSystem& tweens = Engine::Current().tweens();
    tweens.StopAll(gameObject());
    tweens.MoveLocal(gameObject(), {0.0f, -10.0f, 0.0f}, 2.0f * ballSpeed, Ease::Linear);
    GameHUD::instance->UpdateComboLevel(perfectCounter, false);
    Invoke("DelayedGameOver", 1.0f);
}

void Player_Handler::DelayedGameOver() {
    Game_Manager::instance->ContinuePopUp();
}

void Player_Handler::OnTriggerEnter(BoxCollider& other) {
    if (other.gameObject().CompareTag("Diamond")) {
        CollectDiamond(other.gameObject());
    }
}

void Player_Handler::CollectDiamond(GameObject& diamond) {
    Particle_Handler::instance->PlayDiamondParticle(Below(0.5f));
    diamond.SetActive(false);
    PlayerPrefs::SetInt("Diamonds", SaturatingAdd(PlayerPrefs::GetInt("Diamonds", 0), 1));
    AudioManager::instance->PlayDiamondCollectSound();
}

void Player_Handler::Settle(const Transform& tile) {
    Engine::Current().tweens().StopAll(gameObject());
    transform().SetLocalPosition({transform().localPosition().x, yPos, tile.position().z});
}

void Player_Handler::SetBallColour(Color colour) {
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
        renderer->material().SetColor(colour);
    }
}

float Player_Handler::LateralDistance(const Transform& tile) const {
    return std::abs(gameObject().parent()->transform().position().x - tile.position().x);
}

// The floating text shows what the landing just scored, above the ball.
void Player_Handler::ShowPoints(int factor) const {
    ScoreEffect_Handler::instance->ShowScore(transform().position() + glm::vec3(0.0f, 1.2f, 0.0f),
                                             factor);
}

glm::vec3 Player_Handler::Below(float h) const {
    return transform().position() - glm::vec3(0.0f, h, 0.0f);
}

void Player_Handler::SplashOn(const Transform& tile, bool isPerfect) {
    glm::vec3 at = tile.position();
    GenerateSplashEffect(*tile.parent(), {transform().position().x, at.y + 0.505f, at.z},
                         isPerfect);
}

void Player_Handler::RecordLanding() {
    const std::optional<Landing> landing = std::exchange(landing_, std::nullopt);
    Trace& trace = Engine::Current().trace();
    if (!landing || !trace.enabled()) {
        return;
    }
    const Transform* tile = landing->tile;
    Trace::Fields tag = tile != nullptr ? Trace::Fields(tile->gameObject().tag()) : nullptr;
    Trace::Fields distance = tile != nullptr ? Trace::Fields(Trace::Num(landing->d)) : nullptr;
    trace.Record("landing", {{"tag", tag},
                             {"d", distance},
                             {"dotted", landing->dotted},
                             {"level", LevelFactor()},
                             {"currentStep", currentStep},
                             {"score", score},
                             {"perfectCounter", perfectCounter},
                             {"isBoost", isBoost},
                             {"boostCounter", boostCounter},
                             {"ballSpeed", Trace::Num(ballSpeed)}});
}

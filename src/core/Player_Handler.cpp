/*
 * Carries the ball through a run as a chain of tweens, each of which calls the next movement when
 * it completes. A hop goes up, comes down and ends in a ray cast below the ball; the tile met
 * decides what follows. Each tile handler fills in one Landing, raises it to the listeners and
 * starts a new movement, a fall or the end of the level. yPos holds the height the ball should
 * rest at and currentStep the platform it has reached; both advance as a descent begins, so they
 * already describe the coming landing.
 */
#include "core/Player_Handler.h"

#include "core/Game_Manager.h"
#include "core/PlayerParent_Handler.h"
#include "level/Platform_Element.h"
#include "level/Platform_Manager.h"
#include "level/SavedLevel.h"
#include "level/TileKind.h"
#include "platform/engine/Engine.h"
#include "platform/log/Debug.h"
#include "platform/log/NumberText.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/storage/PlayerPrefs.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

Player_Handler* Player_Handler::instance = nullptr;

namespace {
// The colour is white when the object has no renderer or its renderer has no material.
Color MaterialColour(const GameObject& object) {
    const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
    return renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial()->color()
                                                             : Color::White();
}

// Needs a level already laid out, with at least one platform whose first child is a tile.
Color FirstTileColour() {
    return MaterialColour(*Platform_Manager::instance->PlatformList.at(0)->GetChild(0));
}

// Saved numbers can be edited up to the largest int, so sums stop there instead of wrapping.
int SaturatingAdd(int value, long long amount) {
    // Adding in 64 bits lets 2147483640 + 10 be seen as too large before it is narrowed to int.
    long long sum = static_cast<long long>(value) + amount;
    return sum > INT_MAX ? INT_MAX : static_cast<int>(sum);
}

// Gives one of the ball's own actions its place among the listeners' reactions to a landing.
Event<const Landing&>::Step At(LandingStep step, std::function<void()> run) {
    return {static_cast<int>(step), std::move(run)};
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

// Puts the ball at the start of a fresh level. The score is not touched, so it carries over from
// one level to the next until GameOver clears it.
void Player_Handler::InitializePlayer() {
    perfectCounter = 0;
    boostCounter = 0;
    ballSpeed = 9.0f;
    isBoost = false;
    Color colour = FirstTileColour();
    SetBallColour(colour);
    OnColorChange_.Raise(colour);
    OnPlayerReset_.Raise();
    yPos = 0.45f;
    Engine::Current().tweens().StopAll(gameObject());
    transform().SetLocalPosition({0.0f, 0.5f, 10.0f});
    transform().SetLocalScale(glm::vec3(0.5f));
    transform().SetLocalEulerAngles(glm::vec3(0.0f));
    currentStep = 2;
    // The last hit belongs to the track just replaced.
    m_hit.reset();
}

// Unlike a fresh start, this keeps yPos, currentStep and the distance along the track, so the ball
// resumes where it was lost. Sideways it returns to the centre, as its parent node does.
void Player_Handler::InitializePlayer_Continue() {
    perfectCounter = 0;
    isBoost = false;
    boostCounter = 0;
    ballSpeed = 9.0f;
    OnPlayerReset_.Raise();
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
    // Raised after the activation above, because a model subscribes when it is enabled and would
    // miss an earlier raise.
    OnColorChange_.Raise(FirstTileColour());
    OnPlayerReset_.Raise();
}

// Removes the 0.05 by which both resets hold the waiting ball above yPos, so the first hop starts
// from the resting height.
void Player_Handler::StartMovement() {
    transform().SetLocalPosition({0.0f, yPos, transform().localPosition().z});
    MoveUp();
}

// Starts a relative move and runs the method given as next when it completes. The chain goes on
// only through this callback, so a movement begun without it, like the fall in LevelFail, is the
// last.
template <Player_Handler::Step next>
void Player_Handler::Move(glm::vec3 delta, float speed, Ease ease) {
    TweenSystem& tweens = Engine::Current().tweens();
    TweenId id = tweens.MoveLocal(gameObject(), delta, speed, ease);
    tweens.OnComplete(id, [this] { (this->*next)(); });
}

void Player_Handler::MoveUp() {
    Move<&Player_Handler::MoveDown>({0.0f, 2.3f, 1.0f}, ballSpeed, Ease::OutSine);
    OnPlayerMoveUp_.Raise();
}

void Player_Handler::MoveDown() {
    // The rise of 2.3 and the descent of 1.8 leave the ball 0.5 higher, which is what yPos gains
    // here. From 0.45 it climbs to 2.75 and lands at 0.95, two units further along.
    yPos += 0.5f;
    Move<&Player_Handler::RaycastBelow>({0.0f, -1.8f, 1.0f}, ballSpeed, Ease::InSine);
    OnPlayerMoveDown_.Raise();
    currentStep += 1;
    OnStepChanged_.Raise();
}

void Player_Handler::MoveUp_High() {
    Move<&Player_Handler::MoveDown_High>({0.0f, 4.5f, 3.0f}, 1.5f * ballSpeed, Ease::OutSine);
    OnPlayerMoveUp_.Raise();
}

void Player_Handler::MoveDown_High() {
    // One high jump equals three hops: 4.5 up and 3 down is a gain of 1.5, with 6 units covered
    // and three steps counted. Changing one of these numbers alone would put the ball out of line
    // with the platforms.
    yPos += 1.5f;
    Move<&Player_Handler::HighJumpComplete>({0.0f, -3.0f, 3.0f}, 1.5f * ballSpeed, Ease::InSine);
    OnPlayerMoveDown_.Raise();
    currentStep += 3;
    OnStepChanged_.Raise();
}

// OnJumper locked the steering at take-off; it returns before the landing is resolved, so a boost
// started by that landing can lock it again.
void Player_Handler::HighJumpComplete() {
    PlayerParent_Handler::instance->UnLockPlayerMovement();
    RaycastBelow();
}

// The dip and the return cancel out, so yPos and currentStep stay as they are and the next hop
// starts from the same height.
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
    // Nothing was met, so tile and hit stay empty and listeners must allow for that. The ball
    // sinks by 2 first, and only the end of that move calls LevelFail.
    Landing landing;
    landing.combo = perfectCounter;
    landing.score = score;
    landing.outcome = LandingOutcome::Drop;
    Land(landing);
    MoveDownStaright();
    RecordLanding(landing);
}

// Every branch either starts the next movement or ends the run: a descent that ends on
// something the ball cannot stand on is a miss, so the ball never freezes mid-level.
void Player_Handler::RaycastDetected(Transform& other) {
    const std::optional<Tile> tile = TileKind::Of(other.gameObject());
    Landing landing = Meet(other, tile);
    if (!tile) {
        FallFrom(landing);
        return;
    }
    switch (*tile) {
    case Tile::Spike:
        OnSpike(other, landing);
        break;
    case Tile::Cracked:
        OnCracked(other, landing);
        break;
    case Tile::Diamond:
        // Collecting hides the diamond from the ray, so the second look finds what is under it.
        CollectDiamond(other.gameObject());
        // The record made for the diamond is discarded without being raised; what lies beneath
        // gets its own.
        RaycastBelow();
        break;
    case Tile::Jumper:
        OnJumper(other, landing);
        break;
    case Tile::Base:
        OnBase(other, landing);
        break;
    case Tile::ColorChanger:
        OnColorChanger(other, landing);
        break;
    case Tile::End:
        OnEnd(other, landing);
        break;
    }
}

// Takes the combo, the score and the presence of the dot before the tile's handler changes them.
// The outcome keeps its default, a fall, until a handler sets another.
Landing Player_Handler::Meet(const Transform& hit, std::optional<Tile> tile) const {
    Landing landing;
    landing.tile = tile;
    landing.hit = &hit;
    landing.colour = MaterialColour(hit.gameObject());
    landing.offset = LateralDistance(hit);
    landing.dotted = tile == Tile::Base && hit.gameObject().childCount() > 0;
    landing.combo = perfectCounter;
    landing.score = score;
    return landing;
}

void Player_Handler::Land(Landing& landing, LandingSteps steps) {
    // The position is read at the raise, so it includes a Settle made before it, as on a jump pad.
    landing.ball = transform().position();
    OnLanding_.Raise(steps, landing);
}

void Player_Handler::FallFrom(Landing& landing) {
    landing.outcome = LandingOutcome::Fall;
    Land(landing);
    LevelFail();
    RecordLanding(landing);
}

void Player_Handler::OnSpike(Transform& tile, Landing& landing) {
    // At 0.52 or more the ball slips past the spike and falls; at 0.51 it is caught on it and the
    // run ends at once, without the one-second wait of LevelFail.
    if (landing.offset >= 0.52f) {
        FallFrom(landing);
        return;
    }
    if (GameObject* platform = tile.gameObject().parent()) {
        if (auto* element = platform->GetComponent<Platform_Element>()) {
            element->StopMoveableObj();
        }
    }
    landing.outcome = LandingOutcome::Lost;
    Land(landing, {At(LandingStep::ComboOff, [this, &tile] { Settle(tile); })});
    RecordLanding(landing);
    OnLost_.Raise(transform().position(), MaterialColour(gameObject()));
    DelayedGameOver();
}

void Player_Handler::OnCracked(Transform& tile, Landing& landing) {
    landing.outcome = LandingOutcome::Fall;
    Land(landing, {At(LandingStep::BreakSound, [this, &tile] {
             tile.gameObject().SetActive(false);
             LevelFail();
         })});
    RecordLanding(landing);
}

// The reactions follow the ball's take-off, from the tile it settled on.
void Player_Handler::OnJumper(Transform& tile, Landing& landing) {
    // Settle has to come first: it stops the ball's tweens, so after MoveUp_High it would cancel
    // the jump.
    Settle(tile);
    PlayerParent_Handler::instance->LockPlayerMovement();
    Platform_Manager::instance->SetPlatformsForHighJump(currentStep, transform().position().x);
    MoveUp_High();
    // A pad pays five times the level whatever the combo, and leaves the combo unchanged: 15
    // points at level 3.
    landing.factor = 5;
    landing.points = 5LL * LevelFactor();
    score = SaturatingAdd(score, landing.points);
    landing.score = score;
    landing.outcome = LandingOutcome::HighJump;
    Land(landing);
    RecordLanding(landing);
}

void Player_Handler::OnBase(Transform& tile, Landing& landing) {
    if (landing.offset > 0.6f) {
        Debug::Log("Return Due to out range " + Decimal(tile.parent()->position().z));
        FallFrom(landing);
        return;
    }
    // A ball lower than the tile's origin has missed it, even when it is close enough sideways.
    if (transform().position().y - tile.position().y < 0.0f) {
        FallFrom(landing);
        return;
    }
    GameObject& node = tile.gameObject();
    // A boost makes up for poor aim but not for a missing dot: an offset of 0.5 is perfect while
    // boosting, and without a boost it has to be under 0.2. This is read before Score, which can
    // start or end the boost.
    const bool perfect = node.childCount() > 0 && (landing.offset < 0.2f || isBoost);
    // Scoring comes before MoveUp because it may change ballSpeed, which the next hop is started
    // with.
    Score(landing, perfect, tile.position().x);
    landing.outcome = LandingOutcome::Hop;
    Land(landing);
    // The dot is destroyed after the raise, so it is still on the tile while the listeners react.
    if (perfect) {
        gameObject().scene().Destroy(*node.GetChild(0));
    }
    Settle(tile);
    MoveUp();
    RecordLanding(landing);
}

// The ball takes the changer's colour between the burst and the splash over the screen, and
// moves on before the sound.
void Player_Handler::OnColorChanger(Transform& tile, Landing& landing) {
    const Color colour = landing.colour;
    const bool boosting = isBoost;
    landing.outcome = boosting ? LandingOutcome::Hop : LandingOutcome::Dip;
    // A boosted pass uses up one boosted landing and extends the combo but pays nothing. If the
    // counter reaches zero here the boost stays on; IncreaseScore ends it at a later landing,
    // which is why its test also accepts values below zero.
    if (boosting) {
        perfectCounter += 1;
        boostCounter -= 1;
    }
    Land(landing, {At(LandingStep::ScreenSplash,
                      [this, colour] {
                          SetBallColour(colour);
                          OnColorChange_.Raise(colour);
                      }),
                   At(LandingStep::Chime, [this, &tile, boosting] {
                       Settle(tile);
                       if (boosting) {
                           MoveUp();
                       } else {
                           DeepInColor();
                       }
                   })});
    RecordLanding(landing);
}

void Player_Handler::OnEnd(Transform& tile, Landing& landing) {
    // The end platform counts as a normal landing, so the combo returns to 1 and the points equal
    // the level.
    Score(landing, false, tile.position().x);
    landing.outcome = LandingOutcome::Clear;
    Land(landing);
    Settle(tile);
    RecordLanding(landing);
    // Called last, when the score is final; no new movement has been started, so the ball stays
    // where it settled.
    Game_Manager::instance->LevelClear();
}

void Player_Handler::Score(Landing& landing, bool isPerfect, float colpos) {
    landing.scored = true;
    landing.perfect = isPerfect;
    landing.factor = IncreaseScore(isPerfect, colpos);
    // The points are kept in 64 bits and are not capped, while the running score is.
    landing.points = static_cast<std::int64_t>(landing.factor) * LevelFactor();
    landing.score = score;
}

// Updates the combo, the boost and the score, and returns the factor paid. The fifth count starts
// a boost with the counter at 7 and locks steering. If dotted tiles follow one another, counts 6
// to 11 take the counter from 6 down to 1, and count 12 ends the boost and restores the speed and
// the steering.
int Player_Handler::IncreaseScore(bool isPerfect, float colpos) {
    perfectCounter = isPerfect ? perfectCounter + 1 : 1;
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
                // The ball speeds up as the boost runs out: 22 with six landings left, 27 with
                // one.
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
    // Copied before the reset below, so the landing that ends a boost still pays its full combo,
    // 12 times the level in an unbroken run. The next perfect landing then counts as 1.
    const int factor = perfectCounter;
    score = SaturatingAdd(score, static_cast<long long>(factor) * LevelFactor());
    if (isBoostFinish) {
        isBoostFinish = false;
        perfectCounter = 0;
    }
    return factor;
}

void Player_Handler::LevelFail() {
    TweenSystem& tweens = Engine::Current().tweens();
    // Stopping first ends the current movement; done after the next line, it would cancel the fall
    // itself.
    tweens.StopAll(gameObject());
    tweens.MoveLocal(gameObject(), {0.0f, -10.0f, 0.0f}, 2.0f * ballSpeed, Ease::Linear);
    OnFall_.Raise(perfectCounter);
    Invoke("DelayedGameOver", 1.0f);
    OnLost_.Raise(transform().position(), MaterialColour(gameObject()));
}

void Player_Handler::DelayedGameOver() {
    Game_Manager::instance->ContinuePopUp();
}

// Catches diamonds the ball touches in flight; those straight below it at a landing are found by
// the ray instead.
void Player_Handler::OnTriggerEnter(BoxCollider& other) {
    if (TileKind::Of(other.gameObject()) == Tile::Diamond) {
        CollectDiamond(other.gameObject());
    }
}

// The diamond goes and the balance grows between the sparkle and the sound.
void Player_Handler::CollectDiamond(GameObject& diamond) {
    OnDiamondCollected_.Raise(
        {{static_cast<int>(DiamondStep::Sound),
          [&diamond] {
              diamond.SetActive(false);
              PlayerPrefs::SetInt("Diamonds", SaturatingAdd(PlayerPrefs::GetInt("Diamonds", 0), 1));
          }}},
        transform().position());
}

// Snaps the ball to the resting height and the tile's centre along the track, so small tween
// errors do not add up from hop to hop. It stops the ball's tweens, so it must come before the
// next movement starts.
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
    // Steering moves the parent node, so its x is the one measured, not the ball's own.
    return std::abs(gameObject().parent()->transform().position().x - tile.position().x);
}

// Handlers call this after they have updated the state, so the trace shows the score, combo and
// boost that result from the landing. currentStep is still this landing's, since it changes only
// on the next descent. With nothing met, the tag and distance are null.
void Player_Handler::RecordLanding(const Landing& landing) const {
    Trace& trace = Engine::Current().trace();
    if (!trace.enabled()) {
        return;
    }
    const Transform* tile = landing.hit;
    Trace::Fields tag = tile != nullptr ? Trace::Fields(tile->gameObject().tag()) : nullptr;
    Trace::Fields distance = tile != nullptr ? Trace::Fields(Trace::Num(landing.offset)) : nullptr;
    trace.Record("landing", {{"tag", tag},
                             {"d", distance},
                             {"dotted", landing.dotted},
                             {"level", LevelFactor()},
                             {"currentStep", currentStep},
                             {"score", score},
                             {"perfectCounter", perfectCounter},
                             {"isBoost", isBoost},
                             {"boostCounter", boostCounter},
                             {"ballSpeed", Trace::Num(ballSpeed)}});
}

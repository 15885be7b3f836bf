#pragma once

#include "core/Landing.h"
#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>
#include <initializer_list>
#include <optional>
#include <vector>

class GameObject;

// The ball: its state, its hops and the landing rule. A hop is a chain of tweens whose
// completions start the next movement; the ball has no per-frame code of its own. It hops
// in its parent's frame and never moves sideways itself. A landing is resolved into one
// Landing and raised once; what the player sees, hears and feels of it is the listeners'.
class Player_Handler : public Cloneable<Player_Handler> {
public:
    using PlayerReset = Event<>;
    using PlayerColorChange = Event<Color>;
    using PlayerMoveUp = Event<>;
    using PlayerMoveDown = Event<>;

    static Player_Handler* instance;

    Player_Handler();

    EventSink<> OnPlayerReset() { return OnPlayerReset_.sink(); }
    EventSink<Color> OnColorChange() { return OnColorChange_.sink(); }
    // Raised right after the ascent tween starts.
    EventSink<> OnPlayerMoveUp() { return OnPlayerMoveUp_.sink(); }
    // Raised right after the descent tween starts, before currentStep moves on.
    EventSink<> OnPlayerMoveDown() { return OnPlayerMoveDown_.sink(); }
    // Raised by the descents once currentStep has moved on.
    EventSink<> OnStepChanged() { return OnStepChanged_.sink(); }
    // Raised once per landing, before it is traced; subscribe at a LandingStep.
    EventSink<const Landing&> OnLanding() { return OnLanding_.sink(); }
    // Raised by the fall after a miss as the ball starts falling, with the combo counter.
    EventSink<int> OnFall() { return OnFall_.sink(); }
    // Raised when the run is lost, on a spike once the landing is traced and as a fall
    // begins, with where the ball is and its colour.
    EventSink<glm::vec3, Color> OnLost() { return OnLost_.sink(); }
    // Raised with the ball's world position when it collects a diamond; subscribe at a
    // DiamondStep.
    EventSink<glm::vec3> OnDiamondCollected() { return OnDiamondCollected_.sink(); }

    // Rest height on the platform stood on or descended to.
    float yPos = 0.0f;
    // One more than the index of the platform stood on or descended to.
    int currentStep = 0;
    int score = 0;
    int perfectCounter = 0;
    bool isBoost = false;
    // True only inside the scoring step on which a boost ends.
    bool isBoostFinish = false;
    int boostCounter = 0;
    // Units per second along each straight segment of a hop.
    float ballSpeed = 9.0f;
    // Character models, indexed by character number.
    std::vector<GameObject*> characters;
    std::optional<RaycastHit> m_hit;
    float m_maxDist = 10.0f;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(BoxCollider& other) override;

    void InitializePlayer();
    void InitializePlayer_Continue();
    void AssignCharacter();
    void StartMovement();

    void MoveUp();
    void MoveDown();
    void MoveUp_High();
    void MoveDown_High();
    void HighJumpComplete();
    void DeepInColor();
    void DeepOutColor();
    void MoveDownStaright();

    void RaycastBelow();
    void RaycastDetected(Transform& other);
    // The scoring step: combo, boost and score. Returns how many times the level it added.
    int IncreaseScore(bool isPerfect, float colpos);
    void LevelFail();
    void DelayedGameOver();

private:
    using Step = void (Player_Handler::*)();
    using LandingSteps = std::initializer_list<Event<const Landing&>::Step>;

    // The step is a template argument so that the completion captures only the ball and
    // a hop allocates nothing.
    template <Step next> void Move(glm::vec3 delta, float speed, Ease ease);
    void Settle(const Transform& tile);
    void SetBallColour(Color colour);
    void CollectDiamond(GameObject& diamond);
    float LateralDistance(const Transform& tile) const;
    static int LevelFactor();
    Landing Meet(const Transform& hit, std::optional<Tile> tile) const;
    // Raises the landing with the ball where it is now and the ball's own steps among the
    // reactions, given in LandingStep order.
    void Land(Landing& landing, LandingSteps steps = {});
    void FallFrom(Landing& landing);
    void OnSpike(Transform& tile, Landing& landing);
    void OnCracked(Transform& tile, Landing& landing);
    void OnJumper(Transform& tile, Landing& landing);
    void OnBase(Transform& tile, Landing& landing);
    void OnColorChanger(Transform& tile, Landing& landing);
    void OnEnd(Transform& tile, Landing& landing);
    void Score(Landing& landing, bool isPerfect, float colpos);
    // Traces a landing once: after its own scoring, before a game over or level clear it
    // starts resets the run.
    void RecordLanding(const Landing& landing) const;

    PlayerReset OnPlayerReset_;
    PlayerColorChange OnColorChange_;
    PlayerMoveUp OnPlayerMoveUp_;
    PlayerMoveDown OnPlayerMoveDown_;
    Event<> OnStepChanged_;
    Event<const Landing&> OnLanding_;
    Event<int> OnFall_;
    Event<glm::vec3, Color> OnLost_;
    Event<glm::vec3> OnDiamondCollected_;
};

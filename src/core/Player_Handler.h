#pragma once

#include "platform/event/Event.h"
#include "platform/event/EventSink.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

class GameObject;

// The ball: its state, its hops and what each landing does. A hop is a chain of tweens
// whose completions start the next movement; the ball has no per-frame code of its own.
// It hops in its parent's frame and never moves sideways itself.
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

    // Template of the mark left on a landed tile.
    GameObject* SplashEffectObj = nullptr;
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
    void IncreaseScore(bool isPerfect, float colpos);
    void GenerateSplashEffect(Transform& parent, glm::vec3 pos, bool isPerfect);
    void LevelFail();
    void DelayedGameOver();

private:
    using Step = void (Player_Handler::*)();

    // The landing being resolved; tile is null for a miss.
    struct Landing {
        const Transform* tile;
        float d;
        bool dotted;
    };

    // The step is a template argument so that the completion captures only the ball and
    // a hop allocates nothing.
    template <Step next> void Move(glm::vec3 delta, float speed, Ease ease);
    void Settle(const Transform& tile);
    void SetBallColour(Color colour);
    void CollectDiamond(GameObject& diamond);
    float LateralDistance(const Transform& tile) const;
    glm::vec3 Below(float h) const;
    void ShowPoints(int factor) const;
    static int LevelFactor();
    void SplashOn(const Transform& tile, bool isPerfect);
    void OnSpike(Transform& tile, float d);
    void OnCracked(Transform& tile);
    void OnJumper(Transform& tile);
    void OnBase(Transform& tile, float d);
    void OnColorChanger(Transform& tile);
    void OnEnd(Transform& tile);
    // Traces the landing being resolved, once: after its own scoring, before a game over or
    // level clear it starts resets the run.
    void RecordLanding();

    std::optional<Landing> landing_;
    PlayerReset OnPlayerReset_;
    PlayerColorChange OnColorChange_;
    PlayerMoveUp OnPlayerMoveUp_;
    PlayerMoveDown OnPlayerMoveDown_;
};

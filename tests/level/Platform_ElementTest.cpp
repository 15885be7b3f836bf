/*
 * Pins down how platforms are generated, slid, aligned and cleaned up, using a real LevelScene. A
 * typical test sets the manager's level, clones a template through Fresh, calls one of the
 * Generate methods and then reads tags, materials, collider centres and child objects. Level
 * number and materials live on the shared manager, so they must be set before generating. Random
 * results are driven by fixed seeds, and several tests also assert the number of draws, which
 * makes an added or dropped draw a failure. Motion is observed by stepping the scene.
 */
#include "level/Platform_Element.h"

#include "core/Player_Handler.h"
#include "fx/LandingEffects.h"
#include "level/Platform_Manager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenPosition.h"
#include "support/LevelScene.h"
#include "support/RandomDraws.h"
#include "support/RowName.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// A spike tile's collider centre sits 0.05 higher than a safe tile's. The jumper test relies on
// this gap to recognise a pad that was put on a former spike.
const glm::vec3 kSpikeCentre{0.0f, -0.4f, 0.0f};
const glm::vec3 kSafeCentre{0.0f, -0.45f, 0.0f};

// Callers compare the shared pointers, so a tile has to use the very Material object the manager
// holds; an equal copy would fail.
const std::shared_ptr<Material>& MaterialOf(const GameObject& tile) {
    return tile.GetComponent<MeshRenderer>()->sharedMaterial();
}

glm::vec3 ColliderCentre(const GameObject& tile) {
    return tile.GetComponent<BoxCollider>()->center;
}

// Counts inactive tiles as well, so a caller that must leave out holes has to check activeSelf
// itself.
int CountTagged(const Platform_Element& element, const std::string& tag) {
    return static_cast<int>(std::count_if(element.childs.begin(), element.childs.end(),
                                          [&](const GameObject* t) { return t->CompareTag(tag); }));
}

int CountInactive(const Platform_Element& element) {
    return static_cast<int>(std::count_if(element.childs.begin(), element.childs.end(),
                                          [](const GameObject* t) { return !t->activeSelf(); }));
}

class Platform_ElementTest : public ::testing::Test {
protected:
    // Clones the given template, or the common platform when passed null, as a child of the
    // manager. The scene holds the clone, and earlier clones stay beside it until a test destroys
    // them. The template must carry a Platform_Element, since the component is dereferenced
    // unchecked.
    Platform_Element& Fresh(const GameObject* original = nullptr) {
        const GameObject& from = original != nullptr ? *original : *manager.platformTemplate;
        GameObject& platform = game.scene().Instantiate(from, &manager.gameObject());
        return *platform.GetComponent<Platform_Element>();
    }

    // Call this before generating: the level decides whether a spike may turn into an obstacle.
    void AtLevel(int level) { manager.levelNumber = level; }

    // Must be declared before manager, whose initialiser calls into it; members are initialised in
    // declaration order.
    LevelScene game;
    Platform_Manager& manager = game.manager();
};

class SpikeCount : public Platform_ElementTest, public ::testing::WithParamInterface<int> {};

TEST_P(SpikeCount, KindKHasKSpikesAndItsDotOnASafeTile) {
    const int kind = GetParam();
    // Level 3 is the last one without obstacles, so the spike count must match the kind exactly.
    AtLevel(3);
    std::set<int> perfectPlaces;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Platform_Element* element = nullptr;
        const int draws = DrawsMadeBy(seed, [&] {
            element = &Fresh();
            element->GenerateCommon(20, kind, false, false);
        });
        // Kind 3, for example, costs 3 + 1 + 1 = 5 draws. The obstacle draw is spent even at this
        // level, where it cannot succeed.
        EXPECT_EQ(draws, kind + 2) << "the spike picks, the perfect pick and the obstacle draw";
        EXPECT_EQ(element->type, kind);
        EXPECT_EQ(element->stepNo, 20);
        EXPECT_EQ(CountTagged(*element, "Spike"), kind);
        EXPECT_EQ(CountTagged(*element, "Base"), 5 - kind);
        perfectPlaces.insert(element->perfectPos);
        for (std::size_t k = 0; k < element->childs.size(); ++k) {
            const GameObject& tile = *element->childs[k];
            const bool spike = tile.CompareTag("Spike");
            EXPECT_EQ(MaterialOf(tile), spike ? manager.incorrectMat : manager.correctMat);
            EXPECT_EQ(ColliderCentre(tile), spike ? kSpikeCentre : kSafeCentre);
            const bool perfect = static_cast<int>(k) == element->perfectPos;
            // The dot is parented to its tile, so the perfect tile has exactly one child and the
            // others have none.
            ASSERT_EQ(tile.childCount(), perfect ? 1u : 0u);
            if (perfect) {
                EXPECT_FALSE(spike);
                EXPECT_EQ(tile.GetChild(0)->name(), "PerfectDot(Clone)");
                EXPECT_EQ(tile.GetChild(0)->transform().localPosition(),
                          glm::vec3(0.0f, 0.505f, 0.0f));
            }
        }
    }
    // With kind 4 a single tile is safe, so this also shows that the spikes leave every lane free
    // for some seed.
    EXPECT_EQ(perfectPlaces.size(), 5u) << "any tile can carry the dot";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpikeCount, ::testing::Values(1, 2, 3, 4), [](const auto& row) {
    const auto& p = row.param;
    return RowName("kind", p);
});

struct PositionsCase {
    int number;
    int length;
};

void PrintTo(const PositionsCase& r, std::ostream* out) {
    *out << RowName(r.number, "of", r.length);
}

class Positions : public Platform_ElementTest,
                  public ::testing::WithParamInterface<PositionsCase> {};

TEST_P(Positions, AreDistinctTilesInAscendingOrderAndThePerfectTileIsNoneOfThem) {
    const PositionsCase c = GetParam();
    // One element serves all seeds; each call to GetPositions overwrites perfectPos, which is read
    // straight afterwards.
    Platform_Element& element = Fresh();
    std::set<int> perfects;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Platform_Element::Lanes spikes;
        const int draws =
            DrawsMadeBy(seed, [&] { spikes = element.GetPositions(c.number, c.length); });
        // One draw for each spike and one for the perfect tile, so 4 of 5 costs 5 draws. A method
        // that redrew on a repeated lane would use a varying number and fail here.
        EXPECT_EQ(draws, c.number + 1);
        ASSERT_EQ(spikes.size(), static_cast<std::size_t>(c.number));
        // A set drops duplicates, so equal sizes mean that the lanes are distinct.
        EXPECT_EQ(std::set<int>(spikes.begin(), spikes.end()).size(), spikes.size());
        EXPECT_TRUE(std::is_sorted(spikes.begin(), spikes.end()));
        for (int s : spikes) {
            EXPECT_TRUE(s >= 0 && s < c.length) << s;
        }
        EXPECT_TRUE(element.perfectPos >= 0 && element.perfectPos < c.length);
        EXPECT_EQ(std::count(spikes.begin(), spikes.end(), element.perfectPos), 0);
        perfects.insert(element.perfectPos);
    }
    EXPECT_EQ(perfects.size(), static_cast<std::size_t>(c.length)) << "every tile can be perfect";
}

// Every case leaves at least one free tile for the dot: 4 of 5 leaves exactly one, while 0 of 5
// has no spikes and makes just the perfect draw.
INSTANTIATE_TEST_SUITE_P(Lanes, Positions,
                         ::testing::Values(PositionsCase{0, 5}, PositionsCase{1, 5},
                                           PositionsCase{4, 5}, PositionsCase{1, 2},
                                           PositionsCase{2, 3}, PositionsCase{3, 4}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ElementTest, TheOpeningPlatformHasOneOuterSpikeAndItsDotInTheMiddle) {
    // Obstacles are possible at this level on common platforms, so the untouched spike and the
    // lack of holes show that the opening platform does without them.
    AtLevel(50);
    std::set<int> spikes;
    std::set<int> dots;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Platform_Element* element = nullptr;
        const int draws = DrawsMadeBy(seed, [&] {
            element = &Fresh();
            element->GenerateInital(2, 401);
        });
        // One draw picks the outer spike, the other the dot; there is no obstacle draw.
        EXPECT_EQ(draws, 2);
        EXPECT_EQ(element->numbers, (std::vector<int>{0, 4}));
        ASSERT_EQ(CountTagged(*element, "Spike"), 1);
        EXPECT_EQ(CountTagged(*element, "Base"), 4);
        EXPECT_EQ(CountInactive(*element), 0);
        for (std::size_t k = 0; k < 5; ++k) {
            const GameObject& tile = *element->childs[k];
            if (tile.CompareTag("Spike")) {
                spikes.insert(static_cast<int>(k));
            }
            EXPECT_EQ(tile.childCount(), static_cast<int>(k) == element->perfectPos ? 1u : 0u);
        }
        dots.insert(element->perfectPos);
        EXPECT_EQ(element->gameObject().childCount(), 5u) << "no diamond";
    }
    EXPECT_EQ(spikes, (std::set<int>{0, 4}));
    // The dot keeps to the inner tiles, even though one of the outer two is safe as well.
    EXPECT_EQ(dots, (std::set<int>{1, 2, 3}));
}

TEST_F(Platform_ElementTest, AJumperPadNeverComesWithAnObstacle) {
    AtLevel(40);
    int onFormerSpike = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Random::InitState(seed);
        Platform_Element& element = Fresh();
        element.GenerateCommon(30, 3, false, true);
        ASSERT_EQ(CountTagged(element, "Jumper"), 1);
        EXPECT_EQ(CountTagged(element, "Cracked"), 0);
        EXPECT_EQ(CountInactive(element), 0);
        for (std::size_t k = 0; k < 5; ++k) {
            const GameObject& tile = *element.childs[k];
            if (!tile.CompareTag("Jumper")) {
                continue;
            }
            // The pad may replace a spike or a plain tile, but not the tile with the dot.
            EXPECT_NE(static_cast<int>(k), element.perfectPos);
            EXPECT_EQ(MaterialOf(tile), manager.correctMat);
            ASSERT_EQ(tile.childCount(), 1u);
            EXPECT_EQ(tile.GetChild(0)->name(), "JumpPad(Clone)");
            EXPECT_EQ(tile.GetChild(0)->transform().localPosition(), glm::vec3(0.0f, 0.605f, 0.0f));
            // A pad on a former spike gets the safe material and the Jumper tag but keeps the
            // spike's collider centre, which is the trace left to detect it by.
            const bool spikeHeight = ColliderCentre(tile) == kSpikeCentre;
            onFormerSpike += spikeHeight ? 1 : 0;
            // Kind 3 starts with three spikes: a pad on one of them leaves 2 tagged plus 1 found
            // by height, and a pad elsewhere leaves 3 plus 0.
            EXPECT_EQ(CountTagged(element, "Spike") + (spikeHeight ? 1 : 0), 3);
        }
    }
    EXPECT_GT(onFormerSpike, 0) << "a pad may sit on a former spike tile";
}

struct ObstacleCase {
    int level;
    bool obstacles;
};

void PrintTo(const ObstacleCase& r, std::ostream* out) {
    *out << RowName("level", r.level);
}

class Obstacles : public Platform_ElementTest,
                  public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, TurnOneSpikeIntoACrackedTileOrAHoleFromLevelFour) {
    const ObstacleCase c = GetParam();
    AtLevel(c.level);
    int cracked = 0;
    int holes = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        Platform_Element& element = Fresh();
        element.GenerateCommon(30, 2, false, false);
        const int crackedHere = CountTagged(element, "Cracked");
        const int holesHere = CountInactive(element);
        // Holes are inactive tiles counted on their own, so active spikes alone are counted here;
        // a hole that still had its Spike tag would otherwise count twice.
        const int spikesLeft = static_cast<int>(
            std::count_if(element.childs.begin(), element.childs.end(), [](const GameObject* t) {
                return t->activeSelf() && t->CompareTag("Spike");
            }));
        EXPECT_LE(crackedHere + holesHere, 1);
        // An obstacle takes the place of a spike and adds no danger: kind 2 gives either two
        // spikes, or one spike and one obstacle.
        EXPECT_EQ(spikesLeft + crackedHere + holesHere, 2);
        const GameObject& perfect = *element.childs[std::size_t(element.perfectPos)];
        // The perfect tile has to stay a safe landing place whatever obstacle was drawn.
        EXPECT_TRUE(perfect.activeSelf() && perfect.CompareTag("Base"));
        for (const GameObject* tile : element.childs) {
            if (tile->CompareTag("Cracked")) {
                EXPECT_EQ(MaterialOf(*tile), manager.Cracked1Mat);
            }
        }
        cracked += crackedHere;
        holes += holesHere;
    }
    // At the low levels not one of the 400 seeds may yield an obstacle; at the others both sorts
    // must turn up, with cracked tiles ahead.
    if (c.obstacles) {
        EXPECT_GT(holes, 0);
        EXPECT_GT(cracked, holes) << "two thirds of the obstacles are cracked tiles";
    } else {
        EXPECT_EQ(cracked + holes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, Obstacles,
                         ::testing::Values(ObstacleCase{1, false}, ObstacleCase{3, false},
                                           ObstacleCase{4, true}, ObstacleCase{200, true}),
                         ::testing::PrintToStringParamName());

class ObstacleDraw : public Platform_ElementTest, public ::testing::WithParamInterface<int> {};

TEST_P(ObstacleDraw, IsMadeAtEveryLevelAndSucceedsOnOneFromLevelFour) {
    const int level = GetParam();
    AtLevel(level);
    Platform_Element& element = Fresh();
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Random::InitState(seed);
        // Makes the same first draw that the method will make from this seed, so the expected
        // outcome is known before the call.
        const bool drewOne = Random::Range(0, 9) == 1;
        bool result = false;
        // The draw is made below level four too, so the level does not shift the random sequence
        // for whatever is drawn next.
        EXPECT_EQ(DrawsMadeBy(seed, [&] { result = element.CanGenerateObstacle(); }), 1);
        EXPECT_EQ(result, drewOne && level > 3) << "seed " << seed;
    }
}

// Levels 3 and 4 lie on either side of the threshold.
INSTANTIATE_TEST_SUITE_P(Levels, ObstacleDraw, ::testing::Values(1, 3, 4, 90), [](const auto& row) {
    const auto& p = row.param;
    return RowName("level", p);
});

TEST_F(Platform_ElementTest, ADiamondHangsOnThePlatformAboveThePerfectTile) {
    AtLevel(10);
    for (bool isdiamond : {true, false}) {
        Random::InitState(7);
        Platform_Element& element = Fresh();
        element.GenerateCommon(9, 1, isdiamond, false);
        GameObject& platform = element.gameObject();
        // The diamond is a child of the platform, not of the tile: five tiles, then the diamond as
        // the sixth child at index 5.
        ASSERT_EQ(platform.childCount(), isdiamond ? 6u : 5u);
        if (!isdiamond) {
            continue;
        }
        const GameObject& diamond = *platform.GetChild(5);
        EXPECT_EQ(diamond.name(), "Diamond(Clone)");
        EXPECT_TRUE(diamond.CompareTag("Diamond"));
        ASSERT_NE(diamond.GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(diamond.GetComponent<BoxCollider>()->isTrigger);
        const GameObject& perfect = *element.childs[std::size_t(element.perfectPos)];
        // Both positions are local to the platform, so they can be compared directly; the diamond
        // hangs 0.33 above the tile's origin.
        EXPECT_EQ(diamond.transform().localPosition(),
                  perfect.transform().localPosition() + glm::vec3(0.0f, 0.33f, 0.0f));
    }
}

TEST_F(Platform_ElementTest, EachTankSwapsTheRolesForWhatFollows) {
    // These are copies of the pointers, taken before any tank. The manager's own fields are
    // swapped by each tank and could not serve as a reference later.
    const auto block1 = manager.correctMat;
    const auto block2 = manager.incorrectMat;
    const auto cracked1 = manager.Cracked1Mat;
    const auto cracked2 = manager.Cracked2Mat;
    // Without obstacles at this level, a tile of the following platform is either safe or a spike,
    // which the material check below depends on.
    AtLevel(3);
    for (int tanks = 1; tanks <= 4; ++tanks) {
        Platform_Element& tank = Fresh(manager.ColorTankTemplate);
        tank.GenerateColorChanger(10 + tanks, 600);
        // Swaps add up: after tank 1 the safe material is block2, after tank 2 it is block1 again.
        // An odd count therefore means swapped roles.
        const bool odd = tanks % 2 == 1;
        EXPECT_EQ(manager.correctMat, odd ? block2 : block1);
        EXPECT_EQ(manager.incorrectMat, odd ? block1 : block2);
        EXPECT_EQ(manager.Cracked1Mat, odd ? cracked2 : cracked1);
        EXPECT_EQ(manager.Cracked2Mat, odd ? cracked1 : cracked2);
        EXPECT_EQ(CountTagged(tank, "ColorChanger"), 5);
        for (const GameObject* tile : tank.childs) {
            // The tank's own tiles already wear the safe material as it is after the swap.
            EXPECT_EQ(MaterialOf(*tile), manager.correctMat);
        }
        Random::InitState(static_cast<std::uint32_t>(tanks));
        Platform_Element& next = Fresh();
        next.GenerateCommon(11 + tanks, 2, false, false);
        for (const GameObject* tile : next.childs) {
            const auto& safe = odd ? block2 : block1;
            const auto& spike = odd ? block1 : block2;
            EXPECT_EQ(MaterialOf(*tile), tile->CompareTag("Spike") ? spike : safe);
        }
    }
}

struct EndsCase {
    int kind;
    bool endMaterial;
};

void PrintTo(const EndsCase& r, std::ostream* out) {
    *out << (r.kind == 501 ? "start" : "end");
}

class Ends : public Platform_ElementTest, public ::testing::WithParamInterface<EndsCase> {};

TEST_P(Ends, AreAllEndTilesWithTheirCollidersAsOnTheTemplate) {
    const EndsCase c = GetParam();
    Platform_Element& element = Fresh();
    const int draws = DrawsMadeBy(3, [&] {
        if (c.kind == 501) {
            element.GenerateStart(0, c.kind);
        } else {
            element.GenerateEnd(40, c.kind);
        }
    });
    // Start and end platforms are fixed, so generating them must leave the random sequence
    // untouched.
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(element.type, c.kind);
    EXPECT_EQ(CountTagged(element, "End"), 5);
    for (const GameObject* tile : element.childs) {
        EXPECT_EQ(MaterialOf(*tile), c.endMaterial ? manager.endMat : manager.correctMat);
        // The End tag brings no change of height: the colliders stay at the centre of a safe tile.
        EXPECT_EQ(ColliderCentre(*tile), kSafeCentre);
        EXPECT_EQ(tile->childCount(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Ends, ::testing::Values(EndsCase{501, false}, EndsCase{502, true}),
                         ::testing::PrintToStringParamName());
// A tenth-step value drawn as k * 0.1 (+ a fixed offset) lies within rounding of one.
bool OnTenths(float value) {
    // Scaling first makes the tolerance a fraction of a step: 1.3 scales to about 13 and passes,
    // 1.25 scales to 12.5 and fails.
    return std::abs(value * 10.0f - std::round(value * 10.0f)) < 1e-3f;
}

struct MovingCase {
    int kind;
    int tiles;
};

void PrintTo(const MovingCase& r, std::ostream* out) {
    *out << RowName("kind", r.kind);
}

class Moving : public Platform_ElementTest, public ::testing::WithParamInterface<MovingCase> {
protected:
    // Kinds 5, 6 and 7 map to the templates with two, three and four tiles; a kind other than 5 or
    // 6 falls through to the last.
    GameObject* Template(int kind) const {
        return kind == 5 ? manager.MoveablePlatform1
                         : (kind == 6 ? manager.MoveablePlatform2 : manager.MoveablePlatform3);
    }
};

TEST_P(Moving, SlidesWithinTheLaneFromARandomPhase) {
    const MovingCase c = GetParam();
    AtLevel(60);
    // The free room in a lane five tiles wide: two tiles can slide by 3, four tiles by 1.
    const float lane = static_cast<float>(5 - c.tiles);
    std::set<int> spikeCounts;
    std::set<int> phases;
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        Platform_Element* element = nullptr;
        const int draws = DrawsMadeBy(seed, [&] {
            element = &Fresh(Template(c.kind));
            // Placed before generating, because the slide takes its y and z from where the
            // platform stands at that moment.
            element->transform().SetLocalPosition({0.0f, 12.5f, 60.0f});
            element->GenerateMoveable1(26, c.kind, false, false);
        });
        ASSERT_EQ(element->childs.size(), static_cast<std::size_t>(c.tiles));
        const int spikes = CountTagged(*element, "Spike");
        // The spike count is itself drawn, so the total varies: two spikes cost 1 + 3 + 2 = 6
        // draws. No obstacle draw is included, although level 60 would allow obstacles.
        EXPECT_EQ(draws, 1 + (spikes + 1) + 2) << "count, positions, phase and duration";
        EXPECT_EQ(CountTagged(*element, "Base"), c.tiles - spikes);
        EXPECT_EQ(element->childs[std::size_t(element->perfectPos)]->childCount(), 1u);
        spikeCounts.insert(spikes);
        const TweenPosition& slide = *element->gameObject().GetComponent<TweenPosition>();
        EXPECT_TRUE(slide.enabled());
        EXPECT_EQ(slide.style, TweenStyle::PingPong);
        EXPECT_EQ(slide.from, glm::vec3(0.0f, 12.5f, 60.0f));
        EXPECT_EQ(slide.to, glm::vec3(lane, 12.5f, 60.0f));
        const float phase = slide.tweenFactor();
        EXPECT_TRUE(OnTenths(phase) && phase >= 0.0f && phase <= 0.9f + 1e-6f) << phase;
        phases.insert(static_cast<int>(std::round(phase * 10.0f)));
        EXPECT_TRUE(OnTenths(slide.duration)) << slide.duration;
        // The wider the slide, the longer it takes: a lane of 3 gives 2.1 to 3.0 seconds, a lane
        // of 1 gives 1.5 to 2.4.
        EXPECT_GE(slide.duration, 1.2f + 0.3f * lane - 1e-4f);
        EXPECT_LE(slide.duration, 2.1f + 0.3f * lane + 1e-4f);
        // No step has run yet, so generating must place the platform itself: phase 0.4 on a lane
        // of 3 means x = 1.2 at once.
        EXPECT_NEAR(element->transform().localPosition().x, lane * phase, 1e-5f)
            << "shown at its phase at once";
    }
    // Expects every count from one spike up to one fewer than the tiles, so a safe tile is left; a
    // two-tile platform has just the count 1.
    std::set<int> allCounts;
    for (int k = 1; k < c.tiles; ++k) {
        allCounts.insert(k);
    }
    EXPECT_EQ(spikeCounts, allCounts);
    EXPECT_EQ(phases.size(), 10u);
}

INSTANTIATE_TEST_SUITE_P(Templates, Moving,
                         ::testing::Values(MovingCase{5, 2}, MovingCase{6, 3}, MovingCase{7, 4}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ElementTest, ATwoTilePlatformSlidesBetweenZeroAndThreeInItsDuration) {
    AtLevel(60);
    Random::InitState(11);
    Platform_Element& element = Fresh(manager.MoveablePlatform1);
    element.GenerateMoveable1(26, 5, false, false);
    const TweenPosition& slide = *element.gameObject().GetComponent<TweenPosition>();
    EXPECT_GE(slide.duration, 2.1f - 1e-4f);
    EXPECT_LE(slide.duration, 3.0f + 1e-4f);
    // A round trip takes twice the duration, at 60 steps a second, plus two spare frames: 2.5
    // seconds gives 302. The starting phase is random, so a single one-way trip might miss an end.
    const int frames = static_cast<int>(std::ceil(2.0f * slide.duration * 60.0f)) + 2;
    // Both start outside the range of the slide, so the first frame replaces them.
    float lowest = 10.0f;
    float highest = -10.0f;
    for (int i = 0; i < frames; ++i) {
        game.Step();
        const float x = element.transform().localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 3.0f);
    // Frames sample the slide and may skip its exact end. Three units in 2.1 seconds is about
    // 0.024 a frame, well inside the margin of 0.05.
    EXPECT_LT(lowest, 0.05f) << "reaches the left end within a round trip";
    EXPECT_GT(highest, 2.95f) << "reaches the right end within a round trip";
}

TEST_F(Platform_ElementTest, AJumperRidesOnAMovingPlatformWithoutObstacles) {
    AtLevel(60);
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Random::InitState(seed);
        Platform_Element& element = Fresh(manager.MoveablePlatform3);
        element.GenerateMoveable1(26, 7, true, true);
        EXPECT_EQ(CountTagged(element, "Jumper"), 1);
        EXPECT_EQ(CountTagged(element, "Cracked") + CountInactive(element), 0);
        // The pad is a child of its tile and so does not add to the platform's own children.
        EXPECT_EQ(element.gameObject().childCount(), 5u) << "four tiles and the diamond";
    }
}

struct StopCase {
    int kind;
    bool moving;
};

void PrintTo(const StopCase& r, std::ostream* out) {
    *out << RowName("kind", r.kind);
}

class Stop : public Platform_ElementTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(Stop, HaltsAMovingPlatformWhereItIsAndLeavesOthersAlone) {
    const StopCase c = GetParam();
    AtLevel(60);
    Random::InitState(5);
    Platform_Element& element =
        Fresh(c.moving ? manager.MoveablePlatform2 : manager.platformTemplate);
    if (c.moving) {
        element.GenerateMoveable1(30, c.kind, false, false);
    } else {
        element.GenerateCommon(30, c.kind, false, false);
    }
    // Lets a moving platform get under way, so that the halt happens in the middle of a slide.
    game.Step(10);
    const glm::vec3 before = element.transform().localPosition();
    std::vector<std::string> tags;
    for (const GameObject* tile : element.childs) {
        tags.push_back(tile->tag());
    }
    element.StopMoveableObj();
    game.Step(30);
    // No step runs between reading the position and stopping, so the exact match after 30 more
    // frames rules out both drift and a jump to an end. Common platforms must not be disturbed by
    // the call.
    EXPECT_EQ(element.transform().localPosition(), before);
    for (std::size_t k = 0; k < element.childs.size(); ++k) {
        EXPECT_EQ(element.childs[k]->tag(), tags[k]);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Stop,
                         ::testing::Values(StopCase{6, true}, StopCase{2, false},
                                           StopCase{3, false}),
                         ::testing::PrintToStringParamName());

// Looks at direct children alone, so it finds diamonds and splash marks on a platform but not a
// dot or pad on one of its tiles.
int ClonesNamed(const GameObject& node, const std::string& name) {
    int found = 0;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        found += node.GetChild(i)->name() == name + "(Clone)" ? 1 : 0;
    }
    return found;
}

// Gives the world x, the space in which alignment targets are stated. Using at() turns an invalid
// perfectPos, even a negative one, into an exception instead of a stray read.
float PerfectTileX(const Platform_Element& element) {
    return element.childs.at(static_cast<std::size_t>(element.perfectPos))
        ->transform()
        .position()
        .x;
}

struct AlignCase {
    int kind;
    float center;
    bool moves;
};

void PrintTo(const AlignCase& r, std::ostream* out) {
    *out << RowName("kind", r.kind, "to", r.center);
}

class Align : public Platform_ElementTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(Align, SlidesThePerfectTileToTheCentreUnlessTheKindNeverMoves) {
    const AlignCase c = GetParam();
    AtLevel(60);
    Random::InitState(11);
    const bool moving = c.kind >= 5 && c.kind <= 7;
    Platform_Element& element =
        Fresh(moving ? manager.MoveablePlatform1 : manager.platformTemplate);
    if (moving) {
        element.GenerateMoveable1(30, c.kind, false, false);
    } else if (c.kind <= 4) {
        element.GenerateCommon(30, c.kind, false, false);
    } else {
        // These kinds get nothing but their type, with no tiles generated, so the type alone must
        // make the alignment hold still. The perfect tile is not consulted for them below.
        element.type = c.kind;
    }
    game.Step(5);
    const glm::vec3 before = element.transform().localPosition();

    // The target is for the perfect tile, so the platform moves by the difference: a tile at 1
    // sent to -2 shifts the platform by -3.
    element.SetForPerfect(c.center);
    game.Step(60);

    if (c.moves) {
        EXPECT_FLOAT_EQ(PerfectTileX(element), c.center);
    } else {
        EXPECT_EQ(element.transform().localPosition(), before);
    }
    EXPECT_EQ(element.transform().localPosition().y, before.y);
    EXPECT_EQ(element.transform().localPosition().z, before.z);
    if (moving) {
        // A slide left enabled would carry the perfect tile away from the centre again.
        EXPECT_FALSE(element.gameObject().GetComponent<TweenPosition>()->enabled())
            << "stops for good";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Align,
                         ::testing::Values(AlignCase{1, 1.0f, true}, AlignCase{2, -2.0f, true},
                                           AlignCase{3, 0.35f, true}, AlignCase{5, 0.0f, true},
                                           AlignCase{7, 1.5f, true}, AlignCase{501, 2.0f, false},
                                           AlignCase{502, -1.0f, false},
                                           AlignCase{600, 1.0f, false}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ElementTest, AnAlignmentToWhereThePlatformIsMakesNoMove) {
    Random::InitState(3);
    Platform_Element& element = Fresh();
    element.GenerateCommon(30, 2, false, false);
    const glm::vec3 before = element.transform().localPosition();

    element.SetForPerfect(PerfectTileX(element));
    // Checking frame by frame also catches a platform that moves off and comes back, which a
    // single look at the end would miss.
    for (int frame = 0; frame < 20; ++frame) {
        game.Step();
        EXPECT_EQ(element.transform().localPosition(), before) << "frame " << frame;
    }
}

TEST_F(Platform_ElementTest, RemovingTheDotLeavesTheDiamond) {
    Random::InitState(8);
    Platform_Element& element = Fresh();
    element.GenerateCommon(30, 2, true, false);
    GameObject& perfect = *element.childs.at(static_cast<std::size_t>(element.perfectPos));
    // Confirms the dot is there first; otherwise the zero below would prove nothing.
    ASSERT_EQ(perfect.childCount(), 1u);

    element.RemovePerfectDot();
    // Gives the removal a frame to take effect before the children are counted.
    game.Step();

    EXPECT_EQ(perfect.childCount(), 0u);
    EXPECT_EQ(ClonesNamed(element.gameObject(), "Diamond"), 1);
}

TEST_F(Platform_ElementTest, AContinueClearsDotDiamondAndPadButKeepsSpikesAndMarks) {
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        Random::InitState(seed);
        Platform_Element& element = Fresh();
        // Asks for both diamond and pad, so every kind of object to be cleared is present along
        // with the dot.
        element.GenerateCommon(30, 2, true, true);
        std::vector<std::string> tags;
        for (const GameObject* tile : element.childs) {
            tags.push_back(tile->tag());
        }
        // Adds a splash mark next to the diamond. Both are children of the platform, so the
        // cleanup has to tell them apart and cannot simply drop whatever is not a tile.
        game.scene().Instantiate(*game.scene().FindObjectOfType<LandingEffects>()->SplashEffectObj,
                                 &element.gameObject());

        // Aligns as well as clears: the perfect tile must end up at x = 0.
        element.SetForInitialContinue(0.0f);
        game.Step(30);

        EXPECT_FLOAT_EQ(PerfectTileX(element), 0.0f) << "seed " << seed;
        EXPECT_EQ(ClonesNamed(element.gameObject(), "Diamond"), 0) << "seed " << seed;
        EXPECT_EQ(ClonesNamed(element.gameObject(), "SplashEffectObj"), 1) << "seed " << seed;
        for (std::size_t k = 0; k < element.childs.size(); ++k) {
            const GameObject& tile = *element.childs[k];
            EXPECT_EQ(tile.childCount(), 0u) << "seed " << seed << " tile " << k;
            // A pad's tile turns into a plain safe one even where a spike stood before, while the
            // remaining tags must match those recorded before the call.
            EXPECT_EQ(tile.tag(), tags[k] == "Jumper" ? "Base" : tags[k])
                << "seed " << seed << " tile " << k;
        }
        // Removes the platform before the next seed, so that clones do not pile up in the scene.
        game.scene().Destroy(element.gameObject());
    }
}
} // namespace

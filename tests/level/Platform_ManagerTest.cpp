/*
 * Checks how Platform_Manager turns a level number into a track, and how it later rearranges
 * platforms for boosts, high jumps and continues. The first tests call its generators one at a
 * time, with fixed seeds or chosen inputs, and compare results, ranges and the number of random
 * draws. TrackChecker then walks the finished tracks of levels 1 to 500, comparing each platform
 * with the lists that planned it. The last suites search for a level with a suitable layout, call
 * one of the SetPlatformsFor methods, run frames and compare positions, dots and tags. In the
 * shared scene, Generate lays out a track and Step advances frames, which removes the previous
 * track and lets movements finish.
 */
#include "level/Platform_Manager.h"

#include "core/Game_Manager.h"
#include "fx/ColorThemeManager.h"
#include "level/Platform_Element.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/tween/TweenPosition.h"
#include "support/LevelScene.h"
#include "support/RandomDraws.h"
#include "support/RowName.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The tile must have a MeshRenderer with a shared material, because both are dereferenced without
// a check. Returning the colour instead of the material lets two tiles compare equal even when
// their material objects differ.
Color ColourOf(const GameObject& tile) {
    return tile.GetComponent<MeshRenderer>()->sharedMaterial()->color();
}

// Looks at direct children only and needs the full name to match: asking for "PerfectDot" counts a
// child called "PerfectDot(Clone)", but not one nested deeper.
int CopiesNamed(const GameObject& node, const std::string& name) {
    int found = 0;
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        found += node.GetChild(i)->name() == name + "(Clone)" ? 1 : 0;
    }
    return found;
}

// What a player meets on a track, independent of which material object carries a colour.
std::string Snapshot(const Platform_Manager& manager) {
    // The stream writes floats with its default six significant digits, so smaller differences
    // between two tracks do not show. The three lists are written as well as the platforms,
    // because a position beyond the last platform leaves no trace on the track itself.
    std::ostringstream out;
    out << manager.totalStepCount << '|';
    for (int v : manager.TankList) {
        out << v << ',';
    }
    out << '|';
    for (int v : manager.JumperList) {
        out << v << ',';
    }
    out << '|';
    for (int v : manager.DiamondList) {
        out << v << ',';
    }
    for (const GameObject* platform : manager.PlatformList) {
        const auto& element = *platform->GetComponent<Platform_Element>();
        const glm::vec3 p = platform->transform().localPosition();
        out << "\n"
            << element.type << '@' << p.x << ',' << p.y << ',' << p.z << " perfect "
            << element.perfectPos << " children " << platform->childCount();
        for (const GameObject* tile : element.childs) {
            const Color c = ColourOf(*tile);
            out << " [" << tile->tag() << ' ' << tile->activeSelf() << ' ' << c.r << ',' << c.g
                << ',' << c.b << ' ' << tile->childCount() << ']';
        }
    }
    return out.str();
}

class Platform_ManagerTest : public ::testing::Test {
protected:
    // Must stay declared before manager: members are initialised in declaration order, and the
    // reference below is obtained from this scene.
    LevelScene game;
    Platform_Manager& manager = game.manager();
};

// Both bounds are inclusive. Equal bounds pin the length exactly, as for level 2 with 2 + 40 = 42
// steps.
struct CountCase {
    int level;
    int minCount;
    int maxCount;
};

// PrintToStringParamName turns this text into the test's name, so two rows must not print alike,
// and GoogleTest accepts only letters, digits and underscores there. The same holds for the other
// PrintTo overloads used this way.
void PrintTo(const CountCase& r, std::ostream* out) {
    *out << RowName("level", r.level);
}

class StepCount : public Platform_ManagerTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(StepCount, FollowsTheLevelUpTo35AndIsDrawnFrom36On) {
    const CountCase c = GetParam();
    game.Generate(c.level);
    const int first = manager.totalStepCount;
    EXPECT_GE(first, c.minCount);
    EXPECT_LE(first, c.maxCount);
    // From level 36 on the length is a random draw, so laying out the level a second time has to
    // repeat that draw and not just land in the same range.
    game.Step();
    game.Generate(c.level);
    EXPECT_EQ(manager.totalStepCount, first) << "the same level must draw the same length";
}

// Levels 35 and 36 sit on either side of the switch from level + 40 to a drawn length. The two
// largest rows probe the top of int: INT_MAX - 40 plus 40 still fits, while INT_MAX plus 40 would
// overflow if the sum were formed before the level is compared.
INSTANTIATE_TEST_SUITE_P(Levels, StepCount,
                         ::testing::Values(CountCase{1, 41, 41}, CountCase{2, 42, 42},
                                           CountCase{35, 75, 75}, CountCase{36, 80, 110},
                                           CountCase{37, 80, 110}, CountCase{500, 80, 110},
                                           CountCase{INT_MAX - 40, 80, 110},
                                           CountCase{INT_MAX, 80, 110}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ManagerTest, LevelOneEndsOnStepThirtyNineAfterThreeTanks) {
    game.Generate(1);
    EXPECT_EQ(manager.totalStepCount, 41);
    ASSERT_EQ(manager.TankList.size(), 3u);
    EXPECT_LE(manager.JumperList.size(), 1u);
    // Step 39 is count - 2. A tank there adds one entry, giving indices 0 to 40 with the end
    // platform on 40; otherwise the end platform itself takes index 39 and the list has 40
    // entries.
    const bool tankOn39 = Contains(manager.TankList, 39);
    ASSERT_EQ(manager.LevelDifficulty.size(), tankOn39 ? 41u : 40u);
    EXPECT_EQ(manager.LevelDifficulty.back(), 502);
    EXPECT_EQ(manager.PlatformList.size(), manager.LevelDifficulty.size());
    // Steps 0 to 5 are the fixed opening and the end comes no earlier than step 39, so 6 to 38 are
    // scheduled steps in both cases. Kinds 5 to 7 cannot occur, because their weights are zero on
    // level 1.
    for (int i = 6; i <= 38; ++i) {
        const int kind = manager.LevelDifficulty[static_cast<std::size_t>(i)];
        if (Contains(manager.TankList, i)) {
            EXPECT_EQ(kind, 600) << "step " << i;
        } else {
            EXPECT_TRUE(kind >= 1 && kind <= 3) << "step " << i << " kind " << kind;
        }
    }
}

struct BandCase {
    int band;
    int level;
    std::vector<float> weights;
};

void PrintTo(const BandCase& r, std::ostream* out) {
    *out << RowName("band", r.band, "level", r.level);
}

class Bands : public Platform_ManagerTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(Bands, GiveTheWeightsOfKindsOneToSeven) {
    const BandCase c = GetParam();
    manager.levelNumber = c.level;
    // The value 9 marks entries that SetDifficulty leaves alone, since no band assigns it. Without
    // this fill, an untouched weight could pass for one that was set.
    manager.number_probability = {9, 9, 9, 9, 9, 9, 9};
    manager.SetDifficulty(c.band);
    EXPECT_EQ(manager.number_probability, c.weights);
}

// Band 3 with levels 4 and 3 shows the limit: the last three weights are 0.05 on level 4 and zero
// on level 3. Band 4 changes nothing on level 10, while band 0 on level 2 keeps the first four
// weights and still clears the last three, so the clearing does not depend on the band.
INSTANTIATE_TEST_SUITE_P(
    Schedule, Bands,
    ::testing::Values(BandCase{1, 10, {0.1f, 0.45f, 0.45f, 0, 0, 0, 0}},
                      BandCase{2, 10, {0.08f, 0.42f, 0.4f, 0, 0.033f, 0.033f, 0.033f}},
                      BandCase{3, 4, {0.05f, 0.35f, 0.45f, 0, 0.05f, 0.05f, 0.05f}},
                      BandCase{3, 3, {0.05f, 0.35f, 0.45f, 0, 0, 0, 0}},
                      BandCase{2, 1, {0.08f, 0.42f, 0.4f, 0, 0, 0, 0}},
                      BandCase{4, 10, {9, 9, 9, 9, 9, 9, 9}},
                      BandCase{0, 2, {9, 9, 9, 9, 0, 0, 0}}),
    ::testing::PrintToStringParamName());

struct ChooseCase {
    std::vector<float> probs;
    std::vector<int> possible;
};

void PrintTo(const ChooseCase& r, std::ostream* out) {
    *out << RowName(r.probs);
}

class Choosing : public Platform_ManagerTest, public ::testing::WithParamInterface<ChooseCase> {};

TEST_P(Choosing, PicksOnlyIndicesWithWeightOrTheLastWhenNoneHasAny) {
    const ChooseCase c = GetParam();
    // The map keeps its keys in ascending order, so picked comes out sorted and possible has to be
    // listed in ascending order too. 400 seeds give each index with weight many chances to appear.
    std::map<int, int> seen;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        ++seen[manager.Choose(c.probs)];
    }
    std::vector<int> picked;
    for (const auto& [index, times] : seen) {
        picked.push_back(index);
    }
    EXPECT_EQ(picked, c.possible);
}

// The row of four zeros covers the fallback: no index has any weight, so the last one, 3, is
// returned for each seed.
INSTANTIATE_TEST_SUITE_P(Weights, Choosing,
                         ::testing::Values(ChooseCase{{0, 1, 0}, {1}},
                                           ChooseCase{{0.5f, 0, 0.5f}, {0, 2}},
                                           ChooseCase{{0, 0, 0, 0}, {3}},
                                           ChooseCase{{0.1f, 0.45f, 0.45f, 0, 0, 0, 0}, {0, 1, 2}}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ManagerTest, ChooseFollowsTheWeights) {
    std::vector<int> counts(3, 0);
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        Random::InitState(seed);
        ++counts[static_cast<std::size_t>(manager.Choose({0.1f, 0.3f, 0.6f}))];
    }
    // The expected counts are 3000 times the weights: 300, 900 and 1800. Each margin is more than
    // three standard deviations wide; for the first one, sqrt(3000 * 0.1 * 0.9) is about 16
    // against a margin of 60.
    EXPECT_NEAR(counts[0], 300, 60);
    EXPECT_NEAR(counts[1], 900, 90);
    EXPECT_NEAR(counts[2], 1800, 100);
}

TEST_F(Platform_ManagerTest, TanksStartOnNineToFifteenAndFollowFourToThirteenApart) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::vector<int> tanks;
        const int draws = DrawsMadeBy(seed, [&] { tanks = manager.GetTankPositions(0, 6); });
        ASSERT_EQ(tanks.size(), 6u);
        // Two draws for each of the six tanks. The number is pinned because an additional or
        // missing draw would shift the values that later steps take from the same seeded sequence.
        EXPECT_EQ(draws, 12);
        EXPECT_GE(tanks[0], 9);
        EXPECT_LE(tanks[0], 15);
        for (std::size_t i = 1; i < tanks.size(); ++i) {
            EXPECT_GE(tanks[i] - tanks[i - 1], 4);
            EXPECT_LE(tanks[i] - tanks[i - 1], 13);
        }
    }
}

// candidates is how many jumpers are proposed before trimming, and kept is how many remain. The
// first can only be observed through the number of draws, since the method returns just the
// trimmed list.
struct JumperCase {
    std::vector<int> tanks;
    int totalLength;
    int number;
    std::size_t candidates;
    std::size_t kept;
};

void PrintTo(const JumperCase& r, std::ostream* out) {
    *out << RowName(r.number, "in", r.totalLength, "after", r.tanks);
}

class Jumpers : public Platform_ManagerTest, public ::testing::WithParamInterface<JumperCase> {};

TEST_P(Jumpers, FollowTanksBeforeLongStretchesAndAreTrimmedToTheirNumber) {
    const JumperCase c = GetParam();
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        std::vector<int> jumpers;
        const int draws = DrawsMadeBy(
            seed, [&] { jumpers = manager.GetJumperPositions(c.number, c.totalLength, c.tanks); });
        EXPECT_EQ(jumpers.size(), c.kept);
        // One draw places each candidate and one more picks each candidate to remove. In the first
        // row four candidates are cut to one, which takes 4 + (4 - 1) = 7 draws.
        EXPECT_EQ(static_cast<std::size_t>(draws), c.candidates + (c.candidates - c.kept));
        for (int jumper : jumpers) {
            const bool afterATank = std::any_of(c.tanks.begin(), c.tanks.end(), [&](int t) {
                return jumper - t >= 1 && jumper - t <= 3;
            });
            EXPECT_TRUE(afterATank) << jumper;
        }
    }
}

// A stretch runs from one tank to the next, or from the last tank to the track length. Tanks 10,
// 14, 33 with length 41 have stretches of 4, 19 and 8, and only the 19 gives a candidate. With 10,
// 14, 18 and length 27 the longest is 9, which gives none, whereas the stretches of 10 in the
// first row do count.
INSTANTIATE_TEST_SUITE_P(Stretches, Jumpers,
                         ::testing::Values(JumperCase{{10, 20, 30, 40}, 55, 1, 4, 1},
                                           JumperCase{{10, 14, 18}, 41, 1, 1, 1},
                                           JumperCase{{10, 14, 33}, 41, 1, 1, 1},
                                           JumperCase{{10, 14, 18}, 27, 1, 0, 0},
                                           JumperCase{{10, 20, 30, 40, 50, 60}, 90, 3, 6, 3},
                                           JumperCase{{12, 30}, 60, 2, 2, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ManagerTest, DiamondsStartOnSevenToElevenAndFollowFourToTenApart) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        std::vector<int> coins;
        const int draws = DrawsMadeBy(seed, [&] { coins = manager.GetCoinPositions(60); });
        ASSERT_FALSE(coins.empty());
        // As with the tanks, each position costs two draws, including a last one that lies beyond
        // the track.
        EXPECT_EQ(draws, 2 * static_cast<int>(coins.size()));
        EXPECT_GE(coins[0], 7);
        EXPECT_LE(coins[0], 11);
        for (std::size_t i = 1; i < coins.size(); ++i) {
            EXPECT_GE(coins[i] - coins[i - 1], 4);
            EXPECT_LE(coins[i] - coins[i - 1], 10);
            EXPECT_LT(coins[i - 1], 60) << "only the last diamond may lie beyond the track";
        }
    }
}

struct TankEndCase {
    int tankFrom;
    bool fillsPosition;
};

void PrintTo(const TankEndCase& r, std::ostream* out) {
    *out << RowName("count_minus", r.tankFrom);
}

class TankNearTheEnd : public Platform_ManagerTest,
                       public ::testing::WithParamInterface<TankEndCase> {
protected:
    // The first level whose tanks include count - back but not the positions after it.
    int FindLevel(int back) {
        for (int level = 1; level <= 10000; ++level) {
            // Only the schedule is computed here, which is enough to fill TankList and
            // totalStepCount. The caller has to generate the returned level before it looks at a
            // laid-out track.
            manager.levelNumber = level;
            manager.SetDifficultyList();
            const int count = manager.totalStepCount;
            bool later = false;
            for (int b = 1; b < back; ++b) {
                later = later || Contains(manager.TankList, count - b);
            }
            if (Contains(manager.TankList, count - back) && !later) {
                return level;
            }
        }
        // Levels start at 1, so 0 can stand for "none found", and the test asserts on it before
        // going on.
        return 0;
    }
};

TEST_P(TankNearTheEnd, FillsTheEmptyPositionButNeverTheEnd) {
    const TankEndCase c = GetParam();
    const int level = FindLevel(c.tankFrom);
    ASSERT_NE(level, 0) << "no level has a tank on count - " << c.tankFrom;
    game.Generate(level);
    const int count = manager.totalStepCount;
    const auto& kinds = manager.LevelDifficulty;
    // With a count of 50, a tank on 48 gives 50 entries: 600 at index 48 and 502 at 49. A tank on
    // 49 gives 49 entries with 502 at 48, so that tank never reaches the track.
    ASSERT_EQ(kinds.size(), static_cast<std::size_t>(c.fillsPosition ? count : count - 1));
    EXPECT_EQ(kinds.back(), 502);
    if (c.fillsPosition) {
        EXPECT_EQ(kinds[kinds.size() - 2], 600);
    }
    // TankList may hold positions that are not on the track, so only tanks up to count - 2 are
    // expected to appear as kind 600.
    const auto onTrack = std::count_if(manager.TankList.begin(), manager.TankList.end(),
                                       [count](int t) { return t <= count - 2; });
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), 600), onTrack);
}

INSTANTIATE_TEST_SUITE_P(Positions, TankNearTheEnd,
                         ::testing::Values(TankEndCase{2, true}, TankEndCase{1, false}),
                         ::testing::PrintToStringParamName());

TEST_F(Platform_ManagerTest, ALevelIsTheSameEveryTimeItIsPlayed) {
    game.Generate(57);
    const std::string first = Snapshot(manager);
    game.Step();
    game.Generate(8);
    game.Step();
    game.Generate(57);
    EXPECT_EQ(Snapshot(manager), first);
}

// The level start hands the track the saved level as SavedLevel reads it.
TEST_F(Platform_ManagerTest, ASavedLevelBelowOnePlaysLevelOnesTrack) {
    // The reference track goes through StartGame as well, so both sides of the comparison read the
    // level from the saved value and differ in nothing else.
    PlayerPrefs::SetInt("CurrentLevelNumber", 1);
    Game_Manager::instance->StartGame();
    const std::string levelOne = Snapshot(manager);
    for (int stored : {0, -5, INT_MIN}) {
        game.Step();
        PlayerPrefs::SetInt("CurrentLevelNumber", stored);
        Game_Manager::instance->StartGame();
        EXPECT_EQ(manager.levelNumber, 1) << stored;
        EXPECT_EQ(Snapshot(manager), levelOne) << stored;
    }
}

TEST_F(Platform_ManagerTest, EveryLevelStartsWithSafeTilesInTheFirstColour) {
    int odd = 0;
    for (int level = 1; level <= 50 && odd == 0; ++level) {
        game.Generate(level);
        // Each tank swaps the two colour roles, so a level with an odd number of tanks ends with
        // them swapped. Level 1 already qualifies: 41 steps give (41 - 10) / 10 = 3 tanks.
        odd = manager.TankList.size() % 2 == 1 ? level : 0;
        game.Step();
    }
    ASSERT_NE(odd, 0);
    game.Generate(odd);
    game.Step();
    // Laid out straight after the odd level, so the checks below fail if the swapped roles carry
    // over into the next track.
    game.Generate(odd + 1);
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;
    EXPECT_EQ(ColourOf(*manager.PlatformList[0]->GetChild(0)), theme.color1);
    const auto& opening = *manager.PlatformList[2]->GetComponent<Platform_Element>();
    for (const GameObject* tile : opening.childs) {
        EXPECT_EQ(ColourOf(*tile), tile->CompareTag("Spike") ? theme.color2 : theme.color1);
    }
}

TEST_F(Platform_ManagerTest, ThePreviousTrackIsGoneAtTheEndOfTheFrame) {
    game.Generate(3);
    game.Step();
    game.Generate(4);
    game.Step();
    // A leftover from level 3 would make the child count larger than the new platform list. The
    // Step before this is needed because the old platforms only go at the end of a frame.
    EXPECT_EQ(manager.gameObject().childCount(), manager.PlatformList.size());
    for (const GameObject* platform : manager.PlatformList) {
        EXPECT_EQ(platform->parent(), &manager.gameObject());
    }
}

TEST_F(Platform_ManagerTest, SetMaterialsSwapsBothPairsOfRoles) {
    // These are copies of the members, not references, so they keep the values from before the
    // swap. Two swaps have to bring both pairs back to them.
    const auto correct = manager.correctMat;
    const auto cracked1 = manager.Cracked1Mat;
    manager.SetMaterials();
    EXPECT_EQ(manager.incorrectMat, correct);
    EXPECT_EQ(manager.Cracked2Mat, cracked1);
    manager.SetMaterials();
    EXPECT_EQ(manager.correctMat, correct);
    EXPECT_EQ(manager.Cracked1Mat, cracked1);
}

TEST(Platform_ManagerStart, TheLevelStartLaysOutTheSavedLevel) {
    SessionOptions options;
    options.assetDir = SKIPSTONE_ASSET_DIR;
    GameSession session(options);
    // Stored before the first Step, so that the level start finds it during the frames below.
    // Level 12 then has 12 + 40 = 52 steps.
    PlayerPrefs::SetInt("CurrentLevelNumber", 12);
    for (int frame = 0; frame < 3; ++frame) {
        session.Step(1.0f / 60.0f);
    }
    ASSERT_NE(Platform_Manager::instance, nullptr);
    EXPECT_EQ(Platform_Manager::instance->totalStepCount, 52);
    EXPECT_EQ(Platform_Manager::instance->PlatformList.size(),
              Platform_Manager::instance->LevelDifficulty.size());
}
// Everything that must hold on every track, checked right after it is laid out.
class TrackChecker {
public:
    // The checker keeps references to the manager and to the current theme, so create a new one
    // for each generated track and use it before the next layout. It also has to run before any
    // frame advances, because the phase limit in CheckSlide describes the starting state of a
    // slide.
    TrackChecker(const Platform_Manager& manager, int level)
        : m_(manager), level_(level), theme_(ColorThemeManager::instance->currentTheme) {}

    std::vector<std::string> problems;
    std::map<std::string, int> seen;

    void Check() {
        CheckSchedule();
        int tanksSoFar = 0;
        for (std::size_t i = 0; i < m_.PlatformList.size(); ++i) {
            const GameObject& platform = *m_.PlatformList[i];
            const auto& element = *platform.GetComponent<Platform_Element>();
            // The tank is counted before the colours are chosen, so a tank platform already shows
            // the new safe_ colour. With tanks on 10 and 19, steps 0 to 9 use color1, 10 to 18 use
            // color2, and color1 returns from 19 on.
            tanksSoFar += element.type == 600 ? 1 : 0;
            const bool swapped = tanksSoFar % 2 == 1;
            safe_ = swapped ? theme_.color2 : theme_.color1;
            spike_ = swapped ? theme_.color1 : theme_.color2;
            CheckPlacement(platform, element, static_cast<int>(i));
            CheckTiles(platform, element, static_cast<int>(i));
        }
    }

private:
    void Expect(bool ok, const std::string& what) {
        // One broken rule can fail on nearly every step, so a level reports at most 20 problems
        // and drops the rest.
        if (!ok && problems.size() < 20) {
            problems.push_back("level " + std::to_string(level_) + ": " + what);
        }
    }

    void CheckSchedule() {
        const int count = m_.totalStepCount;
        if (level_ <= 35) {
            Expect(count == level_ + 40, "count " + std::to_string(count));
        } else {
            Expect(count >= 80 && count <= 110, "count " + std::to_string(count));
        }
        const auto& kinds = m_.LevelDifficulty;
        const bool tankFills = Contains(m_.TankList, count - 2);
        Expect(kinds.size() == static_cast<std::size_t>(tankFills ? count : count - 1),
               "number of platforms");
        // Compares the first six entries as a block, so the list must hold at least six. The
        // shortest track, level 1, has 40.
        Expect(std::vector<int>(kinds.begin(), kinds.begin() + 6) ==
                   std::vector<int>{501, 501, 401, 401, 2, 2},
               "opening steps");
        Expect(kinds.back() == 502, "end platform last");
        // Integer division rounds down: 41 steps give 3 tanks and 110 give 10. The size includes
        // tanks that fall beyond the track, so it does not depend on how many are laid out.
        Expect(m_.TankList.size() == static_cast<std::size_t>((count - 10) / 10), "tank count");
        Expect(m_.JumperList.size() <= static_cast<std::size_t>(count / 30), "jumper count");
        // Starts after the fixed opening and stops before the last entry, which is the end
        // platform and has been checked above.
        for (std::size_t i = 6; i + 1 < kinds.size(); ++i) {
            const int kind = kinds[i];
            const bool tank = Contains(m_.TankList, static_cast<int>(i));
            Expect((kind == 600) == tank, "tank at " + std::to_string(i));
            Expect(kind == 600 || (kind >= 1 && kind <= 7 && kind != 4),
                   "kind " + std::to_string(kind));
            if (kind >= 5 && kind <= 7) {
                Expect(level_ > 3 && i > 9, "moving kind in level 1-3 or band 1");
                ++seen["moving"];
            }
        }
        for (int jumper : m_.JumperList) {
            Expect(std::any_of(m_.TankList.begin(), m_.TankList.end(),
                               [&](int t) { return jumper - t >= 1 && jumper - t <= 3; }),
                   "jumper not after a tank");
            // Keeps the index valid for a jumper whose step lies beyond the last platform. Where a
            // platform exists, it has to be of kind 1 to 7, which rules out tanks, the end and the
            // opening.
            if (jumper < static_cast<int>(kinds.size())) {
                const int kind = kinds[static_cast<std::size_t>(jumper)];
                Expect(kind >= 1 && kind <= 7, "jumper on kind " + std::to_string(kind));
            }
        }
        Expect(m_.PlatformList.size() == kinds.size(), "platform list length");
    }

    void CheckPlacement(const GameObject& platform, const Platform_Element& element, int i) {
        // Each step rises 0.5 and goes 2 further: step 0 is at y -0.5 and z 8, step 3 at y 1 and z
        // 14.
        const glm::vec3 expected{0.0f, 0.5f * static_cast<float>(i - 1),
                                 2.0f * static_cast<float>(i) + 8.0f};
        glm::vec3 at = platform.transform().localPosition();
        if (const TweenPosition* slide = platform.GetComponent<TweenPosition>()) {
            // A sliding platform starts part of the way along its lane, so that share is taken off
            // before comparing. With a lane of 3 and a phase of 0.5 it stands at x 1.5, and 1.5 -
            // 3 * 0.5 gives 0. This works because the slide starts from x 0.
            at.x -= slide->to.x * slide->tweenFactor();
        }
        Expect(glm::all(glm::lessThan(glm::abs(at - expected), glm::vec3(1e-4f))),
               "position of " + Step(i));
        Expect(platform.parent() == &m_.gameObject(), "parent of " + Step(i));
        Expect(element.stepNo == i && element.type == m_.LevelDifficulty[std::size_t(i)],
               "step and kind of " + Step(i));
    }

    void CheckTiles(const GameObject& platform, const Platform_Element& element, int i) {
        const int kind = element.type;
        int spikes = 0;
        int dots = 0;
        int obstacles = 0;
        int pads = 0;
        for (std::size_t k = 0; k < element.childs.size(); ++k) {
            const GameObject& tile = *element.childs[k];
            const std::string& tag = tile.tag();
            const Color colour = ColourOf(tile);
            const glm::vec3 centre = tile.GetComponent<BoxCollider>()->center;
            // A jumper tile has its own tag, so the collider height is what still shows whether it
            // took the place of a spike. The comparison is exact and needs the very same float
            // value.
            const bool spikeHeight = centre.y == -0.4f;
            Expect(tile.transform().localPosition().x == static_cast<float>(k) - 2.0f,
                   "tile x on " + Step(i));
            // Start, end and tank platforms have uniform tiles, so tag and colour are all there is
            // to check. Skipping the rest leaves their dot, pad and spike counts at zero, and the
            // matching totals are not checked for them.
            if (kind == 501 || kind == 502 || kind == 600) {
                const Color want = kind == 502 ? m_.endMat->color() : safe_;
                Expect(tag == (kind == 600 ? "ColorChanger" : "End") && colour == want,
                       "tile of " + Step(i));
                continue;
            }
            const int dot = CopiesNamed(tile, "PerfectDot");
            const int pad = CopiesNamed(tile, "JumpPad");
            dots += dot;
            pads += pad;
            if (dot == 1) {
                Expect(tag == "Base" && static_cast<int>(k) == element.perfectPos,
                       "dot on " + Step(i));
                // Child 0 is taken to be the dot, so the dot has to be attached to its tile before
                // anything else.
                Expect(tile.GetChild(0)->transform().localPosition() ==
                           glm::vec3(0.0f, 0.505f, 0.0f),
                       "dot height");
            }
            // Tested before the tags, because a hole counts as a hole whatever tag the inactive
            // tile has. It also counts as a spike, since it replaces one: kind 3 with two spike
            // tiles and one hole still adds up to 3.
            if (!tile.activeSelf()) {
                ++obstacles;
                ++spikes;
                ++seen["hole"];
            } else if (tag == "Spike") {
                ++spikes;
                Expect(colour == spike_ && spikeHeight, "spike look on " + Step(i));
            } else if (tag == "Cracked") {
                // A cracked tile takes a spike's place in the count but shows the safe_ colour, so
                // colour alone does not tell it from a base tile.
                ++obstacles;
                ++spikes;
                ++seen["cracked"];
                Expect(colour == safe_, "cracked colour on " + Step(i));
            } else if (tag == "Jumper") {
                spikes += spikeHeight ? 1 : 0;
                ++seen["jumper"];
                Expect(pad == 1 && colour == safe_, "jumper tile on " + Step(i));
            } else {
                Expect(tag == "Base" && colour == safe_ && !spikeHeight,
                       "safe tile on " + Step(i) + " tagged " + tag);
            }
        }
        if (kind == 501 || kind == 502 || kind == 600) {
            // A tank platform carries exactly one child besides its tiles, and the start and end
            // platforms carry none.
            Expect(platform.childCount() == element.childs.size() + (kind == 600 ? 1 : 0),
                   "extras on " + Step(i));
            return;
        }
        Expect(dots == 1, "one dot on " + Step(i));
        Expect(pads == (Contains(m_.JumperList, i) ? 1 : 0), "pads on " + Step(i));
        Expect(pads == 0 || obstacles == 0, "jumper and obstacle on " + Step(i));
        // An obstacle is a hole or a cracked tile. Levels 1 to 3 have none, and later levels have
        // at most one on a platform.
        Expect(obstacles <= 1 && (level_ > 3 || obstacles == 0), "obstacles on " + Step(i));
        if (kind == 401) {
            const auto& tiles = element.childs;
            // With exactly one spike in total, it sits at one edge, tile 0 or tile 4. That leaves
            // tiles 1 to 3 for the dot.
            Expect(spikes == 1 && (tiles[0]->CompareTag("Spike") || tiles[4]->CompareTag("Spike")),
                   "opening spike on " + Step(i));
            Expect(element.perfectPos >= 1 && element.perfectPos <= 3, "opening dot");
            Expect(obstacles == 0 && pads == 0, "opening extras");
        } else if (kind <= 4) {
            Expect(spikes == kind, "spikes of kind " + std::to_string(kind) + " on " + Step(i));
        } else {
            const int n = static_cast<int>(element.childs.size());
            // Kinds 5, 6 and 7 have 2, 3 and 4 tiles. At least one is a spike and at least one is
            // not, so kind 5 always has exactly one of each.
            Expect(n == kind - 3, "tiles of kind " + std::to_string(kind));
            Expect(spikes >= 1 && spikes <= n - 1 && obstacles == 0, "moving " + Step(i));
            CheckSlide(platform, n, i);
        }
        // Start, tank and end steps have returned by now, so a diamond position that falls on one
        // of them is not expected to show here.
        const bool diamond = Contains(m_.DiamondList, i) && kind != 401;
        Expect(CopiesNamed(platform, "Diamond") == (diamond ? 1 : 0), "diamond on " + Step(i));
        if (diamond) {
            const GameObject& perfect = *element.childs[std::size_t(element.perfectPos)];
            // The diamond is looked up as the last child, so it has to be attached after the
            // tiles.
            const GameObject& gem = *platform.GetChild(platform.childCount() - 1);
            Expect(gem.transform().localPosition() ==
                       perfect.transform().localPosition() + glm::vec3(0.0f, 0.33f, 0.0f),
                   "diamond place on " + Step(i));
        }
    }

    void CheckSlide(const GameObject& platform, int n, int i) {
        const TweenPosition* slide = platform.GetComponent<TweenPosition>();
        if (slide == nullptr) {
            Expect(false, "no slide on " + Step(i));
            return;
        }
        const glm::vec3 home{0.0f, 0.5f * static_cast<float>(i - 1),
                             2.0f * static_cast<float>(i) + 8.0f};
        // The lane is the room left on a track five tiles wide. Kind 5 has tiles at x -2 and -1,
        // and a slide of 3 takes them to 1 and 2, the far edge. Its duration then lies between 2.1
        // and 3.0.
        const float lane = static_cast<float>(5 - n);
        Expect(slide->enabled() && slide->from == home &&
                   slide->to == home + glm::vec3(lane, 0.0f, 0.0f),
               "slide ends on " + Step(i));
        const float phase = slide->tweenFactor();
        Expect(phase >= 0.0f && phase <= 0.9f + 1e-6f, "phase on " + Step(i));
        Expect(slide->duration >= 1.2f + 0.3f * lane - 1e-4f &&
                   slide->duration <= 2.1f + 0.3f * lane + 1e-4f,
               "slide duration on " + Step(i));
    }

    static std::string Step(int i) { return "step " + std::to_string(i); }

    const Platform_Manager& m_;
    int level_;
    const ThemeElement& theme_;
    Color safe_;
    Color spike_;
};

TEST_F(Platform_ManagerTest, EveryTrackFromLevelOneTo500KeepsTheRules) {
    std::vector<std::string> problems;
    std::map<std::string, int> seen;
    for (int level = 1; level <= 500; ++level) {
        game.Generate(level);
        TrackChecker checker(manager, level);
        checker.Check();
        problems.insert(problems.end(), checker.problems.begin(), checker.problems.end());
        for (const auto& [what, times] : checker.seen) {
            seen[what] += times;
        }
        game.Step();
        // Each level adds at most 20 problems and the loop ends once there are more than 20, so
        // the report never holds more than 40 lines.
        if (problems.size() > 20) {
            break;
        }
    }
    std::string report;
    for (const std::string& problem : problems) {
        report += problem + "\n";
    }
    EXPECT_TRUE(problems.empty()) << report;
    // Guards against an empty pass: if no level produced a moving platform or a jumper, the rules
    // about them would hold without having been tested. A missing key reads as 0 and fails here.
    for (const char* what : {"moving", "hole", "cracked", "jumper"}) {
        EXPECT_GT(seen[what], 0) << "no " << what << " in 500 levels";
    }
}

// A step outside the track throws from at() instead of reading past the list. The reference points
// into the current track, so it must not be used once another level has been generated.
const Platform_Element& ElementAt(const Platform_Manager& manager, int step) {
    return *manager.PlatformList.at(static_cast<std::size_t>(step))
                ->GetComponent<Platform_Element>();
}

float PerfectX(const Platform_Element& element) {
    // Uses the world position, which combines the platform's offset with the tile's own. A
    // platform is lined up when this value, not the platform's x, equals the target.
    return element.childs.at(static_cast<std::size_t>(element.perfectPos))
        ->transform()
        .position()
        .x;
}

bool HasDot(const Platform_Element& element) {
    // Any child counts as the dot. That is enough because jump pads sit on tiles tagged "Jumper",
    // while the perfect tile is tagged "Base".
    return element.childs.at(static_cast<std::size_t>(element.perfectPos))->childCount() > 0;
}

bool Slides(const Platform_Element& element) {
    return element.type >= 5 && element.type <= 7;
}

// The steps from `from` on that hold the next `count` platforms other than tanks.
std::vector<int> NonTanks(const Platform_Manager& manager, int from, int count) {
    // Holds fewer than count steps when the track ends first, so check the size or leave enough
    // room before relying on a full window. The end platform is not filtered out.
    std::vector<int> steps;
    for (int i = from; i < static_cast<int>(manager.PlatformList.size()) &&
                       static_cast<int>(steps.size()) < count;
         ++i) {
        if (ElementAt(manager, i).type != 600) {
            steps.push_back(i);
        }
    }
    return steps;
}

class SetUps : public Platform_ManagerTest {
protected:
    std::vector<glm::vec3> Positions() const {
        std::vector<glm::vec3> at;
        for (const GameObject* platform : manager.PlatformList) {
            at.push_back(platform->transform().localPosition());
        }
        return at;
    }
};

class BoostWindow : public SetUps, public ::testing::WithParamInterface<int> {
protected:
    // A level and a step whose eight following platforms (tanks not counted) hold that
    // many tanks between them and stop short of the end platform.
    int FindWindow(int tanks) {
        for (int level = 4; level < 400; ++level) {
            game.Generate(level);
            game.Step();
            // With at most two tanks the window spans ten platforms, up to step + 9. The end
            // platform is at step + 12 or later, so even the two neighbours checked after the
            // window stay short of it.
            for (int step = 4; step + 12 < static_cast<int>(manager.PlatformList.size()); ++step) {
                std::vector<int> window = NonTanks(manager, step, 8);
                bool tankFirst = ElementAt(manager, step).type == 600;
                // Platforms spanned minus the eight that are not tanks gives the tanks between
                // them: from step 10 to 18 there are 9 platforms, hence one tank. A tank on the
                // first step would be counted too, so such steps are skipped. On return the
                // matching level is still laid out, and the test works on it.
                if (!tankFirst && window.back() - step + 1 - 8 == tanks) {
                    return step;
                }
            }
        }
        ADD_FAILURE() << "no window with " << tanks << " tanks";
        return 4;
    }
};

TEST_P(BoostWindow, LinesUpEightPlatformsBesidesTheTanksAndTakesTheLastDot) {
    const int step = FindWindow(GetParam());
    const std::vector<int> window = NonTanks(manager, step, 8);
    const std::vector<glm::vec3> before = Positions();
    // The dots are recorded before the call, since afterwards a dot that was removed could not be
    // told from one that was never there.
    std::vector<bool> dots;
    for (int i = 0; i < static_cast<int>(manager.PlatformList.size()); ++i) {
        dots.push_back(HasDot(ElementAt(manager, i)));
    }

    manager.SetPlatformsForPerfect(step, 1.0f);
    // Gives the line-up time to finish, so that final positions are compared and not ones along
    // the way.
    game.Step(60);

    const std::vector<glm::vec3> after = Positions();
    for (int i = step - 2; i <= window.back() + 2; ++i) {
        const Platform_Element& element = ElementAt(manager, i);
        const bool inWindow = i >= step && i <= window.back();
        // Three cases follow from this. Platforms in the window are lined up and all but the last
        // keep their dot; tanks and neighbours stay exactly where they were; sliders outside the
        // window are left out because they move by themselves.
        if (inWindow && element.type != 600) {
            EXPECT_FLOAT_EQ(PerfectX(element), 1.0f) << "step " << i;
            EXPECT_EQ(HasDot(element), i != window.back() && dots[i]) << "step " << i;
        } else if (!Slides(element)) {
            EXPECT_EQ(after[i], before[i]) << "step " << i;
            EXPECT_EQ(HasDot(element), dots[i]) << "step " << i;
        }
        if (inWindow && Slides(element)) {
            // The slide has to be off, or it would go on moving the platform away from the x it
            // was lined up on.
            EXPECT_FALSE(element.gameObject().GetComponent<TweenPosition>()->enabled())
                << "step " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tanks, BoostWindow, ::testing::Values(0, 1, 2), [](const auto& row) {
    const auto& p = row.param;
    return RowName(p, "tanks");
});

TEST_F(SetUps, AWindowReachingTheEndLeavesTheEndPlatformAndSkipsWhatDoesNotExist) {
    game.Generate(12);
    game.Step();
    const int last = static_cast<int>(manager.PlatformList.size()) - 1;
    const glm::vec3 end = manager.PlatformList.back()->transform().localPosition();

    // Only three platforms remain before the end, fewer than the eight a boost lines up, so the
    // call has to stop at the end of the list.
    manager.SetPlatformsForPerfect(last - 3, -1.0f);
    game.Step(60);

    for (int i = last - 3; i < last; ++i) {
        if (ElementAt(manager, i).type != 600) {
            EXPECT_FLOAT_EQ(PerfectX(ElementAt(manager, i)), -1.0f) << "step " << i;
        }
    }
    EXPECT_EQ(manager.PlatformList.back()->transform().localPosition(), end);
}

TEST_F(SetUps, AHighJumpLinesUpTheFourPlatformsAheadAndKeepsTheirDots) {
    // Levels 1 to 3 have no sliding platforms, so everything outside the aligned four must keep
    // its exact position. Starting from step 20 leaves plenty of track ahead.
    game.Generate(2);
    game.Step();
    const int step = NonTanks(manager, 20, 1).front();
    const std::vector<glm::vec3> before = Positions();

    manager.SetPlatformsForHighJump(step, -1.5f);
    game.Step(60);

    const std::vector<glm::vec3> after = Positions();
    for (int i = step - 1; i <= step + 5; ++i) {
        const Platform_Element& element = ElementAt(manager, i);
        // Here tanks count towards the four steps, unlike in the boost window. With a tank on step
        // + 1, only step, step + 2 and step + 3 are lined up.
        const bool aligned = i >= step && i <= step + 3 && element.type != 600;
        if (aligned) {
            EXPECT_FLOAT_EQ(PerfectX(element), -1.5f) << "step " << i;
        } else {
            EXPECT_EQ(after[i], before[i]) << "step " << i;
        }
        if (element.type != 600) {
            EXPECT_TRUE(HasDot(element)) << "step " << i;
        }
    }
}

enum class Lost { OnADiamond, OnAJumper, OnASlider };

void PrintTo(const Lost& r, std::ostream* out) {
    *out << (r == Lost::OnADiamond  ? "OnADiamond"
             : r == Lost::OnAJumper ? "OnAJumper"
                                    : "OnASlider");
}

class ContinueSetUp : public SetUps, public ::testing::WithParamInterface<Lost> {
protected:
    // A level and the step of a platform of that sort, with two platforms after it.
    int FindLost(Lost lost) {
        for (int level = 4; level < 400; ++level) {
            game.Generate(level);
            game.Step();
            for (int i = 6; i + 2 < static_cast<int>(manager.PlatformList.size()); ++i) {
                const Platform_Element& element = ElementAt(manager, i);
                // Types up to 7 leave out tanks and the opening and end platforms, whose steps may
                // also appear in the position lists. As in the boost search, the level that
                // matched stays generated for the test.
                bool fits = (lost == Lost::OnADiamond && Contains(manager.DiamondList, i) &&
                             element.type <= 7) ||
                            (lost == Lost::OnAJumper && Contains(manager.JumperList, i) &&
                             element.type <= 7) ||
                            (lost == Lost::OnASlider && Slides(element));
                if (fits) {
                    return i;
                }
            }
        }
        ADD_FAILURE() << "no such platform";
        return 6;
    }
};

TEST_P(ContinueSetUp, ClearsAndCentresTheLostPlatformAndCentresTheNextTwo) {
    const int lost = FindLost(GetParam());
    const Platform_Element& element = ElementAt(manager, lost);
    // Copies of the tags from before the call; the platform is changed in place, so they could not
    // be read afterwards.
    std::vector<std::string> tags;
    for (const GameObject* tile : element.childs) {
        tags.push_back(tile->tag());
    }

    // The argument is the step after the lost one, so the method has to reach back one platform to
    // clear it.
    manager.SetPlatformsForContinueGame(lost + 1);
    game.Step(60);

    EXPECT_FLOAT_EQ(PerfectX(element), 0.0f);
    EXPECT_EQ(CopiesNamed(element.gameObject(), "Diamond"), 0);
    for (std::size_t k = 0; k < element.childs.size(); ++k) {
        // Dots and jump pads are both children of tiles, so no tile may have a child left. A
        // jumper tile also turns into a base tile, while spikes and other tags stay as they were.
        EXPECT_EQ(element.childs[k]->childCount(), 0u) << "tile " << k;
        EXPECT_EQ(element.childs[k]->tag(), tags[k] == "Jumper" ? "Base" : tags[k]) << k;
    }
    if (Slides(element)) {
        EXPECT_FALSE(element.gameObject().GetComponent<TweenPosition>()->enabled());
    }
    for (int i = lost + 1; i <= lost + 2; ++i) {
        if (ElementAt(manager, i).type != 600) {
            EXPECT_FLOAT_EQ(PerfectX(ElementAt(manager, i)), 0.0f) << "step " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, ContinueSetUp,
                         ::testing::Values(Lost::OnADiamond, Lost::OnAJumper, Lost::OnASlider),
                         [](const auto& row) {
                             const auto& p = row.param;
                             return ::testing::PrintToString(p);
                         });
} // namespace

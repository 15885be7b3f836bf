/*
 * Builds a level's track from its number and later lines platforms up for the ball.
 * GeneratePlatform clears the old track, seeds the shared generator with the level, draws the
 * kinds, tanks, jump pads and diamonds, then lets each Platform_Element fill itself in step order.
 * Every draw after the seed is part of the level, so adding, dropping or moving one changes the
 * tracks. The SetPlatformsFor methods work on the finished list, reaching steps through
 * PlatformAt.
 */
#include "level/Platform_Manager.h"

#include "fx/ColorThemeManager.h"
#include "level/PlatformKind.h"
#include "level/Platform_Element.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {
// Index k of the weights stands for kind k + 1, so kinds 1 to 7 are covered.
constexpr int kKinds = 7;
// Lets MaterialFor return a reference even for a tile kind that has no finish.
const std::shared_ptr<Material> kNoMaterial;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
} // namespace

Platform_Manager* Platform_Manager::instance = nullptr;

void Platform_Manager::Start() {
    InstanceSlot::Claim(instance, *this);
    number_probability.assign(kKinds, 0.0f);
}

void Platform_Manager::OnDestroy() {
    InstanceSlot::Release(instance, *this);
}

// Start must have run, since the platforms reach their materials through instance. The level is
// stored first because the seed, the weights and the obstacle check read it.
void Platform_Manager::GeneratePlatform(int level) {
    levelNumber = level;
    clearPlatforms();
    SetDifficultyList();
    const int steps = static_cast<int>(LevelDifficulty.size());
    DiamondList = GetCoinPositions(steps);
    Scene& scene = gameObject().scene();
    PlatformList.reserve(LevelDifficulty.size());
    for (int i = 0; i < steps; ++i) {
        const int kind = LevelDifficulty[i];
        GameObject& platform = scene.Instantiate(TemplateFor(kind), &gameObject());
        // Step 0 lies at y = -0.5, z = 8 and step 1 at y = 0, z = 10. This must come before Fill,
        // as a sliding platform takes the y and z of its slide from here.
        platform.transform().SetLocalPosition(
            {0.0f, 0.5f * static_cast<float>(i - 1), 2.0f * static_cast<float>(i) + 8.0f});
        Fill(*platform.GetComponent<Platform_Element>(), i, kind, Contains(DiamondList, i),
             Contains(JumperList, i));
        PlatformList.push_back(&platform);
    }
}

GameObject& Platform_Manager::TemplateFor(int kind) const {
    switch (kind) {
    case PlatformKind::kSliding1:
        return *MoveablePlatform1;
    case PlatformKind::kSliding2:
        return *MoveablePlatform2;
    case PlatformKind::kSliding3:
        return *MoveablePlatform3;
    case PlatformKind::kColorTank:
        return *ColorTankTemplate;
    default:
        return *platformTemplate;
    }
}

// The diamond and pad flags count only for the plain and sliding kinds; a diamond drawn for a
// tank's step is simply not placed.
void Platform_Manager::Fill(Platform_Element& platform, int step, int kind, bool isdiamond,
                            bool isJumper) {
    switch (kind) {
    case PlatformKind::kStart:
        platform.GenerateStart(step, kind);
        break;
    case PlatformKind::kEnd:
        platform.GenerateEnd(step, kind);
        break;
    case PlatformKind::kColorTank:
        platform.GenerateColorChanger(step, kind);
        break;
    case PlatformKind::kInitial:
        platform.GenerateInital(step, kind);
        break;
    default:
        if (PlatformKind::Slides(kind)) {
            platform.GenerateMoveable1(step, kind, isdiamond, isJumper);
        } else {
            platform.GenerateCommon(step, kind, isdiamond, isJumper);
        }
        break;
    }
}

// Colouring by role undoes whatever a tank of the previous level left swapped. The old
// platforms go last first, which lets the engine take each off the end of the child list.
void Platform_Manager::clearPlatforms() {
    const ThemeElement& theme = ColorThemeManager::instance->currentTheme;
    for (TileShade shade : {TileShade::Safe, TileShade::Other}) {
        for (TileFinish finish : TileKind::kFinishes) {
            MaterialOf(finish, shade)->SetColor(theme.ColourOf(shade));
        }
    }
    Scene& scene = gameObject().scene();
    for (std::size_t i = gameObject().childCount(); i > 0; --i) {
        scene.Destroy(*gameObject().GetChild(i - 1));
    }
    // Without this PlatformAt would hand out platforms that were just destroyed.
    PlatformList.clear();
}

// From level 36 on the length is drawn, which also keeps level + 40 from overflowing at the
// top of the range.
void Platform_Manager::SetDifficultyList() {
    // Seeding comes before the length is drawn, so a level from 36 on also gets the same length
    // every time.
    Random::InitState(static_cast<std::uint32_t>(levelNumber));
    const int count = levelNumber >= 36 ? Random::Range(80, 111) : levelNumber + 40;
    totalStepCount = count;
    GenerateDifficultyList(count);
}

void Platform_Manager::GenerateDifficultyList(int _count) {
    LevelDifficulty.clear();
    JumperList.clear();
    // Tanks come before pads, which are placed by the gaps between tanks. A track of 41 steps asks
    // for 3 tanks and, by the next line, 1 pad.
    TankList = GetTankPositions(_count, (_count - 10) / 10);
    JumperList = GetJumperPositions(_count / 30, _count, TankList);
    // The middle band ends at four tenths of the track: for 41 steps a is 16, so steps 10 to 15
    // use band 2 and later ones band 3.
    const int a = _count * 4 / 10;
    LevelDifficulty.reserve(static_cast<std::size_t>(std::max(0, _count)));
    for (int i = 0; i < _count; ++i) {
        if (i <= 1) {
            LevelDifficulty.push_back(PlatformKind::kStart);
        } else if (i == _count - 1) {
            LevelDifficulty.push_back(PlatformKind::kEnd);
        } else if (i <= 3) {
            LevelDifficulty.push_back(PlatformKind::kInitial);
        } else if (i <= 5) {
            LevelDifficulty.push_back(2);
        } else if (Contains(TankList, i)) {
            // Tested ahead of the bands, so a tank replaces a band platform and spends no draw on
            // a kind.
            LevelDifficulty.push_back(PlatformKind::kColorTank);
        } else if (i <= 9) {
            LevelDifficulty.push_back(PickFromBand(1));
        } else if (i < a) {
            LevelDifficulty.push_back(PickFromBand(2));
        } else if (i < _count - 2) {
            LevelDifficulty.push_back(PickFromBand(3));
        }
    }
}

int Platform_Manager::PickFromBand(int band) {
    SetDifficulty(band);
    return Choose(number_probability) + 1;
}

// A band outside 1 to 3 keeps the weights set before.
void Platform_Manager::SetDifficulty(int _number) {
    static constexpr float kBands[3][kKinds] = {
        {0.1f, 0.45f, 0.45f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.08f, 0.42f, 0.4f, 0.0f, 0.033f, 0.033f, 0.033f},
        {0.05f, 0.35f, 0.45f, 0.0f, 0.05f, 0.05f, 0.05f},
    };
    if (_number >= 1 && _number <= 3) {
        number_probability.assign(std::begin(kBands[_number - 1]), std::end(kBands[_number - 1]));
    }
    // Up to level 3 the sliding kinds 5 to 7 get no weight. The weights then add up to less than
    // 1, which Choose allows for.
    if (levelNumber <= 3) {
        std::fill(number_probability.begin() + 4, number_probability.end(), 0.0f);
    }
}

// A draw at the very top of the range falls through every weight and yields the last index.
int Platform_Manager::Choose(const std::vector<float>& probs) {
    float total = 0.0f;
    for (float p : probs) {
        total += p;
    }
    // Scaling by the total means the weights need not add up to 1. In band 2 at level 2 the total
    // is 0.9, so a draw of 0.5 gives r = 0.45; less 0.08 that is 0.37, below 0.42, so index 1 is
    // returned, which is kind 2.
    float r = total * Random::Range(0.0f, 1.0f);
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (r < probs[i]) {
            return static_cast<int>(i);
        }
        r -= probs[i];
    }
    return static_cast<int>(probs.size()) - 1;
}

// The first tank falls on step 9 to 15 and the next ones 4 to 13 steps apart. Draws of 3, 4 and 5
// give tanks at 10 and 19. A position past the end of the track matches no step.
std::vector<int> Platform_Manager::GetTankPositions([[maybe_unused]] int listLength, int _number) {
    std::vector<int> tanks;
    int cursor = 7;
    for (int i = 0; i < _number; ++i) {
        const int b = Random::Range(2, 9);
        tanks.push_back(cursor + b);
        cursor = cursor + b + Random::Range(2, 6);
    }
    return tanks;
}

// A pad goes 1 to 3 steps after a tank that has enough track ahead of it, so it never shares a
// tank's step. With tanks at 10, 19 and 24 on 41 steps, the gap of 9 and the last 17 steps each
// give one, the gap of 5 none.
std::vector<int> Platform_Manager::GetJumperPositions(int number, int totalLength,
                                                      const std::vector<int>& tankList) {
    std::vector<int> jumpers;
    for (std::size_t i = 0; i + 1 < tankList.size(); ++i) {
        if (tankList[i + 1] - tankList[i] > 8) {
            jumpers.push_back(tankList[i] + Random::Range(1, 4));
        }
    }
    if (!tankList.empty() && totalLength - tankList.back() >= 10) {
        jumpers.push_back(tankList.back() + Random::Range(1, 4));
    }
    // Surplus pads are dropped at random, one draw each, rather than from the end, so the ones
    // kept may lie anywhere.
    while (static_cast<int>(jumpers.size()) > number) {
        jumpers.erase(jumpers.begin() + Random::Range(0, static_cast<int>(jumpers.size())));
    }
    return jumpers;
}

// The first diamond falls on step 7 to 11, the next ones 4 to 10 steps apart. The last may lie
// past the end, where it matches no step.
std::vector<int> Platform_Manager::GetCoinPositions(int listLength) {
    std::vector<int> coins;
    int cursor = 5;
    while (cursor < listLength) {
        const int a = Random::Range(2, 7);
        coins.push_back(cursor + a);
        cursor = cursor + a + Random::Range(2, 5);
    }
    return coins;
}

// Swaps which material plays which role, not the colours, so only tiles dressed from here on
// change. This is why platforms must be filled in step order.
void Platform_Manager::SetMaterials() {
    std::swap(correctMat, incorrectMat);
    std::swap(Cracked1Mat, Cracked2Mat);
}

// The reference is to the member itself, so after SetMaterials it yields the other material; copy
// the pointer to keep the present one.
const std::shared_ptr<Material>& Platform_Manager::MaterialOf(TileFinish finish,
                                                              TileShade shade) const {
    const bool safe = shade == TileShade::Safe;
    if (finish == TileFinish::Cracked) {
        return safe ? Cracked1Mat : Cracked2Mat;
    }
    return safe ? correctMat : incorrectMat;
}

const std::shared_ptr<Material>& Platform_Manager::MaterialFor(Tile tile) const {
    const TileKind& kind = TileKind::Of(tile);
    return kind.finish == TileFinish::None ? kNoMaterial : MaterialOf(kind.finish, kind.shade);
}

// Null for a step off either end of the track, which the callers below rely on to skip it.
Platform_Element* Platform_Manager::PlatformAt(int stepNo) const {
    if (stepNo < 0 || stepNo >= static_cast<int>(PlatformList.size())) {
        return nullptr;
    }
    return PlatformList[static_cast<std::size_t>(stepNo)]->GetComponent<Platform_Element>();
}

// Each tank in the window lengthens it by one, so the boost finds eight platforms to land
// on; steps past the end of the track are skipped but still counted.
void Platform_Manager::SetPlatformsForPerfect(int stepNo, float _centerPos) {
    int window = 8;
    for (int i = stepNo; i < stepNo + window; ++i) {
        Platform_Element* platform = PlatformAt(i);
        if (platform == nullptr) {
            continue;
        }
        // The window must grow before the last-step test below. From step 20 with a tank at 23 it
        // reaches 28 instead of 27, and a tank on the last step pushes the end one further, so the
        // dot is never taken from a tank.
        if (platform->type == PlatformKind::kColorTank) {
            window += 1;
        }
        platform->SetForPerfect(_centerPos);
        if (i == stepNo + window - 1) {
            platform->RemovePerfectDot();
        }
    }
}

// The high jump lands on stepNo + 2; stepNo + 3 is lined up for the hop after it.
void Platform_Manager::SetPlatformsForHighJump(int stepNo, float _centerPos) {
    for (int i = stepNo; i <= stepNo + 3; ++i) {
        if (Platform_Element* platform = PlatformAt(i)) {
            platform->SetForPerfect(_centerPos);
        }
    }
}

// The ball was lost on stepNo - 1 and restarts above it at x = 0.
void Platform_Manager::SetPlatformsForContinueGame(int stepNo) {
    // Only the lost platform is cleared of its diamond, dot and pad; the next two are just lined
    // up. For step 0 there is no lost platform and this is skipped.
    if (Platform_Element* lost = PlatformAt(stepNo - 1)) {
        lost->SetForInitialContinue(0.0f);
    }
    for (int i = stepNo; i <= stepNo + 1; ++i) {
        if (Platform_Element* platform = PlatformAt(i)) {
            platform->SetForPerfect(0.0f);
        }
    }
}

#pragma once

#include "level/TileKind.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

class Material;
class Platform_Element;

// Lays out the track of a level from its number and owns the shared tile materials, whose
// roles a colour-changer tank swaps. Every draw of a generation follows the re-seeding in
// a fixed order, so a level number always yields the same track.
class Platform_Manager : public Cloneable<Platform_Manager> {
public:
    static Platform_Manager* instance;

    // Indexed by step number.
    std::vector<GameObject*> PlatformList;
    std::vector<int> LevelDifficulty;
    std::vector<int> JumperList;
    // The tank and diamond steps as drawn; either may lie beyond the track.
    std::vector<int> TankList;
    std::vector<int> DiamondList;
    std::vector<float> number_probability;
    int totalStepCount = 0;
    // The level the track was laid out for.
    int levelNumber = 0;

    GameObject* platformTemplate = nullptr;
    GameObject* MoveablePlatform1 = nullptr;
    GameObject* MoveablePlatform2 = nullptr;
    GameObject* MoveablePlatform3 = nullptr;
    GameObject* ColorTankTemplate = nullptr;
    GameObject* perfectObj = nullptr;
    GameObject* jumperObj = nullptr;
    GameObject* diamondObj = nullptr;

    std::shared_ptr<Material> correctMat;
    std::shared_ptr<Material> incorrectMat;
    std::shared_ptr<Material> Cracked1Mat;
    std::shared_ptr<Material> Cracked2Mat;
    std::shared_ptr<Material> endMat;

    void Start() override;
    void OnDestroy() override;

    // Replaces the whole track with the level's; the previous one is destroyed at the end of
    // the frame.
    void GeneratePlatform(int level);
    void clearPlatforms();
    void SetDifficultyList();
    void GenerateDifficultyList(int _count);
    void SetDifficulty(int _number);
    int Choose(const std::vector<float>& probs);
    std::vector<int> GetTankPositions(int listLength, int _number);
    std::vector<int> GetJumperPositions(int number, int totalLength,
                                        const std::vector<int>& tankList);
    std::vector<int> GetCoinPositions(int listLength);
    void SetMaterials();
    // The shared material a kind is dressed in as the track stands: a tank has swapped the
    // roles within each set for what follows it. Null for what is not a tile.
    const std::shared_ptr<Material>& MaterialFor(Tile tile) const;

    void SetPlatformsForPerfect(int stepNo, float _centerPos);
    void SetPlatformsForHighJump(int stepNo, float _centerPos);
    void SetPlatformsForContinueGame(int stepNo);

private:
    // The platform at that step, or null past either end of the track.
    Platform_Element* PlatformAt(int stepNo) const;
    GameObject& TemplateFor(int kind) const;
    const std::shared_ptr<Material>& MaterialOf(TileFinish finish, TileShade shade) const;
    void Fill(Platform_Element& platform, int step, int kind, bool isdiamond, bool isJumper);
    int PickFromBand(int band);
};

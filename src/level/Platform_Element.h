#pragma once

#include "level/TileKind.h"
#include "platform/scene/Component.h"
#include "platform/scene/PoolAllocator.h"

#include <memory>
#include <vector>

class Material;

// One platform of the track: turns its tiles into the landing surface for its kind. The
// fill operations draw from the shared generator in a fixed order, which is part of what
// makes a level the same every time it is played.
class Platform_Element : public Cloneable<Platform_Element> {
public:
    // Lists that come and go with a track's platforms, in the memory the last track's left.
    using Tiles = std::vector<GameObject*, PoolAllocator<GameObject*>>;
    using Lanes = std::vector<int, PoolAllocator<int>>;

    // The platform's tiles in lane order; tile k lies at local x = k - 2.
    Tiles childs;
    int type = 0;
    int stepNo = 0;
    std::vector<int> numbers;
    int perfectPos = 0;

    void RemapReferences(const CloneMap& map) override;

    void GenerateStart(int _stepNo, int _type);
    void GenerateEnd(int _stepNo, int _type);
    void GenerateColorChanger(int _stepNo, int _type);
    void GenerateInital(int _stepNo, int _type);
    void GenerateCommon(int _stepNo, int _type, bool isdiamond, bool isJumper);
    void GenerateMoveable1(int _stepNo, int _type, bool isdiamond, bool isJumper);

    // The spike tiles among the first listLength tiles, in ascending order; sets perfectPos to
    // one more pick that is never a spike. Makes _number + 1 draws.
    Lanes GetPositions(int _number, int listLength = 5);
    // Always makes its draw, so the draw order does not depend on the level.
    bool CanGenerateObstacle();
    void StopMoveableObj();

    // Slides the platform until its perfect tile lies at local x = centerpos, stopping it
    // if it was moving; start, end and tank platforms stay where they are.
    void SetForPerfect(float centerpos);
    // The same, and clears the platform for a restart on it: its diamond goes, dots and
    // pads go and their tiles become safe.
    void SetForInitialContinue(float centerpos);
    void RemovePerfectDot();

private:
    void Begin(int _stepNo, int _type);
    void DressAll(Tile kind, const std::shared_ptr<Material>& material);
    void LayTiles(const Lanes& spikes, bool isdiamond);
    void PlaceJumper();
    void PlaceObstacle(const Lanes& spikes);
    void StartSliding();
};

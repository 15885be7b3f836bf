#pragma once

// The graphics preset, selected by index into the project's quality list.
class QualitySettings {
public:
    static int GetQualityLevel();
    static void SetQualityLevel(int level);
};

#pragma once

#include "platform/scene/Component.h"

#include <vector>

// Measures the mean frame rate over a short window after start-up and hands it to the
// facade. It is enabled only while it samples.
class FPSChecker : public Cloneable<FPSChecker> {
public:
    // The first one in the scene, enabled or not; null if there is none.
    static FPSChecker* instance();

    FPSChecker();

    std::vector<float> FPSList;
    float timeForFPSCheck = 0.0f;
    float timeCounter = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartCheckingFPS(float _delayInStart, float _timeForFPSCheck);
    void StartChecking();
    void CheckDevicePerformance();
    void FinalFPSCount(float _fps);

private:
    static FPSChecker* cached_;
};

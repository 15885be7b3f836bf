/*
 * Samples the frame rate for a set time and passes the mean to the facade. StartCheckingFPS stores
 * the window and schedules StartChecking, which clears the old samples and enables the component;
 * Update then collects until the window is exceeded, and CheckDevicePerformance switches sampling
 * off and reports.
 */
#include "services/FPSChecker.h"

#include "platform/engine/Engine.h"
#include "platform/time/Time.h"
#include "services/Custom_Ostra.h"

FPSChecker* FPSChecker::cached_ = nullptr;

FPSChecker* FPSChecker::instance() {
    if (cached_ == nullptr || cached_->isDestroyed()) {
        cached_ = Engine::Current().scene().FindAnyObjectOfType<FPSChecker>();
    }
    return cached_;
}

FPSChecker::FPSChecker() {
    Define("StartChecking", &FPSChecker::StartChecking);
}

void FPSChecker::Start() {
    // Keeps Update from sampling until StartChecking enables the component.
    SetEnabled(false);
}

// A frame of no length has no rate; it is left out rather than counted as infinite.
void FPSChecker::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) {
        return;
    }
    FPSList.push_back(1.0f / dt);
    timeCounter += dt;
    if (timeCounter > timeForFPSCheck) {
        CheckDevicePerformance();
    }
}

void FPSChecker::OnDestroy() {
    if (cached_ == this) {
        cached_ = nullptr;
    }
}

void FPSChecker::StartCheckingFPS(float _delayInStart, float _timeForFPSCheck) {
    timeForFPSCheck = _timeForFPSCheck;
    Invoke("StartChecking", _delayInStart);
}

void FPSChecker::StartChecking() {
    timeCounter = 0.0f;
    FPSList.clear();
    SetEnabled(true);
}

void FPSChecker::CheckDevicePerformance() {
    SetEnabled(false);
    float sum = 0.0f;
    // Averages the rates of the frames, not frames over elapsed time: frames of 0.01 s and 0.03 s
    // give (100 + 33.3) / 2, about 66.7.
    for (float sample : FPSList) {
        sum += sample;
    }
    FinalFPSCount(FPSList.empty() ? 0.0f : sum / static_cast<float>(FPSList.size()));
}

void FPSChecker::FinalFPSCount(float _fps) {
    if (Custom_Ostra* facade = Custom_Ostra::instance()) {
        facade->FPSCheckCompleted(_fps);
    }
}

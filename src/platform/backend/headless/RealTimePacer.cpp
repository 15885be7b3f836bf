/*
 * Sleeps until a deadline summed from the first call, so one late wake-up does not push back later
 * frames.
 */
#include "platform/backend/headless/RealTimePacer.h"

#include <thread>

void RealTimePacer::Wait(float frameTime) {
    if (!started_) {
        start_ = Clock::now();
        started_ = true;
    }
    elapsed_ += std::chrono::duration<double>(frameTime);
    std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(elapsed_));
}

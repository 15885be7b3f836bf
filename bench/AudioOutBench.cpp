#include "content/ContentReader.h"
#include "content/SoundBank.h"
#include "platform/backend/sdl/LoopbackRecorder.h"
#include "platform/backend/sdl/OpenAlAudioDevice.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// Four seconds of a run recorded as `run --audio-out` does it: a frame's worth of the mix
// after each of 240 frames, a clip started every half second, the file written at the end.
void BM_AudioOutFourSeconds(benchmark::State& state) {
    const SoundBank bank = SoundBank::Load(
        ContentReader::Load(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json"),
        SKIPSTONE_SOUND_DIR);
    const auto device = bank.OpenLoopback(LoopbackRecorder::kSampleRate);
    if (!device) {
        state.SkipWithError("OpenAL Soft has no loopback device here");
        return;
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("skipstone-bench-" + std::to_string(getpid()) + ".wav");
    for (auto _ : state) {
        LoopbackRecorder recorder(*device, file);
        for (int frame = 0; frame < 240; ++frame) {
            if (frame % 30 == 0) {
                device->PlayOneShot(*bank.clips()[0], 1.0f, 1.0f);
            }
            recorder.Advance(1.0 / 60.0);
        }
        recorder.Finish();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_AudioOutFourSeconds)->Unit(benchmark::kMillisecond);
} // namespace

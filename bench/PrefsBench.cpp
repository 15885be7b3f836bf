#include "platform/storage/PrefsStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace {
// A store file of its own in a fresh temporary directory, removed afterwards.
class BenchDir {
public:
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skipstone-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary directory from " + pattern);
        }
        path_ = pattern;
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

double Percentile(std::vector<double>& samples, double fraction) {
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

// A frame that writes one value, as a diamond's does: the SetInt and the frame's commit.
// Each is timed on its own so that the tail (WAL auto-checkpoints) shows in the percentiles.
void BM_PrefsSetInt(benchmark::State& state) {
    const BenchDir dir;
    const auto store = PrefsStore::Open(dir.Path(), nullptr);
    const std::string keys[] = {"Diamonds", "BestScore", "CurrentLevelNumber", "PitchVolume"};
    std::vector<double> micros;
    micros.reserve(1 << 20);
    std::int32_t value = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        store->SetInt(keys[value % 4], value);
        store->Commit();
        const auto stop = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        ++value;
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
    state.counters["p999_us"] = Percentile(micros, 0.999);
    state.counters["max_us"] = *std::max_element(micros.begin(), micros.end());
}
BENCHMARK(BM_PrefsSetInt)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// Opening a player's store at the start, with its whole check: the keys a long game leaves
// (levels, diamonds, characters, the thirty achievements with their records, the sound
// settings), their writes still in the journal, each value committed in a frame of its own.
void BM_PrefsOpen(benchmark::State& state) {
    const BenchDir dir;
    {
        const auto store = PrefsStore::Open(dir.Path(), nullptr);
        for (int i = 0; i < 30; ++i) {
            store->SetInt("Achievement_" + std::to_string(i), 1);
            store->Commit();
            store->SetText("Achievement_" + std::to_string(i) + "_Record", std::string(32, 'f'));
            store->Commit();
        }
        for (int i = 0; i < 7; ++i) {
            store->SetInt("Char_" + std::to_string(i), 1);
            store->Commit();
        }
        for (int level = 1; level <= 250; ++level) {
            store->SetInt("CurrentLevelNumber", level);
            store->Commit();
            store->SetInt("Diamonds", level * 3);
            store->Commit();
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrefsStore::Open(dir.Path(), nullptr));
    }
}
BENCHMARK(BM_PrefsOpen)->Unit(benchmark::kMicrosecond);
} // namespace

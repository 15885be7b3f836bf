// Writes the game's sound clips as WAV files into the directory given: short synthesised
// effects that stand in until recorded ones are made. The same build gives the same bytes.

#include "platform/audio/WavFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

// Our own noise so the bytes never depend on the standard library.
class Noise {
public:
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 4294967295.0 * 2.0 - 1.0;
    }

private:
    std::uint32_t state_ = 2463534242u;
};

using Signal = std::function<double(double t)>;

std::vector<double> Render(double seconds, const Signal& signal) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = signal(static_cast<double>(i) / kRate);
    }
    return out;
}

// Scaled so the clip's loudest sample is at the peak given (a fraction of full scale).
std::vector<std::int16_t> Normalise(const std::vector<double>& raw, double level) {
    double peak = 1e-9;
    for (double v : raw) {
        peak = std::max(peak, std::abs(v));
    }
    std::vector<std::int16_t> out(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        out[i] = static_cast<std::int16_t>(std::lround(raw[i] / peak * level * 32767.0));
    }
    return out;
}

double Decay(double t, double rate) {
    return std::exp(-t * rate);
}

// A short fade-in avoids a click at the start of each clip.
double Attack(double t) {
    return std::min(1.0, t / 0.003);
}

double Tone(double t, double hz) {
    return std::sin(kTau * hz * t);
}

Signal Pluck(double hz, double rate, double overtone) {
    return [=](double t) {
        return Attack(t) * Decay(t, rate) * (Tone(t, hz) + overtone * Tone(t, 2.0 * hz));
    };
}

Signal Chime(double hz) {
    return [=](double t) {
        return Attack(t) *
               (Decay(t, 7.0) * Tone(t, hz) + 0.5 * Decay(t, 11.0) * Tone(t, 2.76 * hz) +
                0.25 * Decay(t, 16.0) * Tone(t, 5.4 * hz));
    };
}

// Noise through a one-pole low-pass whose cut-off falls with time.
Signal Splash(double brightness, double rate) {
    auto noise = std::make_shared<Noise>();
    auto low = std::make_shared<double>(0.0);
    return [=](double t) {
        double k = brightness * Decay(t, 4.0) + 0.02;
        *low += k * (noise->Next() - *low);
        return Attack(t) * Decay(t, rate) * *low;
    };
}

// An exponential glide from one pitch to another over the given time, then held.
Signal Sweep(double fromHz, double toHz, double seconds, double rate) {
    return [=](double t) {
        double ratio = toHz / fromHz;
        double glide = std::min(t, seconds);
        double phase =
            fromHz * seconds / std::log(ratio) * (std::pow(ratio, glide / seconds) - 1.0) +
            toHz * (t - glide);
        return Attack(t) * Decay(t, rate) * std::sin(kTau * phase);
    };
}

// A bell-like ring of pure partials: a note's harmonics only, each dying faster than the
// one below, so nothing beats against anything else and nothing is left to buzz.
Signal Bell(std::vector<double> notes, double step, double rate) {
    return [=](double t) {
        double sum = 0.0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            double local = t - step * static_cast<double>(i);
            if (local >= 0.0) {
                sum +=
                    Attack(local) * (Decay(local, rate) * Tone(local, notes[i]) +
                                     0.22 * Decay(local, 2.0 * rate) * Tone(local, 2.0 * notes[i]) +
                                     0.06 * Decay(local, 3.0 * rate) * Tone(local, 3.0 * notes[i]));
            }
        }
        return sum;
    };
}

// A drop into water: a quick falling blip under the spray, which gives the splash a body.
Signal Plop(double fromHz, double toHz, double body, Signal spray) {
    Signal blip = Sweep(fromHz, toHz, 0.08, 22.0);
    return [=](double t) { return body * blip(t) + spray(t); };
}

// A soft tick: two short partials and no noise, over in about 30 ms.
Signal Tick(double hz) {
    return [=](double t) {
        double ramp = std::min(1.0, t / 0.001);
        return ramp * (Decay(t, 110.0) * Tone(t, hz) + 0.3 * Decay(t, 180.0) * Tone(t, 2.3 * hz));
    };
}

Signal Arpeggio(std::vector<double> notes, double step) {
    return [=](double t) {
        double sum = 0.0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            double local = t - step * static_cast<double>(i);
            if (local >= 0.0) {
                sum += Attack(local) * Decay(local, 5.0) *
                       (Tone(local, notes[i]) + 0.3 * Tone(local, 2.0 * notes[i]));
            }
        }
        return sum;
    };
}

Signal Crackle() {
    auto noise = std::make_shared<Noise>();
    return [=](double t) {
        double grains = Decay(std::fmod(t, 0.045), 90.0);
        return Attack(t) * Decay(t, 9.0) * grains * noise->Next();
    };
}

// Soft clipping: the louder parts are squeezed towards the peak, so a clip played at a
// small scale still carries.
Signal Saturate(Signal signal, double drive) {
    return [=](double t) { return std::tanh(drive * signal(t)) / std::tanh(drive); };
}

// Each clip's peak is set so that at its one-shot scale every effect sounds about as loud as
// the perfect sound, but for three on purpose: the tank's splash, the biggest moment, stands
// out above a landing; the diamond's chime and a button's click stay at a landing's level
// or under it. Even at the player's loudest volume (the scale times 10 / 3) a selectable clip
// stays below full scale.
struct Clip {
    const char* file;
    double seconds;
    double peak;
    Signal signal;
};

std::vector<Clip> Clips() {
    return {
        {"pitch0.wav", 0.18, 0.99, Saturate(Pluck(660.0, 14.0, 0.3), 6.0)},
        {"pitch1.wav", 0.22, 0.99, Saturate(Pluck(523.25, 11.0, 0.6), 6.0)},
        {"pitch2.wav", 0.15, 0.99, Saturate(Pluck(880.0, 17.0, 0.1), 6.0)},
        {"splash0.wav", 0.45, 0.85, Saturate(Plop(520.0, 170.0, 0.6, Splash(0.6, 7.0)), 3.0)},
        {"splash1.wav", 0.35, 0.85, Saturate(Plop(640.0, 220.0, 0.6, Splash(0.9, 10.0)), 3.0)},
        {"splash2.wav", 0.55, 0.85, Saturate(Plop(430.0, 140.0, 0.6, Splash(0.35, 5.0)), 3.0)},
        {"perfect0.wav", 0.5, 0.36, Chime(987.77)},
        {"perfect1.wav", 0.5, 0.36, Chime(783.99)},
        {"perfect2.wav", 0.5, 0.36, Chime(1174.66)},
        {"death.wav", 0.7, 0.33, Sweep(440.0, 110.0, 0.6, 3.0)},
        {"levelClear.wav", 1.0, 0.45, Arpeggio({523.25, 659.25, 783.99, 1046.5}, 0.11)},
        {"diamond.wav", 1.1, 0.99, Bell({1318.51, 1975.53}, 0.2, 5.0)},
        {"highJump.wav", 0.45, 0.31, Sweep(220.0, 880.0, 0.35, 4.0)},
        {"brickBreak.wav", 0.4, 0.99, Saturate(Crackle(), 4.0)},
        {"click.wav", 0.06, 0.46, Tick(1200.0)},
    };
}

// Written beside and renamed over, so a reader never sees half a file.
void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error(partial.string() + ": cannot be written");
        }
    }
    std::filesystem::rename(partial, file);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: GenerateSounds OUTPUT_DIR\n";
        return 2;
    }
    try {
        std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        for (const Clip& clip : Clips()) {
            Write(
                dir / clip.file,
                WavFile::Encode(Normalise(Render(clip.seconds, clip.signal), clip.peak), kRate, 1));
        }
    } catch (const std::exception& e) {
        std::cerr << "GenerateSounds: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

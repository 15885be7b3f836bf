#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string_view>

// Every output the game produces, one JSON object per line, stamped with game time.
// Disabled (no stream) in the window, where the outputs reach real devices instead. Only the
// JSON library's names are declared here: a file that builds fields includes the library.
class Trace {
public:
    using Fields = nlohmann::ordered_json;

    void SetOutput(std::ostream* out) { out_ = out; }
    void SetClock(std::function<double()> now) { now_ = std::move(now); }
    bool enabled() const { return out_ != nullptr; }

    void Record(std::string_view ev);
    void Record(std::string_view ev, const Fields& fields);

    // Floats in the trace are written in their shortest exact form (0.1f as 0.1).
    static double Num(float value);
    static Fields Vec(float x, float y, float z);
    static Fields Rgba(float r, float g, float b, float a);

private:
    std::ostream* out_ = nullptr;
    std::function<double()> now_;
};

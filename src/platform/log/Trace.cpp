#include "platform/log/Trace.h"

#include "platform/log/NumberText.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

void Trace::Record(std::string_view ev) {
    Record(ev, Fields::object());
}

namespace {
// Text from outside may not be UTF-8; a record is written all the same.
std::string Dump(const Trace::Fields& value) {
    return value.dump(-1, ' ', false, Trace::Fields::error_handler_t::replace);
}
} // namespace

// The line is the object of "t", "ev" and then the fields, written without copying the fields
// into it: the fields' own text follows the first two's. A field named "t" or "ev" takes their
// place instead, as it would in the object.
void Trace::Record(std::string_view ev, const Fields& fields) {
    if (out_ == nullptr) {
        return;
    }
    Fields record = Fields::object();
    double t = now_ ? now_() : 0.0;
    record["t"] = std::round(t * 1e6) / 1e6;
    record["ev"] = ev;
    if (!fields.is_object() || fields.contains("t") || fields.contains("ev")) {
        for (const auto& [key, value] : fields.items()) {
            record[key] = value;
        }
        *out_ << Dump(record) << '\n';
        return;
    }
    std::string line = Dump(record);
    if (!fields.empty()) {
        line.back() = ',';
        line += std::string_view(Dump(fields)).substr(1);
    }
    *out_ << line << '\n';
}

double Trace::Num(float value) {
    // Non-finite values have no JSON form; -0 would print as "-0.0".
    if (!std::isfinite(value) || value == 0.0f) {
        return 0.0;
    }
    return NumberText::Parse(NumberText::Shortest(value)).value_or(0.0);
}

Trace::Fields Trace::Vec(float x, float y, float z) {
    return Fields::array({Num(x), Num(y), Num(z)});
}

Trace::Fields Trace::Rgba(float r, float g, float b, float a) {
    return Fields::array({Num(r), Num(g), Num(b), Num(a)});
}

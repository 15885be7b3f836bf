#include "platform/log/Trace.h"

#include "platform/log/NumberText.h"

#include <cmath>
#include <nlohmann/json.hpp>

void Trace::Record(std::string_view ev) {
    Record(ev, Fields::object());
}

void Trace::Record(std::string_view ev, const Fields& fields) {
    if (out_ == nullptr) {
        return;
    }
    Fields record = Fields::object();
    double t = now_ ? now_() : 0.0;
    record["t"] = std::round(t * 1e6) / 1e6;
    record["ev"] = ev;
    for (const auto& [key, value] : fields.items()) {
        record[key] = value;
    }
    // Text from outside may not be UTF-8; a record is written all the same.
    *out_ << record.dump(-1, ' ', false, Fields::error_handler_t::replace) << '\n';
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

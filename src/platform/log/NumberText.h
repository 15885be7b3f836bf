#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers as text, the same bytes on every standard library. Shortest is std::to_chars' plain
// form (the fewest digits that read back as the same value, fixed or scientific, whichever is
// shorter, fixed on a tie); Parse reads the whole text as std::from_chars reads a double. Where
// the library has no floating-point charconv (the web's), the same forms come from printf and
// strtod, which round exactly: the *ByPrintf and *ByStrtod forms, kept public so the desktop's
// tests hold them to charconv's.
class NumberText {
public:
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    // An optional '-', digits with an optional point, an optional exponent; or inf, infinity,
    // nan in any case. None for anything else, a part left over or a value out of range.
    static std::optional<double> Parse(std::string_view text);

    static std::string ShortestByPrintf(float value);
    static std::string ShortestByPrintf(double value);
    static std::optional<double> ParseByStrtod(std::string_view text);
};

#include "platform/log/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// A value as d.ddd × 10^exponent: its digits without trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The nearest decimal of this many digits, as printf rounds the exact binary value.
Decimal Nearest(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    Decimal decimal;
    const char* c = text;
    for (; *c != 'e'; ++c) {
        if (std::isdigit(static_cast<unsigned char>(*c))) {
            decimal.digits += *c;
        }
    }
    decimal.exponent = std::atoi(c + 1);
    return decimal;
}

// One unit more in the last digit, carrying into a new leading digit.
Decimal Up(Decimal decimal) {
    std::size_t i = decimal.digits.size();
    while (i > 0 && decimal.digits[i - 1] == '9') {
        decimal.digits[--i] = '0';
    }
    if (i == 0) {
        decimal.digits.insert(decimal.digits.begin(), '1');
        decimal.digits.pop_back();
        ++decimal.exponent;
    } else {
        ++decimal.digits[i - 1];
    }
    return decimal;
}

std::string Scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.' + d.digits.substr(1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+',
                  std::abs(d.exponent));
    return text + exponent;
}

// A whole number is written exactly, not as its shortest digits padded with zeros.
std::string Fixed(const Decimal& d, double value) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (d.exponent + 1 >= count) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + '.' +
           d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

template <class T> T Read(const std::string& text);
template <> float Read<float>(const std::string& text) {
    return std::strtof(text.c_str(), nullptr);
}
template <> double Read<double>(const std::string& text) {
    return std::strtod(text.c_str(), nullptr);
}

// The fewest digits that read back as the value, and of those the nearest to it. The nearest
// decimal of a length reads back whenever any of that length does, except just above a power
// of two, where the values below lie closer together: there the one above may read back.
template <class T> Decimal ShortestDigits(T value, int mostDigits) {
    Decimal found;
    for (int digits = 1; digits <= mostDigits; ++digits) {
        found = Nearest(static_cast<double>(value), digits);
        const T back = Read<T>(Scientific(found));
        if (back == value) {
            break;
        }
        if (back < value) {
            const Decimal above = Up(found);
            if (Read<T>(Scientific(above)) == value) {
                found = above;
                break;
            }
        }
    }
    while (found.digits.size() > 1 && found.digits.back() == '0') {
        found.digits.pop_back();
    }
    return found;
}

template <class T> std::string ShortestText(T value, int mostDigits) {
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    const Decimal decimal = ShortestDigits(std::fabs(value), mostDigits);
    std::string fixed = Fixed(decimal, std::fabs(static_cast<double>(value)));
    std::string scientific = Scientific(decimal);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SameWord(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) {
            return false;
        }
    }
    return true;
}

// The decimal form from_chars reads: digits with an optional point (at least one digit), then
// an optional exponent with an optional sign.
bool IsPlainDecimal(std::string_view text) {
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && IsDigit(text[i]); ++i) {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
        }
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

bool IsNanWord(std::string_view text) {
    if (SameWord(text, "nan")) {
        return true;
    }
    if (text.size() < 5 || !SameWord(text.substr(0, 4), "nan(") || text.back() != ')') {
        return false;
    }
    for (char c : text.substr(4, text.size() - 5)) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

template <class T> std::string ShortestOf(T value) {
#ifdef __cpp_lib_to_chars
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
#else
    return NumberText::ShortestByPrintf(value);
#endif
}
} // namespace

std::string NumberText::Shortest(float value) {
    return ShortestOf(value);
}

std::string NumberText::Shortest(double value) {
    return ShortestOf(value);
}

std::optional<double> NumberText::Parse(std::string_view text) {
#ifdef __cpp_lib_to_chars
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
#else
    return ParseByStrtod(text);
#endif
}

std::string NumberText::ShortestByPrintf(float value) {
    return ShortestText(value, 9);
}

std::string NumberText::ShortestByPrintf(double value) {
    return ShortestText(value, 17);
}

std::optional<double> NumberText::ParseByStrtod(std::string_view text) {
    const std::string_view unsigned_ = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
    const bool special =
        SameWord(unsigned_, "inf") || SameWord(unsigned_, "infinity") || IsNanWord(unsigned_);
    if (!special && !IsPlainDecimal(unsigned_)) {
        return std::nullopt;
    }
    const std::string copy(text);
    errno = 0;
    const double value = std::strtod(copy.c_str(), nullptr);
    // Beyond the largest double or below the smallest; one between is no error.
    if (errno == ERANGE && (value == 0.0 || std::isinf(value))) {
        return std::nullopt;
    }
    return value;
}

/*
 * Turns numbers and free text into names made of ASCII letters, digits and underscores. Clean
 * walks the text once and decides each character by its neighbours, so signs and decimal points
 * inside numbers stay readable.
 */
#include "support/RowName.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace row_name {
namespace {
bool IsAlnum(char c) {
    // The cast is needed because isalnum has undefined behaviour for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

void Separate(std::string& name) {
    if (!name.empty() && name.back() != '_') {
        name += '_';
    }
}
} // namespace

std::string Number(double value) {
    char text[32];
    // Whole numbers print in full, since %g would turn 1000000 into 1e+06; the 1e15 limit keeps
    // the digits well inside the buffer.
    if (std::abs(value) < 1e15 && value == std::floor(value)) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

std::string Clean(std::string_view text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool before = i > 0 && IsDigit(text[i - 1]);
        const bool after = i + 1 < text.size() && IsDigit(text[i + 1]);
        // "-7.5" becomes minus7p5, while "3-4" becomes 3_4 because a minus after a letter or digit
        // is a plain separator.
        if (IsAlnum(c)) {
            name += c;
        } else if (c == '.' && before && after) {
            name += 'p';
        } else if (c == '-' && after && (i == 0 || !IsAlnum(text[i - 1]))) {
            Separate(name);
            name += "minus";
        } else if (c == '\t' || c == '\r') {
            Separate(name);
            name += c == '\t' ? "tab_" : "cr_";
        } else {
            Separate(name);
        }
    }
    // Separators at the end go, and text with nothing to keep, such as "--", is named "empty".
    while (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "empty" : name;
}
} // namespace row_name

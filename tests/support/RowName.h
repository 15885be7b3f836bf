#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace row_name {
std::string Number(double value);
// Letters and digits kept, every other run one underscore, since gtest takes nothing else;
// a minus sign and a decimal point survive as "minus" and "p".
std::string Clean(std::string_view text);

template <class Part> std::string Piece(const Part& part) {
    if constexpr (std::is_same_v<Part, bool>) {
        return part ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<Part>) {
        return Number(static_cast<double>(part));
    } else if constexpr (std::is_convertible_v<const Part&, std::string_view>) {
        return std::string(std::string_view(part));
    } else {
        std::string joined;
        for (const auto& item : part) {
            joined += Piece(item) + " ";
        }
        return joined;
    }
}
} // namespace row_name

// A table row's name from words, numbers and lists of them: RowName("step", 2, "of", 83)
// is step_2_of_83.
template <class... Parts> std::string RowName(const Parts&... parts) {
    std::string joined;
    ((joined += row_name::Piece(parts), joined += ' '), ...);
    return row_name::Clean(joined);
}

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside the game (stored keys and texts, file names, script words) as it may
// appear in a log line, an error or the trace: valid UTF-8 on one line, control bytes and
// bytes that are not UTF-8 written as \xNN, and a word longer than kMaxWord characters
// cut to that length with an ellipsis.
std::string PrintableText(std::string_view text);

// The length of the valid UTF-8 sequence that starts at text[at], or 0 when none does there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

inline constexpr std::size_t kMaxWord = 160;

/*
 * Walks text one UTF-8 sequence at a time and builds a copy fit for a log line. Utf8SequenceLength
 * decodes and checks the sequence at a position, and PrintableText uses its answer to copy the
 * sequence, escape its bytes or drop it as part of an overlong word. A zero length marks a byte
 * that starts no valid sequence.
 */
#include "platform/log/PrintableText.h"

#include <cstdint>

// Reads text[at] unchecked, so at must be below text.size().
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t point = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, min = 0x80, point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, min = 0x800, point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, min = 0x10000, point = lead & 0x07;
    } else {
        return 0;
    }
    // Tested before the loop below, which would otherwise read past a sequence cut off by the end
    // of the text.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) {
            return 0;
        }
        point = (point << 6) | (byte(i) & 0x3f);
    }
    const bool surrogate = point >= 0xd800 && point <= 0xdfff;
    // The minimum refuses overlong forms: c0 80 decodes to 0, below 0x80, so it gives 0.
    return point < min || point > 0x10ffff || surrogate ? 0 : length;
}

namespace {
bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) {
        return lead < 0x20 || lead == 0x7f;
    }
    // U+0080 .. U+009F, the second set of control characters.
    return sequence.size() == 2 && lead == 0xc2 && static_cast<unsigned char>(sequence[1]) < 0xa0;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
    constexpr const char* kHex = "0123456789abcdef";
    for (const char c : bytes) {
        const auto value = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[value >> 4];
        out += kHex[value & 0x0f];
    }
}
} // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t wordLength = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        // An invalid byte is taken alone, so the scan always advances and can pick up a valid
        // sequence right after it.
        const std::string_view sequence = text.substr(at, length == 0 ? 1 : length);
        at += sequence.size();
        // Only a space ends a word; a tab or an escaped byte counts as one character of it.
        wordLength = sequence == " " ? 0 : wordLength + 1;
        if (wordLength > kMaxWord) {
            if (wordLength == kMaxWord + 1) {
                out += "\u2026";
            }
            continue;
        }
        if (length == 0 || IsControl(sequence)) {
            AppendEscaped(out, sequence);
        } else {
            out += sequence;
        }
    }
    return out;
}

/*
 * Parses the text of a .po file into a map from English message to translation, and answers
 * lookups with the placeholders filled in. ReadPo checks the bytes, has PoReader cut the text into
 * entries line by line, then checks each entry and keeps the usable ones. A bad entry fails the
 * whole file with an Error naming a line. Lookups go through Format, which falls back to the
 * English and notes the miss in missing_, so even a const lookup can write.
 */
#include "platform/lang/Catalogue.h"

#include "platform/log/PrintableText.h"

#include <optional>
#include <vector>

namespace {
// The placeholders of a message in order, each as its conversion letter; none when a '%'
// starts no placeholder.
std::optional<std::string> Placeholders(std::string_view text) {
    // "%d of %s" gives "ds" and "100%%" gives an empty string, which is still a valid result and
    // differs from nullopt.
    std::string found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        if (i + 1 == text.size()) {
            return std::nullopt;
        }
        const char kind = text[++i];
        if (kind == 'd' || kind == 's') {
            found += kind;
        } else if (kind != '%') {
            return std::nullopt;
        }
    }
    return found;
}

// Arguments are used up from left to right: "%d of %s" with the one argument "3" gives "3 of ". A
// '%' at the very end is copied as it stands.
std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    const std::string_view* next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            const char kind = pattern[++i];
            if (kind == '%') {
                out += '%';
            } else if (next != args.end()) {
                out += *next++;
            }
            continue;
        }
        out += pattern[i];
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view start) {
    // substr stops at the end of the text, so a text shorter than the start compares unequal and
    // nothing is read past its end.
    return text.substr(0, start.size()) == start;
}

// The '\r' in the set lets files with CRLF line ends read like those with plain ones.
std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One message as the file spells it, and where it starts.
struct Entry {
    int line = 0;
    bool fuzzy = false;
    std::optional<std::string> id;
    std::optional<std::string> text;
};

// A reader for one pass: it keeps a view of the text, which must outlive it, and Entries moves the
// result out. A message is gathered in current_ and stored by Finish when the next one, a flag
// line or the end of the text closes it.
class PoReader {
public:
    explicit PoReader(std::string_view text) : text_(text) {}

    std::vector<Entry> Entries() {
        std::size_t at = 0;
        while (at < text_.size()) {
            std::size_t end = text_.find('\n', at);
            if (end == std::string_view::npos) {
                end = text_.size();
            }
            ++line_;
            Line(Trimmed(text_.substr(at, end - at)));
            at = end + 1;
        }
        // Nothing follows the last message to close it, so it is stored here.
        Finish();
        return std::move(entries_);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw Catalogue::Error("line " + std::to_string(line_) + ": " + what);
    }

private:
    void Line(std::string_view line) {
        if (line.empty()) {
            return;
        }
        if (line[0] == '#') {
            Comment(line);
        } else if (line[0] == '"') {
            if (open_ == nullptr) {
                Fail("a string with no msgid or msgstr before it");
            }
            *open_ += String(line);
        } else if (StartsWith(line, "msgid ")) {
            // Closes the message before; the space in "msgid " keeps msgid_plural out of this
            // branch, so it reaches its own error below.
            Finish();
            current_.line = line_;
            current_.id = String(Trimmed(line.substr(6)));
            // Continuation lines write straight into current_ through this pointer, so Finish must
            // clear it before current_ is moved away.
            open_ = &*current_.id;
        } else if (StartsWith(line, "msgstr ")) {
            // A second msgstr for the same msgid fails here too, as the text is already set.
            if (!current_.id || current_.text) {
                Fail("a msgstr with no msgid before it");
            }
            current_.text = String(Trimmed(line.substr(7)));
            open_ = &*current_.text;
        } else if (StartsWith(line, "msgctxt") || StartsWith(line, "msgid_plural") ||
                   StartsWith(line, "msgstr[")) {
            Fail("contexts and plural forms are not used by the game's messages");
        } else {
            Fail("expected a comment, msgid, msgstr or a string in double quotes");
        }
    }

    // Flags belong to the message that follows; obsolete messages (#~) are comments.
    void Comment(std::string_view line) {
        if (!StartsWith(line, "#,")) {
            return;
        }
        // The message before must be stored first, or Finish would give it the flag meant for the
        // next one. A flag line between a msgid and its msgstr therefore fails.
        Finish();
        std::string_view flags = line.substr(2);
        // For "#, c-format, fuzzy" the loop sees "c-format" and then "fuzzy"; flags other than
        // fuzzy are passed over.
        while (!flags.empty()) {
            const std::size_t comma = flags.find(',');
            if (Trimmed(flags.substr(0, comma)) == "fuzzy") {
                fuzzyNext_ = true;
            }
            flags = comma == std::string_view::npos ? std::string_view() : flags.substr(comma + 1);
        }
    }

    void Finish() {
        open_ = nullptr;
        if (!current_.id) {
            return;
        }
        if (!current_.text) {
            // Fail reports line_, so it is set back to the line of the msgid rather than the one
            // where the gap was noticed.
            line_ = current_.line;
            Fail("a msgid without its msgstr");
        }
        // The flag is used up only when a message is stored; the early return above leaves it
        // waiting for its message.
        current_.fuzzy = fuzzyNext_;
        fuzzyNext_ = false;
        entries_.push_back(std::move(current_));
        current_ = Entry{};
    }

    // A string in double quotes, its escapes read.
    std::string String(std::string_view quoted) const {
        if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
            Fail("expected a string in double quotes");
        }
        const std::string_view inside = quoted.substr(1, quoted.size() - 2);
        std::string out;
        for (std::size_t i = 0; i < inside.size(); ++i) {
            const char c = inside[i];
            // The cast matters where char is signed: bytes of a UTF-8 sequence would be negative
            // and count as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("a control character in a string (write \\n or \\t)");
            }
            if (c == '"') {
                Fail("a double quote inside a string (write \\\")");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // The outer quotes are already off, so a line ending in \" leaves its backslash last
            // and fails here instead of reading past the end.
            if (++i == inside.size()) {
                Fail("a string ends in a lone backslash");
            }
            switch (inside[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                Fail(std::string("an escape the game does not read: \\") + inside[i]);
            }
        }
        return out;
    }

    std::string_view text_;
    int line_ = 0;
    std::vector<Entry> entries_;
    Entry current_;
    bool fuzzyNext_ = false;
    // The string that continuation lines add to.
    std::string* open_ = nullptr;
};

// The value of a "Field: value" line of the header; empty when it has none.
std::string HeaderField(std::string_view header, std::string_view field) {
    std::size_t at = 0;
    while (at < header.size()) {
        std::size_t end = header.find('\n', at);
        if (end == std::string_view::npos) {
            end = header.size();
        }
        const std::string_view line = header.substr(at, end - at);
        // The colon must follow directly, so asking for "Language" does not match a
        // "Language-Team:" line.
        if (StartsWith(line, field) && line.substr(field.size(), 1) == ":") {
            return std::string(Trimmed(line.substr(field.size() + 1)));
        }
        at = end + 1;
    }
    return {};
}

// Counts lines from 1 as PoReader does, so both report the same numbers for the same place.
void CheckUtf8(std::string_view text) {
    int line = 1;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            throw Catalogue::Error("line " + std::to_string(line) + ": a byte that is not UTF-8");
        }
        line += text[at] == '\n' ? 1 : 0;
        at += length;
    }
}
} // namespace

Catalogue Catalogue::ReadPo(std::string_view text) {
    CheckUtf8(text);
    PoReader reader(text);
    Catalogue catalogue;
    bool header = false;
    for (Entry& entry : reader.Entries()) {
        const auto fail = [&entry](const std::string& what) {
            throw Error("line " + std::to_string(entry.line) + ": " + what);
        };
        // Continuation lines are joined by now, so a long message written as an empty msgid with
        // strings below it is not taken for the header.
        if (entry.id->empty()) {
            if (header) {
                fail("a second header");
            }
            header = true;
            if (HeaderField(*entry.text, "Content-Type").find("charset=UTF-8") ==
                std::string::npos) {
                fail("the header's Content-Type must say charset=UTF-8");
            }
            catalogue.language_ = HeaderField(*entry.text, "Language");
            if (catalogue.language_.empty()) {
                fail("the header names no Language");
            }
            continue;
        }
        if (catalogue.messages_.contains(*entry.id)) {
            fail("a second message " + PrintableText(*entry.id));
        }
        const auto expected = Placeholders(*entry.id);
        if (!expected) {
            fail("a '%' that is no %d, %s or %% in the message");
        }
        // "%d of %s" gives "ds" and "%s: %d" gives "sd", so that pair fails, as does a translation
        // with a stray '%'. This comes before the fuzzy test, so a fuzzy entry must match as well.
        if (!entry.text->empty() && Placeholders(*entry.text) != expected) {
            fail("the translation's placeholders are not the message's");
        }
        if (!entry.fuzzy && !entry.text->empty()) {
            catalogue.messages_.emplace(std::move(*entry.id), std::move(*entry.text));
        }
    }
    if (!header) {
        throw Error("line 1: no header (msgid \"\") naming the language");
    }
    return catalogue;
}

std::string Catalogue::Text(std::string_view id) const {
    // Goes through Format even without arguments, so that "%%" becomes "%" and misses are
    // remembered.
    return Format(id, {});
}

std::string Catalogue::Format(std::string_view id,
                              std::initializer_list<std::string_view> args) const {
    const auto found = messages_.find(id);
    if (found == messages_.end()) {
        // A set keeps one copy however often the same text is asked for.
        missing_.emplace(id);
        return Substitute(id, args);
    }
    return Substitute(found->second, args);
}

/*
 * Turns a script's commands back into text, one line per command. ScriptText walks the commands
 * and keeps their line numbers, ScriptLine visits a command's action, and LineOf holds the wording
 * for each type, with helpers for the longer forms. Numbers that are not whole go through Exact,
 * and saved keys and texts through JsonBytes, so that reading the line gives the same value again.
 */
#include "script/ScriptText.h"

#include "platform/log/NumberText.h"
#include "platform/log/PrintableText.h"

#include <nlohmann/json.hpp>

namespace {
using ServiceKind = ServiceScript::Kind;

// Shortest text that reads back as the same double; a float widens exactly, so it survives
// being read as a double and narrowed again.
std::string Exact(double value) {
    return NumberText::Shortest(value);
}

// For the touch commands, whose finger is 0 or 1; FingerLine writes the id itself instead.
std::string FingerWord(int finger) {
    return finger == 0 ? "touch" : "finger2";
}

std::string Pair(glm::vec2 value) {
    return Exact(value.x) + " " + Exact(value.y);
}

std::string OnOff(bool on) {
    return on ? "on" : "off";
}

// Each case returns, so the empty string at the end is reached only by a kind outside the list.
std::string ServiceLine(const ServiceScript::Cue& cue) {
    switch (cue.kind) {
    case ServiceKind::AdReady:
        return "ad ready";
    case ServiceKind::AdReward:
        return "ad reward";
    case ServiceKind::AdClose:
        return "ad close";
    case ServiceKind::AdFailLoad:
        return "ad fail-load " + cue.text;
    case ServiceKind::AdFailShow:
        return "ad fail-show " + cue.text;
    case ServiceKind::Network:
        return "network " + OnOff(cue.on);
    case ServiceKind::Remote:
        return "remote " + cue.key + " " + cue.text;
    }
    return {};
}

// Up and cancel are written without event.value, as only the other three kinds have a position or
// a move to give.
std::string FingerLine(const TouchInput::RawEvent& event) {
    const std::string finger = "finger " + std::to_string(event.fingerId);
    switch (event.kind) {
    case TouchInput::Kind::Down:
        return finger + " down " + Pair(event.value);
    case TouchInput::Kind::MoveTo:
        return finger + " to " + Pair(event.value);
    case TouchInput::Kind::MoveBy:
        return finger + " by " + Pair(event.value);
    case TouchInput::Kind::Up:
        return finger + " up";
    case TouchInput::Kind::Cancel:
        return finger + " cancel";
    }
    return {};
}

// Where the UTF-8 that starts at bytes[at] ends.
std::size_t EndOfUtf8(std::string_view bytes, std::size_t at) {
    // Stops at the first byte that starts no valid sequence. If that is the byte at the given
    // index, the index comes back unchanged, which JsonBytes takes as the sign to escape a single
    // byte.
    while (at < bytes.size()) {
        const std::size_t length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            break;
        }
        at += length;
    }
    return at;
}

// A JSON string of any bytes: what is UTF-8 escaped as JSON escapes it, every other byte as
// \xNN, which JSON has no meaning for and a script reads back as that byte.
std::string JsonBytes(std::string_view bytes) {
    // Works through the bytes in runs: a stretch of UTF-8 goes to the JSON library whole, and a
    // byte that fits no sequence is written by hand. Each pass moves forward by at least one byte,
    // so the loop ends. Empty input gives just the two quotes.
    constexpr const char* kHex = "0123456789abcdef";
    std::string out = "\"";
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = EndOfUtf8(bytes, at);
        if (end == at) {
            // Made unsigned first, since a plain char may be negative and its shift would then
            // index outside kHex. Byte 0xff gives 15 and 15, written as \xff.
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
            continue;
        }
        const std::string quoted =
            nlohmann::json(std::string(bytes.substr(at, end - at))).dump(-1, ' ', true);
        // Drops the quotes dump puts around the run, as the runs share one pair: for ab it returns
        // 4 characters, and the 2 from index 1 are kept.
        out.append(quoted, 1, quoted.size() - 2);
        at = end;
    }
    return out + '"';
}

// The member name keeps the value's type: the number 5 is written as "int":5 and the text 5 as
// "text":"5".
std::string SavedLine(const PrefsStore::Entry& entry) {
    std::string text = "{\"key\":" + JsonBytes(entry.key);
    if (const auto* number = std::get_if<std::int32_t>(&entry.value)) {
        text += ",\"int\":" + std::to_string(*number) + "}";
    } else {
        text += ",\"text\":" + JsonBytes(std::get<std::string>(entry.value)) + "}";
    }
    // '#' only ever stands inside a JSON string, where its escape reads back the same and
    // no comment begins.
    for (std::size_t at = text.find('#'); at != std::string::npos; at = text.find('#', at)) {
        // The replacement holds no '#', so searching again from the same index finds the next one
        // and the loop ends.
        text.replace(at, 1, "\\u0023");
    }
    return "saved " + text;
}

// One overload for each kind of action. std::visit needs a call that fits every alternative, so a
// new command type does not compile until it has its wording here.
struct LineOf {
    std::string operator()(const command::Wait& c) const { return "wait " + Exact(c.seconds); }
    std::string operator()(const command::Frames& c) const {
        return "frames " + std::to_string(c.count);
    }
    std::string operator()(const command::Press& c) const { return "press " + c.name; }
    std::string operator()(const command::TouchDown& c) const {
        return FingerWord(c.finger) + " down " + Pair(c.position);
    }
    std::string operator()(const command::TouchMove& c) const {
        return FingerWord(c.finger) + " move " + Pair(c.delta);
    }
    std::string operator()(const command::TouchHold&) const { return "touch hold"; }
    std::string operator()(const command::TouchUp& c) const { return FingerWord(c.finger) + " up"; }
    std::string operator()(const command::Service& c) const { return ServiceLine(c.cue); }
    std::string operator()(const command::Clock& c) const {
        return "clock " + c.now.ToPreciseString();
    }
    std::string operator()(const command::FrameTime& c) const {
        return "frame-time " + Exact(c.seconds);
    }
    std::string operator()(const command::Pause& c) const { return "pause " + OnOff(c.on); }
    std::string operator()(const command::Screen& c) const {
        return "screen " + std::to_string(c.width) + "x" + std::to_string(c.height);
    }
    std::string operator()(const command::Finger& c) const { return FingerLine(c.event); }
    std::string operator()(const command::SoundKey&) const { return "key M"; }
    // The direction after the name sets this apart from a tap, which is written as the name alone.
    std::string operator()(const command::KeyEvent& c) const {
        return "key " + std::string(KeyInput::Name(c.event.key)) +
               (c.event.kind == KeyInput::Kind::Down ? " down" : " up");
    }
    std::string operator()(const command::KeyTap& c) const {
        return "key " + std::string(KeyInput::Name(c.key));
    }
    std::string operator()(const command::Recording&) const { return "recording"; }
    std::string operator()(const command::Country& c) const { return "country " + c.code; }
    std::string operator()(const command::Language& l) const { return "lang " + l.code; }
    std::string operator()(const command::Saved& c) const { return SavedLine(c.entry); }
    std::string operator()(const command::Dump&) const { return "dump"; }
    std::string operator()(const command::Quit&) const { return "quit"; }
};
} // namespace

std::string ScriptText(const Script& script) {
    std::string text;
    int line = 1;
    for (const ScriptCommand& command : script.commands()) {
        // Blank lines keep each command on its own line number.
        for (; line < command.line; ++line) {
            text += '\n';
        }
        text += ScriptLine(command) + '\n';
        ++line;
    }
    return text;
}

// Gives the line without its newline or its number; ScriptText adds the one and keeps the other by
// position.
std::string ScriptLine(const ScriptCommand& command) {
    return std::visit(LineOf{}, command.action);
}

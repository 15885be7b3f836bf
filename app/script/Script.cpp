/*
 * Turns the text of a script into a list of typed commands. Script::Parse cuts the text into
 * lines, drops what follows a '#', splits the rest into words and hands them to the parser that
 * Parsers() holds under the first word. That parser checks word counts and ranges and returns an
 * action, or throws a ScriptError with the line's number, which ends the whole parse. Header
 * commands must come before all others, and the accessors for language, country and saved state
 * search the finished list.
 */
#include "script/Script.h"

#include "platform/lang/LocaleLanguage.h"
#include "platform/log/NumberText.h"
#include "platform/sdk/DesktopRemoteSettings.h"
#include "platform/storage/JsonFile.h"
#include "script/ScriptError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace {
// One line split into words, with where each word starts so a message can take the rest.
class Line {
public:
    // Words are views into the given text, so a Line must not outlive it. words_ and starts_ grow
    // together and share their indexes: "wait 2" gives the words "wait" and "2" with the starts 0
    // and 5. A carriage return counts as a blank, so lines ended the Windows way read the same.
    Line(int number, std::string_view text) : number_(number), text_(text) {
        std::size_t at = 0;
        while (true) {
            at = text_.find_first_not_of(" \t\r", at);
            if (at == std::string_view::npos) {
                break;
            }
            std::size_t end = text_.find_first_of(" \t\r", at);
            if (end == std::string_view::npos) {
                end = text_.size();
            }
            starts_.push_back(at);
            words_.push_back(text_.substr(at, end - at));
            at = end;
        }
    }

    int number() const { return number_; }
    bool empty() const { return words_.empty(); }
    std::size_t size() const { return words_.size(); }
    // at() throws std::out_of_range rather than ScriptError for a missing word, so a parser checks
    // the number of words before it reads them.
    std::string word(std::size_t i) const { return std::string(words_.at(i)); }
    // Everything from word i to the end of the line, spaces inside kept.
    std::string RestFrom(std::size_t i) const {
        // For "ad fail-load no  net " and i = 2 this gives "no  net": both inner spaces stay and
        // the trailing one goes. Word i is never blank, so the search for the last non-blank
        // always finds one.
        std::string_view rest = text_.substr(starts_.at(i));
        return std::string(rest.substr(0, rest.find_last_not_of(" \t\r") + 1));
    }

    // Being noreturn, it lets a parser that returns an Action end in Fail without a return after
    // it.
    [[noreturn]] void Fail(const std::string& reason) const { throw ScriptError(number_, reason); }

    void ExpectWords(std::size_t count, const std::string& usage) const {
        if (words_.size() != count) {
            Fail("expected '" + usage + "'");
        }
    }
    void ExpectAtLeast(std::size_t count, const std::string& usage) const {
        if (words_.size() < count) {
            Fail("expected '" + usage + "'");
        }
    }

    // Both bounds are allowed values. Text that is no number becomes NaN, so the one test below
    // turns down bad text, infinities and values out of range with the same message.
    double Number(std::size_t i, const std::string& what, double min, double max) const {
        const std::string text = word(i);
        const double value = NumberText::Parse(text).value_or(std::nan(""));
        if (!std::isfinite(value) || value < min || value > max) {
            Fail(what + " must be a number from " + Shortest(min) + " to " + Shortest(max) +
                 ", not '" + text + "'");
        }
        return value;
    }

    std::int64_t Whole(std::size_t i, const std::string& what, std::int64_t min,
                       std::int64_t max) const {
        const std::string text = word(i);
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The conversion must use up the whole word: "12x" stops at the x and is refused. So is a
        // leading plus sign, which from_chars does not read, and a number too large for 64 bits,
        // which it reports as an error.
        if (ec != std::errc() || end != text.data() + text.size() || value < min || value > max) {
            Fail(what + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", not '" + text + "'");
        }
        return value;
    }

    bool OnOff(std::size_t i) const {
        const std::string text = word(i);
        if (text != "on" && text != "off") {
            Fail("expected 'on' or 'off', not '" + text + "'");
        }
        return text == "on";
    }

private:
    static std::string Shortest(double value) { return NumberText::Shortest(value); }

    int number_;
    std::string_view text_;
    std::vector<std::string_view> words_;
    std::vector<std::size_t> starts_;
};

using Action = decltype(ScriptCommand::action);
using Parser = std::function<Action(const Line&)>;

// The largest screen side in pixels; no touch starts or moves further.
constexpr double kMaxPixels = 16384.0;

// Serves both "touch" (finger 0) and "finger2" (finger 1). TouchHold carries no finger number, and
// canHold is true only for "touch", so "finger2 hold" falls through to the usage message.
Action Finger(const Line& line, int finger, bool canHold) {
    const std::string name = line.word(0);
    const std::string usage =
        name + (canHold ? " down X Y | move DX DY | hold | up" : " down X Y | move DX DY | up");
    line.ExpectAtLeast(2, usage);
    const std::string verb = line.word(1);
    if (verb == "down") {
        line.ExpectWords(4, name + " down X Y");
        // A touch starts at 0 or more on both axes, while a move below is an offset and may be
        // negative.
        return command::TouchDown{finger,
                                  {static_cast<float>(line.Number(2, "X", 0.0, kMaxPixels)),
                                   static_cast<float>(line.Number(3, "Y", 0.0, kMaxPixels))}};
    }
    if (verb == "move") {
        line.ExpectWords(4, name + " move DX DY");
        return command::TouchMove{
            finger,
            {static_cast<float>(line.Number(2, "DX", -kMaxPixels, kMaxPixels)),
             static_cast<float>(line.Number(3, "DY", -kMaxPixels, kMaxPixels))}};
    }
    if (verb == "hold" && canHold) {
        line.ExpectWords(2, name + " hold");
        return command::TouchHold{};
    }
    if (verb == "up") {
        line.ExpectWords(2, name + " up");
        return command::TouchUp{finger};
    }
    line.Fail("expected '" + usage + "', not '" + verb + "'");
}

Action Ad(const Line& line) {
    const std::string usage = "ad ready | reward | close | fail-load MSG | fail-show MSG";
    line.ExpectAtLeast(2, usage);
    const std::string what = line.word(1);
    using Kind = ServiceScript::Kind;
    // The tables are built on the first "ad" line and kept. The first holds the events that take
    // no further word, the second those that need a message.
    static const std::map<std::string, Kind> plain = {
        {"ready", Kind::AdReady}, {"reward", Kind::AdReward}, {"close", Kind::AdClose}};
    static const std::map<std::string, Kind> failures = {{"fail-load", Kind::AdFailLoad},
                                                         {"fail-show", Kind::AdFailShow}};
    if (auto it = plain.find(what); it != plain.end()) {
        line.ExpectWords(2, "ad " + what);
        return command::Service{{it->second, "", "", false}};
    }
    if (auto it = failures.find(what); it != failures.end()) {
        line.ExpectAtLeast(3, "ad " + what + " MSG");
        // The message is the rest of the line rather than one word, so it may contain spaces.
        return command::Service{{it->second, "", line.RestFrom(2), false}};
    }
    line.Fail("expected '" + usage + "', not '" + what + "'");
}

Action Clock(const Line& line) {
    line.ExpectWords(2, "clock YYYY-MM-DDTHH:MM:SS[.mmm]");
    auto now = DateTime::ParseWithFraction(line.word(1));
    if (!now) {
        line.Fail("'" + line.word(1) +
                  "' is not a real date and time written YYYY-MM-DDTHH:MM:SS[.mmm]");
    }
    return command::Clock{*now};
}

Action ScreenSize(const Line& line) {
    line.ExpectWords(2, "screen WxH");
    const std::string text = line.word(1);
    // "1280x720" splits into "1280" and "720". Without an x the first part is the whole word and
    // the second is empty, which from_chars refuses below. In "1x2x3" the second part is "2x3",
    // where the conversion stops early, so that fails too.
    const std::size_t x = text.find('x');
    int sides[2] = {0, 0};
    const std::string_view parts[2] = {
        std::string_view(text).substr(0, x),
        x == std::string::npos ? std::string_view() : std::string_view(text).substr(x + 1)};
    for (int i = 0; i < 2; ++i) {
        auto [end, ec] =
            std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), sides[i]);
        if (ec != std::errc() || end != parts[i].data() + parts[i].size() || sides[i] < 1 ||
            sides[i] > static_cast<int>(kMaxPixels)) {
            // The 16384 in this message repeats kMaxPixels, so the two must change together.
            line.Fail("expected 'screen WxH' with sides from 1 to 16384, not '" + text + "'");
        }
    }
    return command::Screen{sides[0], sides[1]};
}

Action RawFinger(const Line& line) {
    const std::string usage = "finger ID down X Y | to X Y | by DX DY | up | cancel";
    line.ExpectAtLeast(3, usage);
    // The upper limit is the largest int, so the cast loses nothing.
    const int id = static_cast<int>(line.Whole(1, "ID", 0, std::numeric_limits<int>::max()));
    using Kind = TouchInput::Kind;
    static const std::map<std::string, Kind> placed = {
        {"down", Kind::Down}, {"to", Kind::MoveTo}, {"by", Kind::MoveBy}};
    static const std::map<std::string, Kind> plain = {{"up", Kind::Up}, {"cancel", Kind::Cancel}};
    const std::string verb = line.word(2);
    if (auto it = placed.find(verb); it != placed.end()) {
        const bool by = it->second == Kind::MoveBy;
        line.ExpectWords(5, by ? "finger ID by DX DY" : "finger ID " + verb + " X Y");
        // Unlike "touch down", a raw finger may be put down or moved to negative coordinates, as
        // one lower bound serves positions and offsets alike.
        glm::vec2 value{
            static_cast<float>(line.Number(3, by ? "DX" : "X", -kMaxPixels, kMaxPixels)),
            static_cast<float>(line.Number(4, by ? "DY" : "Y", -kMaxPixels, kMaxPixels))};
        return command::Finger{{it->second, id, value}};
    }
    if (auto it = plain.find(verb); it != plain.end()) {
        line.ExpectWords(3, "finger ID " + verb);
        // Lifting and cancelling name no place, so the position is just filled with zeros.
        return command::Finger{{it->second, id, glm::vec2(0.0f)}};
    }
    line.Fail("expected '" + usage + "', not '" + verb + "'");
}

// "key M", the sound key; "key NAME", a key pressed; "key NAME down|up", as a recording has it.
Action KeyLine(const Line& line) {
    const std::string usage = "key M | key NAME | key NAME down|up, NAME one of Left, Right, Up, "
                              "Down, Enter, Tab, Shift+Tab, Escape";
    line.ExpectAtLeast(2, usage);
    // Tested before the named keys and only for exactly two words: "key M down" goes on to the
    // lookup by name like any other key.
    if (line.size() == 2 && line.word(1) == "M") {
        return command::SoundKey{};
    }
    const std::optional<Key> key = KeyInput::Named(line.word(1));
    // The length is checked here because the two accepted forms differ in it: two words are a tap,
    // three an event.
    if (!key || line.size() > 3) {
        line.Fail("expected '" + usage + "', not '" + line.RestFrom(1) + "'");
    }
    if (line.size() == 2) {
        return command::KeyTap{*key};
    }
    const std::string verb = line.word(2);
    if (verb != "down" && verb != "up") {
        line.Fail("expected 'key " + line.word(1) + " down|up', not '" + verb + "'");
    }
    return command::KeyEvent{{verb == "down" ? KeyInput::Kind::Down : KeyInput::Kind::Up, *key}};
}

Action Country(const Line& line) {
    line.ExpectWords(2, "country CC");
    if (!Script::IsCountryCode(line.word(1))) {
        line.Fail("the country must be two capital letters, not '" + line.word(1) + "'");
    }
    return command::Country{line.word(1)};
}

Action Language(const Line& line) {
    line.ExpectWords(2, "lang LL");
    if (!Script::IsLanguageCode(line.word(1))) {
        line.Fail("the language must be two or three lower-case letters, not '" + line.word(1) +
                  "'");
    }
    return command::Language{line.word(1)};
}

// The value is delivered as the remote-settings file's values are, so it nests no deeper.
Action Remote(const Line& line) {
    line.ExpectAtLeast(3, "remote KEY VALUE");
    const std::string value = line.RestFrom(2);
    // The parse only serves to measure the depth. Text that is not JSON for another reason is not
    // refused here, and the command carries the value as written, not the parsed result.
    const auto parsed = JsonFile::Parse(value, DesktopRemoteSettings::kMaxDepth);
    if (const auto* fault = std::get_if<JsonFile::Fault>(&parsed); fault && fault->tooDeep) {
        line.Fail("VALUE nests deeper than " + std::to_string(DesktopRemoteSettings::kMaxDepth) +
                  " levels");
    }
    return command::Service{{ServiceScript::Kind::Remote, line.word(1), value, false}};
}

bool FitsInt32(const nlohmann::json& number) {
    constexpr std::int64_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    // Unsigned values need their own branch: 18446744073709551615 read as a signed 64-bit number
    // would come out as -1 and seem to fit. A number with a fraction part, even 5.0, is no integer
    // for the library and is refused.
    if (number.is_number_unsigned()) {
        return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMost);
    }
    return number.is_number_integer() && number.get<std::int64_t>() >= kLeast &&
           number.get<std::int64_t>() <= kMost;
}

// The bytes a JSON string literal of a saved line stands for, its quotes left off: JSON's own
// escapes, and \xNN for a byte that is not UTF-8. None for a literal that is neither.
std::optional<std::string> StringBytes(std::string_view literal) {
    // piece gathers text that JSON can decode by itself, and bytes the finished result. The
    // literal must hold no bare quote, which would end the string early when piece is put in
    // quotes; TakeStrings cuts literals at the first such quote.
    std::string bytes;
    std::string piece;
    // Decodes what has been gathered and empties piece for the next stretch. An unknown escape or
    // text that is not UTF-8 makes the parse give no string, and the whole literal is then
    // refused.
    const auto takePiece = [&bytes, &piece] {
        const auto json = nlohmann::json::parse("\"" + piece + "\"", nullptr, false);
        piece.clear();
        if (!json.is_string()) {
            return false;
        }
        bytes += json.get<std::string>();
        return true;
    };
    for (std::size_t at = 0; at < literal.size(); ++at) {
        if (literal[at] != '\\' || at + 1 == literal.size() || literal[at + 1] != 'x') {
            // A backslash is taken together with the character after it. Otherwise the second half
            // of an escaped backslash followed by "x41" would be read as the start of a byte
            // escape.
            const std::size_t length = literal[at] == '\\' ? 2 : 1;
            piece += literal.substr(at, length);
            at += length - 1;
            continue;
        }
        unsigned value = 0;
        const char* digits = literal.data() + at + 2;
        // The end is capped so that an escape cut off by the end of the literal is not read past
        // it.
        const char* end = literal.data() + std::min(at + 4, literal.size());
        auto [stop, ec] = std::from_chars(digits, end, value, 16);
        // Exactly two hex digits are required. The piece before the escape is flushed first to
        // keep the order: a\xffb gives the letter a, the byte 255, then the letter b.
        if (ec != std::errc() || stop != digits + 2 || !takePiece()) {
            return std::nullopt;
        }
        bytes += static_cast<char>(value);
        // Three here and one from the loop step over the four characters of the escape.
        at += 3;
    }
    // Takes what follows the last byte escape, or the whole literal when there was none. An empty
    // piece decodes to an empty string and is accepted.
    if (!takePiece()) {
        return std::nullopt;
    }
    return bytes;
}

// A saved line's JSON with every string literal decoded and taken out; each stands in the
// text as "N", its place in strings, so that the JSON library reads the rest.
struct TakenStrings {
    std::string json;
    std::vector<std::string> strings;
};

// {"key": "a", "int": 5} becomes {"0": "1", "2": 5} with the strings key, a and int. The JSON
// library thus never sees the \xNN form, which it would refuse. The result is none when a literal
// does not end or cannot be decoded.
std::optional<TakenStrings> TakeStrings(std::string_view text) {
    TakenStrings taken;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '"') {
            taken.json += text[at];
            continue;
        }
        std::size_t end = at + 1;
        while (end < text.size() && text[end] != '"') {
            // Steps over an escaped character as a pair, so that an escaped quote does not end the
            // literal. A backslash at the very end can carry the position past the text, which the
            // test below treats as a literal without an end.
            end += text[end] == '\\' ? 2 : 1;
        }
        auto bytes =
            end < text.size() ? StringBytes(text.substr(at + 1, end - at - 1)) : std::nullopt;
        if (!bytes) {
            return std::nullopt;
        }
        taken.json += '"' + std::to_string(taken.strings.size()) + '"';
        taken.strings.push_back(std::move(*bytes));
        // Leaves at on the closing quote, which the loop then steps past.
        at = end;
    }
    return taken;
}

// The saved line's JSON object with its names and texts as the bytes they stand for; not an
// object when the text is none.
nlohmann::json SavedObject(std::string_view text) {
    const std::optional<TakenStrings> taken = TakeStrings(text);
    // The third argument turns exceptions off: bad text gives a discarded value, which is not an
    // object and ends up as null below.
    const auto json = taken ? nlohmann::json::parse(taken->json, nullptr, false) : nlohmann::json();
    if (!json.is_object()) {
        return nlohmann::json();
    }
    // Every string left in the parsed JSON is an index written by TakeStrings, so the conversion
    // and the lookup succeed for each.
    const auto bytes = [&taken](const std::string& index) {
        return taken->strings.at(std::stoul(index));
    };
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [name, value] : json.items()) {
        // Only names and texts at the top level are put back. A string inside a nested value keeps
        // its index, but Saved turns nested values down anyway.
        object[bytes(name)] = value.is_string() ? nlohmann::json(bytes(value)) : value;
    }
    return object;
}

// One key of the saved state as JSON, the fields of the trace's "pref" record: exact for
// any bytes, spaces and line breaks included, those that are not UTF-8 written \xNN.
Action Saved(const Line& line) {
    const std::string usage =
        "saved {\"key\": KEY, \"int\": N} | saved {\"key\": KEY, \"text\": TEXT}";
    line.ExpectAtLeast(2, usage);
    const nlohmann::json json = SavedObject(line.RestFrom(1));
    // Exactly two fields are allowed, so beside the key there is room for either a text or a
    // number, never both. The size is tested before the type of the key is read.
    if (!json.is_object() || json.size() != 2 || !json.contains("key") ||
        !json["key"].is_string()) {
        line.Fail("expected '" + usage + "'");
    }
    const std::string key = json["key"].get<std::string>();
    if (json.contains("text") && json["text"].is_string()) {
        return command::Saved{{key, json["text"].get<std::string>()}};
    }
    if (json.contains("int") && FitsInt32(json["int"])) {
        // FitsInt32 has already held the number to the 32-bit range, so the narrowing keeps its
        // value.
        return command::Saved{{key, static_cast<std::int32_t>(json["int"].get<std::int64_t>())}};
    }
    line.Fail("expected '" + usage + "' with N a 32-bit whole number");
}

// A new command that sets up the start of a run must be listed here, or Parse will both accept it
// late and count it as the end of the header.
bool IsHeader(const Action& action) {
    return std::holds_alternative<command::Recording>(action) ||
           std::holds_alternative<command::Country>(action) ||
           std::holds_alternative<command::Language>(action) ||
           std::holds_alternative<command::Saved>(action);
}

// Maps the first word of a line to its parser. The table is built once, on the first call, and the
// same one is returned afterwards. Each lambda that builds a command names Action as its return
// type, because the command types differ while Parser has to return the variant.
const std::map<std::string, Parser>& Parsers() {
    static const std::map<std::string, Parser> parsers = {
        {"wait",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "wait SECONDS");
             return command::Wait{line.Number(1, "SECONDS", 0.0, Script::kMaxWaitSeconds)};
         }},
        {"frames",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "frames N");
             return command::Frames{line.Whole(1, "N", 0, Script::kMaxFrames)};
         }},
        {"press",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "press NAME");
             return command::Press{line.word(1)};
         }},
        {"touch", [](const Line& line) { return Finger(line, 0, true); }},
        {"finger2", [](const Line& line) { return Finger(line, 1, false); }},
        {"ad", Ad},
        {"network",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "network on|off");
             return command::Service{{ServiceScript::Kind::Network, "", "", line.OnOff(1)}};
         }},
        {"remote", Remote},
        {"clock", Clock},
        {"frame-time",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "frame-time SECONDS");
             auto seconds = Script::ParseFrameTime(line.word(1));
             if (!seconds) {
                 line.Fail("SECONDS must be a number from 0.0001 to 1, not '" + line.word(1) + "'");
             }
             return command::FrameTime{*seconds};
         }},
        {"pause",
         [](const Line& line) -> Action {
             line.ExpectWords(2, "pause on|off");
             return command::Pause{line.OnOff(1)};
         }},
        {"screen", ScreenSize},
        {"finger", RawFinger},
        {"key", KeyLine},
        {"recording",
         [](const Line& line) -> Action {
             line.ExpectWords(1, "recording");
             return command::Recording{};
         }},
        {"country", Country},
        {"lang", Language},
        {"saved", Saved},
        {"dump",
         [](const Line& line) -> Action {
             line.ExpectWords(1, "dump");
             return command::Dump{};
         }},
        {"quit",
         [](const Line& line) -> Action {
             line.ExpectWords(1, "quit");
             return command::Quit{};
         }},
    };
    return parsers;
}

std::string_view WithoutComment(std::string_view text) {
    return text.substr(0, text.find('#'));
}
} // namespace

float Script::FrameLength(double seconds) {
    // The clamp works in double, but rounding to float can step just outside the range again. With
    // a least length of 0.0001 the nearest float is about 0.00009999999975, slightly too small, so
    // the next float up is taken; the upper end is handled the same way downwards.
    auto length = static_cast<float>(std::clamp(seconds, kMinFrameSeconds, kMaxFrameSeconds));
    if (static_cast<double>(length) < kMinFrameSeconds) {
        length = std::nextafter(length, 1.0f);
    } else if (static_cast<double>(length) > kMaxFrameSeconds) {
        length = std::nextafter(length, 0.0f);
    }
    return length;
}

std::optional<float> Script::ParseFrameTime(std::string_view text) {
    const double seconds = NumberText::Parse(text).value_or(std::nan(""));
    // Written as negated comparisons so that NaN, which stands for text that is no number, fails
    // them too. Values out of range are refused here rather than clamped, and FrameLength then
    // only corrects the rounding.
    if (!(seconds >= kMinFrameSeconds) || !(seconds <= kMaxFrameSeconds)) {
        return std::nullopt;
    }
    return FrameLength(seconds);
}

bool Script::IsCountryCode(std::string_view text) {
    return text.size() == 2 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'A' && text[1] <= 'Z';
}

bool Script::IsLanguageCode(std::string_view text) {
    // A bare code is one that LanguageOfLocale gives back unchanged. Empty text is excluded
    // separately, since an empty answer would equal it.
    return !text.empty() && LanguageOfLocale(text) == text;
}

std::optional<std::string> Script::language() const {
    // Parse refuses a second "lang" line, so the first match is the only one.
    for (const ScriptCommand& command : commands_) {
        if (const auto* language = std::get_if<command::Language>(&command.action)) {
            return language->code;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Script::country() const {
    for (const ScriptCommand& command : commands_) {
        if (const auto* country = std::get_if<command::Country>(&command.action)) {
            return country->code;
        }
    }
    return std::nullopt;
}

// Entries keep the order of the script. Parse does not refuse a repeated key, so the same key may
// appear more than once.
std::vector<PrefsStore::Entry> Script::savedState() const {
    std::vector<PrefsStore::Entry> entries;
    for (const ScriptCommand& command : commands_) {
        if (const auto* saved = std::get_if<command::Saved>(&command.action)) {
            entries.push_back(saved->entry);
        }
    }
    return entries;
}

// Reads the lines in order and throws at the first bad one. recording and pastHeader describe the
// lines before the current one and are updated only after its checks.
Script Script::Parse(std::string_view text) {
    Script script;
    int number = 0;
    std::size_t at = 0;
    bool recording = false;
    bool pastHeader = false;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // Blank and comment lines are counted too, so the numbers in messages match the text.
        ++number;
        // In a recording a last line without its newline may have been cut off in writing and
        // still look valid: "wait 12" could be the start of "wait 12.5". It is left unread and
        // only its number is kept. In a script with no "recording" line before it, such a last
        // line is read as usual.
        if (end == std::string_view::npos && recording) {
            script.cutLine_ = number;
            break;
        }
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const Line line(number, WithoutComment(text.substr(at, end - at)));
        // Moves on before the blank-line test, as the continue below would otherwise read the same
        // line forever. After a last line without a newline this lies past the end and stops the
        // loop.
        at = end + 1;
        if (line.empty()) {
            continue;
        }
        auto parser = Parsers().find(line.word(0));
        if (parser == Parsers().end()) {
            line.Fail("unknown command '" + line.word(0) + "'");
        }
        Action action = parser->second(line);
        if (IsHeader(action) && pastHeader) {
            line.Fail("'" + line.word(0) + "' must come before every other command");
        }
        const bool isRecording = std::holds_alternative<command::Recording>(action);
        // These checks come before the command is added, so country() and language() see earlier
        // lines only. Several "saved" lines are allowed, one for each key.
        if ((isRecording && recording) ||
            (std::holds_alternative<command::Country>(action) && script.country()) ||
            (std::holds_alternative<command::Language>(action) && script.language())) {
            line.Fail("the script already has a '" + line.word(0) + "' line");
        }
        recording = recording || isRecording;
        pastHeader = pastHeader || !IsHeader(action);
        // The action is moved away here, so every test on it has to come earlier.
        script.commands_.push_back({number, std::move(action)});
    }
    return script;
}

#include "platform/storage/JsonFile.h"

#include "platform/log/PrintableText.h"
#include "platform/storage/RegularFile.h"

#include <utility>
#include <vector>

namespace {
using Json = nlohmann::json;

// The library's kind of fault in our words. Its message names the kind before "last read:",
// after which it quotes the text, so only the part before is looked at.
std::string Words(const Json::exception& e) {
    constexpr int kNumberOverflow = 406;
    if (e.id == kNumberOverflow) {
        return "a number out of range";
    }
    const std::string message = e.what();
    const std::string kind = message.substr(0, message.find("last read:"));
    const auto has = [&kind](const char* words) { return kind.find(words) != std::string::npos; };
    if (has("unexpected end of input") || has("missing closing quote")) {
        return "an unexpected end";
    }
    if (has("invalid string")) {
        return "a broken text";
    }
    if (has("invalid number")) {
        return "a broken number";
    }
    return "a syntax error";
}

// Where the array or object that goes past depth opens, counted from 1. The text up to it
// has been parsed, so brackets inside strings are the only ones to pass over.
std::size_t OpeningPast(std::string_view text, int depth) {
    int level = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++level > depth) {
                return i + 1;
            }
        } else if (c == ']' || c == '}') {
            --level;
        }
    }
    return text.size();
}

// Builds the value as the library's own parser would, refusing to open an array or object
// past the depth limit, and knows the JSON path it stands in for a fault.
class Builder {
public:
    explicit Builder(int depth) : depth_(depth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool key(Json::string_t& name) {
        open_.back().key = name;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t byte, const std::string&, const Json::exception& e) {
        fault_ = {Words(e), byte, Path()};
        return false;
    }

    Json& value() { return root_; }
    std::optional<JsonFile::Fault>& fault() { return fault_; }

private:
    struct Frame {
        Json* node;
        std::string key;
    };

    Json* Place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& top = open_.back();
        if (top.node->is_array()) {
            top.node->push_back(std::move(value));
            return &top.node->back();
        }
        Json& slot = (*top.node)[top.key];
        slot = std::move(value);
        return &slot;
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        if (open_.size() >= static_cast<std::size_t>(depth_)) {
            fault_ = {"nesting deeper than " + std::to_string(depth_) + " levels", 0, Path(), true};
            return false;
        }
        Json* node = Place(std::move(container));
        open_.push_back({node, {}});
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    // The element an array is reading is the next after those it holds, or below the top,
    // the last it holds.
    std::string Path() const {
        std::string path;
        for (const Frame& frame : open_) {
            const std::size_t held = frame.node->size();
            const bool top = &frame == &open_.back();
            path +=
                "/" + (frame.node->is_array() ? std::to_string(top ? held : held - 1) : frame.key);
        }
        return path.empty() ? "/" : PrintableText(path);
    }

    int depth_;
    Json root_;
    std::vector<Frame> open_;
    std::optional<JsonFile::Fault> fault_;
};
} // namespace

std::string JsonFile::Fault::Text() const {
    return what + " at byte " + std::to_string(byte);
}

std::variant<nlohmann::json, JsonFile::Fault> JsonFile::Parse(std::string_view text, int depth) {
    Builder builder(depth);
    Json::sax_parse(text.begin(), text.end(), &builder);
    if (auto& fault = builder.fault()) {
        if (fault->tooDeep) {
            fault->byte = OpeningPast(text, depth);
        }
        return std::move(*fault);
    }
    return std::move(builder.value());
}

std::string JsonFile::Describe(const std::filesystem::path& file, const Fault& fault) {
    return PrintableText(file.string()) + ": " + fault.Text();
}

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& file, Limits limits) {
    const std::optional<std::string> text = RegularFile::Read(file, limits.largest);
    if (!text) {
        return std::nullopt;
    }
    auto parsed = Parse(*text, limits.depth);
    if (const Fault* fault = std::get_if<Fault>(&parsed)) {
        throw RegularFile::Error(Describe(file, *fault));
    }
    return std::get<nlohmann::json>(std::move(parsed));
}

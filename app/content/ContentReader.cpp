/*
 * Parses a JSON text into a shared, constant document and hands out checked views of its nodes.
 * Load reads a file and passes its text to FromText, which makes the view of the root; Child,
 * Element and Elements make further views from there. Each view shares ownership of the document,
 * so its bare node pointer stays valid even after the reader it came from is gone. Typed reads by
 * key go through Field, and a failed check ends in Fail, which works out the path and throws.
 */
#include "content/ContentReader.h"

#include "content/ContentError.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/JsonFile.h"

#include <fstream>
#include <sstream>
#include <variant>

namespace {
// Down from at to the node, adding each step to path; false when the node is not below at.
bool PathDown(const nlohmann::json& at, const nlohmann::json* node, std::string& path) {
    // Addresses are compared, not values, so equal nodes in different places are told apart.
    if (&at == node) {
        return true;
    }
    const std::size_t length = path.size();
    if (at.is_object()) {
        for (const auto& [key, value] : at.items()) {
            path += "/" + key;
            if (PathDown(value, node, path)) {
                return true;
            }
            // Takes back the step that led nowhere: after trying "/a/b" the path is "/a" again
            // before "/a/c" is tried.
            path.resize(length);
        }
    } else if (at.is_array()) {
        for (std::size_t i = 0; i < at.size(); ++i) {
            path += "/" + std::to_string(i);
            if (PathDown(at[i], node, path)) {
                return true;
            }
            path.resize(length);
        }
    }
    return false;
}
} // namespace

ContentReader::ContentReader(std::shared_ptr<const Document> document, const nlohmann::json* node)
    : document_(std::move(document)), node_(node) {}

ContentReader ContentReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": cannot be read");
    }
    std::stringstream text;
    // An empty file leaves the text empty, and it is up to the parser to judge that.
    text << in.rdbuf();
    return FromText(text.str(), file.string());
}

ContentReader ContentReader::FromText(const std::string& text, std::string fileName) {
    auto parsed = JsonFile::Parse(text, kMaxDepth);
    if (const auto* fault = std::get_if<JsonFile::Fault>(&parsed)) {
        throw ContentError(PrintableText(fileName) + ": " + fault->path + ": " + fault->Text());
    }
    // The tree reaches its final address here, before a pointer into it is taken.
    auto document = std::make_shared<const Document>(
        Document{std::get<nlohmann::json>(std::move(parsed)), std::move(fileName)});
    if (!document->root.is_object()) {
        throw ContentError(document->file + ": /: expected an object");
    }
    // Taken before the call, since the shared pointer is moved from there and the order of
    // evaluating arguments is not fixed. The move leaves the document itself where it is.
    const nlohmann::json* node = &document->root;
    return ContentReader(std::move(document), node);
}

// Found when a fault is told, so that a reader carries no path of its own.
std::string ContentReader::PathOf(std::string_view key) const {
    std::string path;
    PathDown(document_->root, node_, path);
    // An empty key means the node itself: at the root, "" gives "/" and "size" gives "/size".
    if (!key.empty()) {
        path += "/";
        path += key;
    }
    return path.empty() ? "/" : path;
}

void ContentReader::Fail(std::string_view key, const std::string& expected) const {
    throw ContentError(PrintableText(document_->file) + ": " + PathOf(key) + ": expected " +
                       expected);
}

const nlohmann::json& ContentReader::Field(std::string_view key) const {
    // On a node that is not an object find gives end(), so the key is told as missing. A key
    // holding null is found, and is left to the caller's check of its kind.
    const auto found = node_->find(key);
    if (found == node_->end()) {
        Fail(key, "a value (missing)");
    }
    return *found;
}

bool ContentReader::Has(std::string_view key) const {
    // A key holding null counts as present.
    return node_->contains(key);
}

ContentReader ContentReader::Child(std::string_view key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_object()) {
        Fail(key, "an object");
    }
    // The view points at the field inside the shared document, so nothing is copied.
    return ContentReader(document_, &field);
}

ContentReader ContentReader::Element(std::size_t index) const {
    // The kind is tested first because size() also counts an object's members. The index must be
    // checked here, as the const operator[] does not do it.
    if (!node_->is_array() || index >= node_->size()) {
        Fail(std::to_string(index), "an array element");
    }
    return ContentReader(document_, &(*node_)[index]);
}

std::vector<ContentReader> ContentReader::Elements(std::string_view key,
                                                   std::size_t minCount) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_array() || field.size() < minCount) {
        Fail(key, "an array of at least " + std::to_string(minCount) + " elements");
    }
    std::vector<ContentReader> out;
    out.reserve(field.size());
    for (const nlohmann::json& element : field) {
        // The elements' kinds are not checked here, so callers test each one, as Strings and
        // Rgba8List do.
        out.push_back(ContentReader(document_, &element));
    }
    return out;
}

int ContentReader::Int(std::string_view key, int min, int max) const {
    const nlohmann::json& field = Field(key);
    // Compared as long long before narrowing: 4294967297 is refused, where an int could have
    // wrapped to 1. Both ends of the range are allowed, and 5.0 is refused because it is parsed as
    // a float.
    if (!field.is_number_integer() || field.get<long long>() < min ||
        field.get<long long>() > max) {
        Fail(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return field.get<int>();
}

float ContentReader::Float(std::string_view key, float min, float max) const {
    const nlohmann::json& field = Field(key);
    // Whole numbers are accepted too, so 1 serves as well as 1.0. The range includes both ends and
    // is checked on the double, before the value is rounded to float.
    if (!field.is_number() || field.get<double>() < min || field.get<double>() > max) {
        std::ostringstream range;
        range << "a number from " << min << " to " << max;
        Fail(key, range.str());
    }
    return field.get<float>();
}

bool ContentReader::Bool(std::string_view key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_boolean()) {
        Fail(key, "true or false");
    }
    return field.get<bool>();
}

std::string ContentReader::String(std::string_view key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_string()) {
        Fail(key, "a string");
    }
    return field.get<std::string>();
}

std::vector<std::string> ContentReader::Strings(std::string_view key, std::size_t minCount) const {
    std::vector<std::string> out;
    for (const ContentReader& element : Elements(key, minCount)) {
        if (!element.node().is_string()) {
            // Failing through the element's own reader puts its index in the path, such as
            // "/names/2".
            element.Fail("", "a string");
        }
        out.push_back(element.node().get<std::string>());
    }
    return out;
}

glm::vec3 ContentReader::Vec3(std::string_view key) const {
    const nlohmann::json& field = Field(key);
    // The kind and size come first, so that all_of and the three reads below work on an array of
    // exactly three numbers.
    if (!field.is_array() || field.size() != 3 ||
        !std::all_of(field.begin(), field.end(), [](const auto& v) { return v.is_number(); })) {
        Fail(key, "[x, y, z] numbers");
    }
    return {field[0].get<float>(), field[1].get<float>(), field[2].get<float>()};
}

Color ContentReader::Rgba8(std::string_view key) const {
    return Rgba8Of(Field(key), key);
}

std::vector<Color> ContentReader::Rgba8List(std::string_view key, std::size_t minCount) const {
    std::vector<Color> out;
    for (const ContentReader& element : Elements(key, minCount)) {
        // The element's reader makes the call, with an empty key, so that a fault names the
        // element and not just the list.
        out.push_back(element.Rgba8Of(element.node(), ""));
    }
    return out;
}

// The field is passed beside the key because a list element has no key; the key serves only to
// name the place in a fault.
Color ContentReader::Rgba8Of(const nlohmann::json& field, std::string_view key) const {
    // Alpha is not optional: [255, 0, 0] has three entries and is refused.
    bool ok = field.is_array() && field.size() == 4 &&
              std::all_of(field.begin(), field.end(), [](const auto& v) {
                  return v.is_number_integer() && v.template get<int>() >= 0 &&
                         v.template get<int>() <= 255;
              });
    if (!ok) {
        Fail(key, "[r, g, b, a] integers from 0 to 255");
    }
    return Color::FromBytes(field[0].get<std::uint8_t>(), field[1].get<std::uint8_t>(),
                            field[2].get<std::uint8_t>(), field[3].get<std::uint8_t>());
}

#include "content/ContentReader.h"

#include "content/ContentError.h"
#include "platform/log/PrintableText.h"
#include "platform/storage/JsonFile.h"

#include <fstream>
#include <sstream>
#include <variant>

ContentReader::ContentReader(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node,
                             std::string file, std::string path)
    : root_(std::move(root)), node_(node), file_(std::move(file)), path_(std::move(path)) {}

ContentReader ContentReader::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ContentError(file.string() + ": cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), file.string());
}

ContentReader ContentReader::FromText(const std::string& text, std::string fileName) {
    auto parsed = JsonFile::Parse(text, kMaxDepth);
    if (const auto* fault = std::get_if<JsonFile::Fault>(&parsed)) {
        throw ContentError(PrintableText(fileName) + ": " + fault->path + ": " + fault->Text());
    }
    auto root = std::make_shared<const nlohmann::json>(std::get<nlohmann::json>(std::move(parsed)));
    if (!root->is_object()) {
        throw ContentError(fileName + ": /: expected an object");
    }
    const nlohmann::json* node = root.get();
    return ContentReader(std::move(root), node, std::move(fileName), "");
}

std::string ContentReader::PathOf(const std::string& key) const {
    return path_ + "/" + key;
}

void ContentReader::Fail(const std::string& key, const std::string& expected) const {
    std::string where = key.empty() ? (path_.empty() ? "/" : path_) : PathOf(key);
    throw ContentError(PrintableText(file_) + ": " + where + ": expected " + expected);
}

const nlohmann::json& ContentReader::Field(const std::string& key) const {
    if (!node_->is_object() || !node_->contains(key)) {
        Fail(key, "a value (missing)");
    }
    return (*node_)[key];
}

bool ContentReader::Has(const std::string& key) const {
    return node_->is_object() && node_->contains(key);
}

ContentReader ContentReader::Child(const std::string& key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_object()) {
        Fail(key, "an object");
    }
    return ContentReader(root_, &field, file_, PathOf(key));
}

ContentReader ContentReader::Element(std::size_t index) const {
    if (!node_->is_array() || index >= node_->size()) {
        Fail(std::to_string(index), "an array element");
    }
    return ContentReader(root_, &(*node_)[index], file_, PathOf(std::to_string(index)));
}

std::vector<ContentReader> ContentReader::Elements(const std::string& key,
                                                   std::size_t minCount) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_array() || field.size() < minCount) {
        Fail(key, "an array of at least " + std::to_string(minCount) + " elements");
    }
    std::vector<ContentReader> out;
    std::string base = PathOf(key);
    for (std::size_t i = 0; i < field.size(); ++i) {
        out.push_back(ContentReader(root_, &field[i], file_, base + "/" + std::to_string(i)));
    }
    return out;
}

int ContentReader::Int(const std::string& key, int min, int max) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_number_integer() || field.get<long long>() < min ||
        field.get<long long>() > max) {
        Fail(key, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
    }
    return field.get<int>();
}

float ContentReader::Float(const std::string& key, float min, float max) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_number() || field.get<double>() < min || field.get<double>() > max) {
        std::ostringstream range;
        range << "a number from " << min << " to " << max;
        Fail(key, range.str());
    }
    return field.get<float>();
}

bool ContentReader::Bool(const std::string& key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_boolean()) {
        Fail(key, "true or false");
    }
    return field.get<bool>();
}

std::string ContentReader::String(const std::string& key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_string()) {
        Fail(key, "a string");
    }
    return field.get<std::string>();
}

std::vector<std::string> ContentReader::Strings(const std::string& key,
                                                std::size_t minCount) const {
    std::vector<std::string> out;
    for (const ContentReader& element : Elements(key, minCount)) {
        if (!element.node().is_string()) {
            element.Fail("", "a string");
        }
        out.push_back(element.node().get<std::string>());
    }
    return out;
}

glm::vec3 ContentReader::Vec3(const std::string& key) const {
    const nlohmann::json& field = Field(key);
    if (!field.is_array() || field.size() != 3 ||
        !std::all_of(field.begin(), field.end(), [](const auto& v) { return v.is_number(); })) {
        Fail(key, "[x, y, z] numbers");
    }
    return {field[0].get<float>(), field[1].get<float>(), field[2].get<float>()};
}

Color ContentReader::Rgba8(const std::string& key) const {
    return Rgba8Of(Field(key), key);
}

std::vector<Color> ContentReader::Rgba8List(const std::string& key, std::size_t minCount) const {
    std::vector<Color> out;
    for (const ContentReader& element : Elements(key, minCount)) {
        out.push_back(element.Rgba8Of(element.node(), ""));
    }
    return out;
}

Color ContentReader::Rgba8Of(const nlohmann::json& field, const std::string& key) const {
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

#pragma once

#include "platform/render/Color.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// A checked view of one node of the content file: every accessor either returns a value
// of the expected shape or throws a ContentError naming the file, the JSON path and what
// was expected.
class ContentReader {
public:
    // Deeper than the content nests, shallow enough for every copy of it on the stack.
    static constexpr int kMaxDepth = 32;

    static ContentReader Load(const std::filesystem::path& file);
    static ContentReader FromText(const std::string& text, std::string fileName);

    ContentReader Child(std::string_view key) const;
    ContentReader Element(std::size_t index) const;
    std::vector<ContentReader> Elements(std::string_view key, std::size_t minCount = 0) const;
    bool Has(std::string_view key) const;

    int Int(std::string_view key, int min, int max) const;
    float Float(std::string_view key, float min, float max) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;
    std::vector<std::string> Strings(std::string_view key, std::size_t minCount = 0) const;
    glm::vec3 Vec3(std::string_view key) const;
    // [r, g, b, a] with 8-bit values, as themes hold them.
    Color Rgba8(std::string_view key) const;
    std::vector<Color> Rgba8List(std::string_view key, std::size_t minCount = 0) const;

    const nlohmann::json& node() const { return *node_; }
    [[noreturn]] void Fail(std::string_view key, const std::string& expected) const;

private:
    struct Document {
        nlohmann::json root;
        std::string file;
    };

    ContentReader(std::shared_ptr<const Document> document, const nlohmann::json* node);
    const nlohmann::json& Field(std::string_view key) const;
    Color Rgba8Of(const nlohmann::json& field, std::string_view key) const;
    // The node's JSON path, with the key below it when there is one.
    std::string PathOf(std::string_view key) const;

    std::shared_ptr<const Document> document_;
    const nlohmann::json* node_;
};

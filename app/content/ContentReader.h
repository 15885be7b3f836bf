#pragma once

#include "platform/render/Color.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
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

    ContentReader Child(const std::string& key) const;
    ContentReader Element(std::size_t index) const;
    std::vector<ContentReader> Elements(const std::string& key, std::size_t minCount = 0) const;
    bool Has(const std::string& key) const;

    int Int(const std::string& key, int min, int max) const;
    float Float(const std::string& key, float min, float max) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;
    std::vector<std::string> Strings(const std::string& key, std::size_t minCount = 0) const;
    glm::vec3 Vec3(const std::string& key) const;
    // [r, g, b, a] with 8-bit values, as themes hold them.
    Color Rgba8(const std::string& key) const;
    std::vector<Color> Rgba8List(const std::string& key, std::size_t minCount = 0) const;

    const nlohmann::json& node() const { return *node_; }
    const std::string& path() const { return path_; }
    [[noreturn]] void Fail(const std::string& key, const std::string& expected) const;

private:
    ContentReader(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* node,
                  std::string file, std::string path);
    const nlohmann::json& Field(const std::string& key) const;
    Color Rgba8Of(const nlohmann::json& field, const std::string& key) const;
    std::string PathOf(const std::string& key) const;

    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
};

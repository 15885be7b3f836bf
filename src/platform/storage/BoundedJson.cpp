/*
 * Parses with a callback that watches the depth and turns both kinds of failure into a short
 * problem text.
 */
#include "platform/storage/BoundedJson.h"

namespace {
struct TooDeep {};
} // namespace

std::optional<nlohmann::json> BoundedJson::Parse(const std::string& text, int maxDepth,
                                                 std::string& problem) {
    try {
        // The outermost value has depth 0, so with maxDepth 1 the text [[1]] is refused at its
        // number, depth 2.
        return nlohmann::json::parse(text, [maxDepth](int depth, auto, auto&) {
            if (depth > maxDepth) {
                throw TooDeep{};
            }
            return true;
        });
    } catch (const TooDeep&) {
        problem = "nests deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const nlohmann::json::parse_error& e) {
        problem = "is not valid JSON at byte " + std::to_string(e.byte);
    }
    return std::nullopt;
}

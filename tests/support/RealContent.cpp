/*
 * Parses content.json afresh on each call; a missing file throws.
 */
#include "support/RealContent.h"

#include <filesystem>
#include <fstream>

nlohmann::json RealContent() {
    std::ifstream in(std::filesystem::path(SKIPSTONE_ASSET_DIR) / "content.json");
    return nlohmann::json::parse(in);
}

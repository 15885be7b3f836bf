#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

// The records of a JSON Lines trace, in order; a line that is not a JSON object fails the
// test that reads it.
std::vector<nlohmann::json> TraceRecords(const std::string& text);
// Only the records of one kind ("ev").
std::vector<nlohmann::json> TraceRecords(const std::string& text, std::string_view ev);

/*
 * Parses a JSON Lines trace line by line and can filter the records by kind. The filter works on
 * the parser's result, so a bad line fails the test there too.
 */
#include "support/TraceRecords.h"

#include <gtest/gtest.h>
#include <sstream>

std::vector<nlohmann::json> TraceRecords(const std::string& text) {
    std::vector<nlohmann::json> records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions off, malformed text gives a discarded value, which is not an object
        // either, so one check catches both cases and the later lines are still read.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (!record.is_object()) {
            ADD_FAILURE() << "not a trace record: " << line;
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<nlohmann::json> TraceRecords(const std::string& text, std::string_view ev) {
    std::vector<nlohmann::json> records;
    for (nlohmann::json& record : TraceRecords(text)) {
        if (record.value("ev", "") == ev) {
            records.push_back(std::move(record));
        }
    }
    return records;
}

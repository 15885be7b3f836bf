/*
 * Checks the dependency table in docs/ARCHITECTURE.md against the quoted includes in the source
 * folders. One path scans the code and the other parses the table; both yield a set of (from, to)
 * folder pairs, so the test can compare them directly. The link count stated in the document's
 * prose is checked against the same set.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {
const std::filesystem::path kSource = SKIPSTONE_SOURCE_DIR;
// The order matters: table column i is read as kFolders[i - 1], so this list and kHeader must
// change together.
const std::vector<std::string> kFolders = {"core", "level", "fx", "ui", "services"};
const std::string kHeader = "| a file in | `core` | `level` | `fx` | `ui` | `services` |";

using Links = std::set<std::pair<std::string, std::string>>;

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsGameFolder(const std::string& name) {
    return std::find(kFolders.begin(), kFolders.end(), name) != kFolders.end();
}

Links IncludedByCode() {
    const std::regex include(R"re(#include\s+"(\w+)/)re");
    Links links;
    for (const std::string& from : kFolders) {
        // Looks only at direct entries; files in nested directories are not scanned.
        for (const auto& entry : std::filesystem::directory_iterator(kSource / "src" / from)) {
            const std::string text = Read(entry.path());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), include);
                 it != std::sregex_iterator(); ++it) {
                const std::string to = (*it)[1];
                // Includes within the same folder or of other directories are no links, and the
                // set folds repeats into one.
                if (to != from && IsGameFolder(to)) {
                    links.insert({from, to});
                }
            }
        }
    }
    return links;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    // Dropping the leading bar keeps the row label at index 0 instead of an empty cell.
    std::istringstream in(row.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|')) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// The table's rows after its header and the line under it, up to the first line that is no
// table row.
Links TableOfLinks(const std::string& map) {
    std::istringstream lines(map);
    std::string line;
    // Without an exact header match this runs to the end and the result is empty.
    while (std::getline(lines, line) && line != kHeader) {
    }
    std::getline(lines, line);
    Links links;
    while (std::getline(lines, line) && line.starts_with("| `src/")) {
        const std::vector<std::string> cells = Cells(line);
        // Strips "`src/" and the closing backtick: "`src/core`" has 10 characters, so 4 are taken
        // from position 5, giving "core".
        const std::string from = cells[0].substr(5, cells[0].size() - 6);
        for (std::size_t i = 1; i < cells.size() && i <= kFolders.size(); ++i) {
            if (cells[i] == "yes") {
                links.insert({from, kFolders[i - 1]});
            }
        }
    }
    return links;
}

TEST(ArchitectureMapTest, TheLinksBetweenTheGameFoldersAreTheIncludesOfTheirFiles) {
    const std::string map = Read(kSource / "docs" / "ARCHITECTURE.md");
    const Links code = IncludedByCode();
    EXPECT_EQ(TableOfLinks(map), code);
    std::smatch count;
    // The 20 is 5 folders times 4 possible targets, as direction counts.
    ASSERT_TRUE(std::regex_search(
        map, count, std::regex(R"(Of the 20 possible links between the five folders,\s+(\d+)\s)")));
    EXPECT_EQ(std::stoul(count[1]), code.size());
}
} // namespace

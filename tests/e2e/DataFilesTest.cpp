#include "content/ContentError.h"
#include "content/ContentReader.h"
#include "e2e/E2eRunner.h"
#include "platform/log/Debug.h"
#include "platform/log/PrintableText.h"
#include "platform/sdk/DesktopSocialPlatform.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// What the game said while reading a file of the data or asset directory: the lines that
// name the file, and everything it wrote, to look for the file's own text in.
struct Reading {
    std::vector<std::string> lines;
    std::string everything;
};

// Each file read the way the game reads it: through the binary where its exit code and
// output are at stake, in the process where no command reads it.
struct DataFile {
    const char* name;
    bool showsJsonPath;
    std::function<Reading(const fs::path& file)> read;
};

void PrintTo(const DataFile& r, std::ostream* out) {
    *out << RowName(r.name);
}

std::vector<std::string> Naming(const fs::path& file, const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (line.find(PrintableText(file.string())) != std::string::npos) {
            out.push_back(line);
        }
    }
    return out;
}

Reading ByARun(const fs::path& file) {
    const E2eRun run =
        E2eRunner::Run({"run", "--data-dir", file.parent_path().string()}, "frames 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> lines;
    for (const nlohmann::json& record : run.Records("log")) {
        lines.push_back(record["text"].get<std::string>());
    }
    return {Naming(file, lines), run.out + run.err};
}

// The debug log's lines while it lives.
class LogLines {
public:
    LogLines()
        : previous_(
              Debug::SetSink([this](Debug::Level, const std::string& s) { lines.push_back(s); })) {}
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines() { Debug::SetSink(std::move(previous_)); }

    std::vector<std::string> lines;

private:
    Debug::Sink previous_;
};

// As the engine's frame asks it, where an escaping exception would stop the frame.
Reading ByTheGamesService(const fs::path& file) {
    LogLines log;
    DesktopSocialPlatform platform(file);
    bool answered = false;
    platform.LoadAchievements([&answered](const auto&) { answered = true; });
    platform.Tick(0.0f);
    EXPECT_TRUE(answered);
    const std::vector<std::string>& lines = log.lines;
    std::string everything;
    for (const std::string& line : lines) {
        everything += line + '\n';
    }
    return {Naming(file, lines), everything};
}

Reading AsContent(const fs::path& file) {
    try {
        ContentReader::Load(file);
    } catch (const ContentError& e) {
        return {Naming(file, {e.what()}), e.what()};
    }
    return {};
}

const std::vector<DataFile> kFiles = {
    {"settings.json", false, ByARun},
    {"remote-settings.json", false, ByARun},
    {"achievements.json", false, ByTheGamesService},
    {"content.json", true, AsContent},
};

// Each holds "canary" in a text, which no message may quote.
struct BadText {
    const char* name;
    std::string bytes;
    const char* what;
};

void PrintTo(const BadText& r, std::ostream* out) {
    *out << RowName(r.name);
}

const std::vector<BadText> kBadTexts = {
    {"a number too large", R"({"a": "canaryText", "b": 1e400})", "a number out of range"},
    {"a number too small", R"({"a": ["canaryText", -1e400]})", "a number out of range"},
    {"a text not UTF-8", "{\"a\": \"canary\xff\xfeText\"}", "a broken text"},
    {"nested too deep",
     R"({"a": "canaryText", "b": )" + std::string(200, '[') + std::string(200, ']') + "}",
     "nesting deeper than"},
    {"cut off", R"({"a": "canaryTe)", "an unexpected end"},
};

class DataFiles : public ::testing::TestWithParam<std::tuple<DataFile, BadText>> {
protected:
    fs::path Write(const std::string& bytes) const {
        const fs::path file = dir_.Path() / std::get<0>(GetParam()).name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    TempDir dir_;
};

// The start goes on (exit 0) and the file is named with what is wrong and where, in the
// game's own words: never the library's, which quote the text, and the text may hold a
// secret.
TEST_P(DataFiles, AFaultIsNamedByFileAndByteInTheGamesWordsAndNeverQuotesTheFile) {
    const auto& [file, text] = GetParam();
    const fs::path path = Write(text.bytes);

    const Reading reading = file.read(path);

    ASSERT_FALSE(reading.lines.empty()) << "nothing names " << path;
    const std::string jsonPath = file.showsJsonPath ? "/[^:]*: " : "";
    const std::regex shape("^" + jsonPath + text.what + "[^;]* at byte [0-9]+(;.*)?$");
    const std::string name = PrintableText(path.string()) + ": ";
    for (const std::string& line : reading.lines) {
        ASSERT_EQ(line.rfind(name, 0), 0u) << line;
        EXPECT_TRUE(std::regex_match(line.substr(name.size()), shape)) << line;
    }
    for (const char* quoted : {"canary", "1e400", "\xff", "\\xff", "json.exception"}) {
        EXPECT_EQ(reading.everything.find(quoted), std::string::npos) << quoted;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DataFiles,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::ValuesIn(kBadTexts)),
                         [](const auto& row) {
                             return RowName(std::get<0>(row.param).name, "with",
                                            std::get<1>(row.param).name);
                         });

// A file the game cannot take whole: it says why, naming the file, and reads none of it.
struct Unusable {
    const char* name;
    std::function<void(const fs::path& file, std::size_t largest)> make;
    const char* says;
    bool needsPermissions;
};

void PrintTo(const Unusable& r, std::ostream* out) {
    *out << RowName(r.name);
}

struct Limited {
    DataFile file;
    std::size_t largest;
};

void PrintTo(const Limited& r, std::ostream* out) {
    *out << RowName(r.file.name);
}

const std::vector<Limited> kLimitedFiles = {
    {kFiles[0], 1024 * 1024}, {kFiles[1], 64 * 1024}, {kFiles[2], 64 * 1024}};

// A valid file one byte over the limit, so only its size can refuse it.
void OneByteTooMany(const fs::path& file, std::size_t largest) {
    const std::string head = R"({"pad": ")";
    std::ofstream(file, std::ios::binary)
        << head + std::string(largest - head.size() - 1, 'x') << "\"}";
}

const std::vector<Unusable> kUnusable = {
    {"one byte over the limit", OneByteTooMany, "is larger than", false},
    {"a directory", [](const fs::path& file, std::size_t) { fs::create_directory(file); },
     "is not a regular file", false},
    {"unreadable for its permissions",
     [](const fs::path& file, std::size_t) {
         std::ofstream(file) << "{}";
         chmod(file.c_str(), 0);
     },
     "cannot be read", true},
};

class UnusableDataFiles : public ::testing::TestWithParam<std::tuple<Limited, Unusable>> {
protected:
    TempDir dir;
};

TEST_P(UnusableDataFiles, SayWhyNamingTheFile) {
    const auto& [limited, unusable] = GetParam();
    if (unusable.needsPermissions && geteuid() == 0) {
        GTEST_SKIP() << "permissions do not hold back root";
    }
    const fs::path path = dir.Path() / limited.file.name;
    unusable.make(path, limited.largest);

    const Reading reading = limited.file.read(path);

    ASSERT_FALSE(reading.lines.empty()) << "nothing names " << path;
    for (const std::string& line : reading.lines) {
        EXPECT_NE(line.find(unusable.says), std::string::npos) << line;
        EXPECT_EQ(line.find("JSON"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableDataFiles,
                         ::testing::Combine(::testing::ValuesIn(kLimitedFiles),
                                            ::testing::ValuesIn(kUnusable)),
                         [](const auto& row) {
                             return RowName(std::get<0>(row.param).file.name, "as",
                                            std::get<1>(row.param).name);
                         });
} // namespace

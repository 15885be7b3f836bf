#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// `skipstone prefs list | get KEY | set KEY INT | set-text KEY TEXT`; args come without the
// word "prefs". Returns the exit code: 0 done, 1 absent key or storage failure, 2 usage.
// Reading commands leave a data directory without a store as it is.
int RunPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                    std::ostream& out, std::ostream& err);

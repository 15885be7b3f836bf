#pragma once

#include "script/Script.h"

#include <string>

// The script written out again: parsing the text gives back the same commands on the same
// line numbers, every number exactly.
std::string ScriptText(const Script& script);
// One command as its line, without the newline.
std::string ScriptLine(const ScriptCommand& command);

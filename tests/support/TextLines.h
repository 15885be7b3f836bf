#pragma once

#include <string>
#include <vector>

// The lines of a text, without their newlines.
std::vector<std::string> Lines(const std::string& text);

#pragma once

#include <nlohmann/json.hpp>

// The content file the game ships, for a test to read or to spoil.
nlohmann::json RealContent();

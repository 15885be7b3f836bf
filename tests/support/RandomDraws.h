#pragma once

#include <cstdint>
#include <functional>

// How many raw draws of the shared generator the call made, starting from the seed; -1 when
// it made more than the search looks for.
int DrawsMadeBy(std::uint32_t seed, const std::function<void()>& call);

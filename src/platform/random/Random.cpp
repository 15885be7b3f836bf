#include "platform/random/Random.h"

// Unseeded, the shared generator starts from the stream's fixed state.
RandomStream Random::stream_;

#include "FuzzSupport.h"
#include "platform/sdk/DesktopSocialPlatform.h"

#include <cstdint>
#include <string>

// Any bytes give a list or none with a reason, never both, and the reason never quotes them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto achievements = DesktopSocialPlatform::Parse(bytes, problem);
    Require(problem.empty() || achievements.empty(), "a faulty file gives no achievements");
    Require(problem.size() < 80, "the reason is short and names no content");
    return 0;
}

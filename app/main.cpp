#include "commands/CommandLine.h"
#include "commands/UsageError.h"
#include "content/ContentError.h"
#include "platform/engine/StopSignals.h"
#include "platform/storage/StorageError.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {
int Run(const std::vector<std::string>& words, const char* argv0) {
    try {
        return RunCommandLine(words, argv0);
    } catch (const UsageError& e) {
        std::cerr << "skipstone: " << e.what() << '\n' << e.Pointer() << '\n';
        return 2;
    } catch (const ContentError& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        return 1;
    } catch (const StorageError& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "skipstone: " << e.what() << '\n';
        return 1;
    } catch (const StopSignals::Interrupted&) {
        // The signal ends the program once this returns.
        return 1;
    }
}
} // namespace

// A stop signal ends the program only here, once everything is closed and written out.
int main(int argc, char** argv) {
    const int code = Run(std::vector<std::string>(argv + 1, argv + argc), argv[0]);
    std::cout.flush();
    StopSignals::EndIfReceived();
    return code;
}

#include "commands/CommandLine.h"
#include "commands/UsageError.h"
#include "content/ContentError.h"
#include "platform/storage/StorageError.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> words(argv + 1, argv + argc);
    try {
        return RunCommandLine(words, argv[0]);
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
    }
}

// Draws the game's icon as PNG files at the desktop's usual sizes in a hicolor theme tree
// under the directory given. The same build gives the same bytes.

#include "services/GameIcon.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <string>

namespace {
constexpr std::array<int, 4> kSizes = {64, 128, 256, 512};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: GenerateIcon OUTPUT_DIR\n";
        return 2;
    }
    try {
        for (int size : kSizes) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            const std::filesystem::path dir = std::filesystem::path(argv[1]) / name / "apps";
            std::filesystem::create_directories(dir);
            GameIcon::Draw(size).WritePng(dir / "skipstone.png");
        }
    } catch (const std::exception& e) {
        std::cerr << "GenerateIcon: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

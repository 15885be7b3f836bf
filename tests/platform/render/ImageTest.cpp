/*
 * Checks that an image is written as a readable PNG and that WritePng refuses targets that are not
 * plain files. One test writes over an older file and decodes the result with stb_image. The
 * parameterised test lets each row put an obstacle at the target path, then expects a RenderError
 * and an untouched neighbouring file.
 */
#include "platform/render/Image.h"

#include "platform/render/RenderError.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {
const Image kPixel{1, 1, {10, 20, 30, 255}};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ImageTest, PngHoldsThePixelsAndReplacesAnOlderFile) {
    TempDir dir;
    const fs::path file = dir.Path() / "shot.png";
    // The old content is far longer than the PNG of a single pixel, so the write has to replace a
    // bigger file.
    std::ofstream(file) << std::string(10000, 'x');
    kPixel.WritePng(file);

    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels per pixel whatever the file holds, so pixels[2] is
    // the third channel of the only pixel, 30 in kPixel.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(pixels[2], 30);
    stbi_image_free(pixels);
}

struct Target {
    const char* name;
    // Puts the obstacle at file. The path elsewhere already holds "keep" when this runs, so a row
    // can link to it.
    std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
    const char* problem;
};

// PrintToStringParamName builds the test names from what this prints, so the result has to be
// unique and fit for a test name.
void PrintTo(const Target& r, std::ostream* out) {
    *out << RowName(r.name);
}

class ImageUnusualTarget : public ::testing::TestWithParam<Target> {};

TEST_P(ImageUnusualTarget, IsRefusedNamingItAndNothingElseIsWritten) {
    TempDir dir;
    const fs::path file = dir.Path() / "shot.png";
    const fs::path elsewhere = dir.Path() / "elsewhere";
    std::ofstream(elsewhere) << "keep";
    GetParam().make(file, elsewhere);
    try {
        kPixel.WritePng(file);
        FAIL() << "written";
    } catch (const RenderError& e) {
        // The quoted path must stand directly before the problem, so the message names the target
        // itself and not the file a link leads to.
        EXPECT_NE(std::string(e.what()).find("'" + file.string() + "' " + GetParam().problem),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadBytes(elsewhere), "keep");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, ImageUnusualTarget,
    ::testing::Values(Target{"a pipe without a reader",
                             [](const fs::path& file, const fs::path&) {
                                 // Opening a pipe for writing normally blocks until a reader
                                 // appears, so a writer that did not look at the target first
                                 // would hang here.
                                 ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                             },
                             "is not a regular file"},
                      Target{
                          "a directory",
                          [](const fs::path& file, const fs::path&) { fs::create_directory(file); },
                          "is not a regular file"},
                      Target{"a link to another file",
                             [](const fs::path& file, const fs::path& elsewhere) {
                                 fs::create_symlink(elsewhere, file);
                             },
                             "is a symbolic link"},
                      Target{"a link to nowhere",
                             [](const fs::path& file, const fs::path& elsewhere) {
                                 // An existence check that follows links sees nothing here, and a
                                 // plain open would create the missing file through the link.
                                 fs::create_symlink(elsewhere.string() + "-missing", file);
                             },
                             "is a symbolic link"}),
    ::testing::PrintToStringParamName());
} // namespace

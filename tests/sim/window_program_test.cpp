#include "sim_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using SimTest::FreshFolder;
using SimTest::Lumberlane;
using SimTest::ShippedContent;

// The headless program loads no display library: every command but `play` runs without SDL, OpenGL or the
// mesh and image readers in memory.
TEST(WindowProgramTest, HeadlessProgramNeedsNoDisplayLibrary) {
    const auto run = TestSupport::RunProgram("/usr/bin/readelf", {"--dynamic", SimTest::Program});
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_NE(run.out.find("(NEEDED)"), std::string::npos) << run.out;
    for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libtinygltf", "libstb", "libimgui"}) {
        EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n" << run.out;
    }
}

// `play` reaches the window program: with no display to open, the failure is the window's own.
TEST(WindowProgramTest, PlayHandsOverToTheWindowProgram) {
    const std::string data = FreshFolder("window-handover").string();
    const auto run = Lumberlane({"play", "--frames", "1", "--content", ShippedContent(), "--data-dir", data},
                                {}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("lumberlane play: cannot start the video system"), std::string::npos) << run.err;
}

} // namespace

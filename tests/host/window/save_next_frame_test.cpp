// Saving the next presented frame under a name: that frame counts as seen on the null
// host even without a frames folder, is written once as a BMP of exactly its pixels, and
// a path that cannot be written makes the present report the failure.
#include "host/window/bmp.h"
#include "host/system/environment.h"
#include "host/window/window.h"
#include "tests/fixtures/frame_files.h"
#include "tests/host/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace {

class SaveNextFrame : public NullHostTest {
protected:
    TempFolder folder;
    ScopedEnvironment env;
};

TEST_F(SaveNextFrame, TheNextFrameIsSeenAndSavedOnceUnderItsName)
{
    env.Clear(HOST_ENV_FRAMES);
    ResetWindowForTest();
    EXPECT_EQ(HostNextFrameSeen(), 0);
    const std::string path = folder.File("007-LeaderboardPanel.bmp");
    HostSaveNextFrameAs(path.c_str());
    EXPECT_EQ(HostNextFrameSeen(), 1);
    const std::vector<uint32_t> pixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
    ASSERT_EQ(HostPresentFrame(pixels.data(), 3, 2), 1);
    HostImage image;
    ASSERT_TRUE(ReadFrameFile(path, &image));
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(FramePixel(image, 0, 0), FrameColour(0xFF0000));
    EXPECT_EQ(FramePixel(image, 2, 1), FrameColour(0x808080));
    // Served once: the next frame is unseen again and writes nothing.
    EXPECT_EQ(HostNextFrameSeen(), 0);
    std::filesystem::remove(path);
    ASSERT_EQ(HostPresentFrame(pixels.data(), 3, 2), 1);
    EXPECT_FALSE(std::filesystem::exists(path));

    // A request can be taken back.
    HostSaveNextFrameAs(path.c_str());
    HostSaveNextFrameAs(nullptr);
    EXPECT_EQ(HostNextFrameSeen(), 0);
}

TEST_F(SaveNextFrame, AnUnwritablePathFailsThatPresentOnly)
{
    env.Clear(HOST_ENV_FRAMES);
    ResetWindowForTest();
    const std::vector<uint32_t> pixels(4, 0x123456);
    HostSaveNextFrameAs(folder.File("no-such-folder/x.bmp").c_str());
    EXPECT_EQ(HostPresentFrame(pixels.data(), 2, 2), 0);
    EXPECT_NE(HostWindowError(), "");
    EXPECT_EQ(HostPresentedFrameCount(), 1u) << "the frame was presented all the same";
    EXPECT_EQ(HostPresentFrame(pixels.data(), 2, 2), 1);
}

}  // namespace

// The display library powered up on the null host with its one driver, as the game leaves
// it, with a mode chosen by the test and terrains written to a scratch folder.
#pragma once

#include "host/window/surface.h"
#include "host/window/window.h"
#include "platform/display/library_host_services.h"
#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_entries.h"
#include "tests/fixtures/course_fixtures.h"
#include "tests/fixtures/null_host_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenNullHostWindow());
        // These tests read back what the library drew.
        HostSetEveryFrameSeenForTest(1);
        block = std::make_unique<LibraryBlock>();
        block->hostServices = &LibraryHostServices();
        block->currentDriver = -1;
        ASSERT_EQ(PreInitialise_(block.get()), 1);
        ASSERT_EQ(Analyse_(1, block.get()), 1);
        block->currentDriver = 0;
        int word = 0;
        ASSERT_EQ(PowerUp_((folder.Root() + "GOLFDATA\\").c_str(), "dll\\", block.get(), &word), 1);
    }
    void TearDown() override
    {
        ResetSceneLibraryForTest();
        HostSetEveryFrameSeenForTest(0);
        ResetSceneHole();
        CloseNullHostWindow();
    }

    // Sets the driver's full-screen mode of that size; false when it has none.
    bool SetMode(uint32_t width, uint32_t height, uint32_t bits)
    {
        const DriverEntry& driver = block->drivers[0];
        for (int i = 0; i < driver.modeCount; ++i)
            if (driver.modes[i].width == width && driver.modes[i].height == height &&
                driver.modes[i].bitsPerPixel == bits)
                return SelectDriverMode_(1, i) == 1;
        return false;
    }

    // Writes the terrain as library course 1, hole 1 and loads it.
    void LoadTerrain(const std::vector<uint8_t>& bytes)
    {
        folder.Write("GOLFDATA/TERRAIN/C01H01.TER", bytes);
        LoadAHole_(1, 1, 1);
    }

    HostSurface* BackBuffer() const
    {
        LibraryGlobals globals{};
        GetLibraryGlobals_(&globals);
        return *globals.backBuffer;
    }

    // The back buffer as 0xRRGGBB, row by row.
    std::vector<uint32_t> Picture() const
    {
        HostSurfaceDesc desc{};
        EXPECT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
        std::vector<uint32_t> rgb(static_cast<size_t>(desc.width) * desc.height);
        EXPECT_EQ(HostSurfaceToRgb(BackBuffer(), rgb.data(), static_cast<int>(rgb.size())), DD_OK);
        return rgb;
    }

    // The back buffer's raw bytes (5-6-5 pixels or palette indices).
    std::vector<uint8_t> RawPicture() const
    {
        HostSurfaceDesc desc{};
        EXPECT_EQ(HostGetSurfaceDesc(BackBuffer(), &desc), DD_OK);
        void* pixels = nullptr;
        int32_t pitch = 0;
        std::vector<uint8_t> bytes;
        if (HostLockSurface(BackBuffer(), &pixels, &pitch) != DD_OK)
            return bytes;
        const int rowBytes = desc.width * static_cast<int>(desc.pixelFormat.rgbBitCount / 8);
        for (int y = 0; y < desc.height; ++y) {
            const uint8_t* row = static_cast<const uint8_t*>(pixels) + (static_cast<size_t>(y) * pitch);
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
        (void)HostUnlockSurface(BackBuffer());
        return bytes;
    }

    ScratchFolder folder;
    std::unique_ptr<LibraryBlock> block;
};

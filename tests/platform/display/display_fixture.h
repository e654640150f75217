// Shared by the display tests: the null host with a window and the virtual clock, a
// folder laid out as an install's "GOLFDATA\" with libraries copied in, and everything
// the display code keeps put back afterwards.
#pragma once

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/window.h"
#include "platform/display/display.h"
#include "platform/display/display_library.h"
#include "platform/display/library_entries.h"
#include "scene/core/scene_entries.h"
#include "tests/fixtures/null_host_window.h"
#include "tools/sampledata/scene_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace display_test {

namespace fs = std::filesystem;

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetDisplayLibraryForTest();
        ASSERT_TRUE(OpenNullHostWindow());
        std::string pattern = (fs::temp_directory_path() / "birdwood-display-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        golfData = folder + "/GOLFDATA/";
        fs::create_directories(golfData);
        SetDllPath((golfData).c_str());
        SetDataPath((golfData).c_str());
    }
    void TearDown() override
    {
        ShutdownGraphics();
        ResetDisplayLibraryForTest();
        CloseNullHostWindow();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void WriteModels() const
    {
        std::ofstream(golfData + "models.gss", std::ios::binary) << "SGSS";
    }
    void CopyLibrary(const char* from, const char* name) const
    {
        fs::copy_file(from, golfData + name, fs::copy_options::overwrite_existing);
    }
    void WriteGarbage(const char* name) const
    {
        std::ofstream(golfData + name, std::ios::binary) << "not a library";
    }

    std::string folder;
    std::string golfData;
};

}  // namespace display_test

// A temporary folder per test with its own message log, removed afterwards; the null host.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/system/backend.h"

#include <gtest/gtest.h>

class TempFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetHostBackendForTest(HostBackend::NULL_HOST);
        // mkdtemp replaces the six X in place, so the string's own buffer is passed and the
        // folder's name is read from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "hostip-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Only the path is set; the file does not exist until a message is logged.
        messageLog = folder / "messages";
        setenv("BIRDWOOD_MESSAGES", messageLog.c_str(), 1);
    }

    void TearDown() override
    {
        unsetenv("BIRDWOOD_MESSAGES");
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // A missing file reads as "", the same as an empty one. Binary mode keeps any \r visible to
    // the comparison.
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

    std::filesystem::path folder;
    std::filesystem::path messageLog;
};

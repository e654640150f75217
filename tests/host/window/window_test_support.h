// Shared by the host window, clock and input tests: a temporary folder removed at the
// end, environment variables set for one test, and a clean host state on both sides.
#pragma once

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "birdwood-host-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(File(name), std::ios::binary) << text;
        return File(name);
    }

private:
    std::string path_;
};

// Sets or clears environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
public:
    void Set(const char* name, const std::string& value)
    {
        Remember(name);
        setenv(name, value.c_str(), 1);
        HostReadFrameEnvironmentForTest();
    }
    void Clear(const char* name)
    {
        Remember(name);
        unsetenv(name);
        HostReadFrameEnvironmentForTest();
    }
    ~ScopedEnvironment()
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second.first)
                setenv(it->first.c_str(), it->second.second.c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        HostReadFrameEnvironmentForTest();
    }

private:
    void Remember(const char* name)
    {
        const char* old = std::getenv(name);
        saved_.push_back({name, {old != nullptr, old ? old : ""}});
    }
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// Null backend, virtual clock at its start, no window, no script, no frames folder.
class NullHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetHostBackendForTest(HostBackend::NULL_HOST);
        env.Clear("BIRDWOOD_INPUT");
        env.Clear("BIRDWOOD_FRAMES");
        env.Clear("BIRDWOOD_MESSAGES");
        ResetWindowForTest();
        ResetClockForTest();
        SetVirtualClockForTest(1);
    }
    void TearDown() override
    {
        ResetWindowForTest();
        ResetClockForTest();
        SetHostBackendForTest(HostBackend::NULL_HOST);
    }

    std::vector<HostEvent> Drain()
    {
        std::vector<HostEvent> events;
        HostEvent event;
        while (HostPollEvent(&event))
            events.push_back(event);
        return events;
    }

    ScopedEnvironment env;
    TempFolder folder;
};

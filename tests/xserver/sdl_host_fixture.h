// The sdl backend in the test's own process, on a virtual X server of its own (DISPLAY
// points at it for the life of the fixture), on the real clock; everything the host
// keeps is put back to the null backend afterwards.
#pragma once

#include "host/system/backend.h"
#include "host/system/clock.h"
#include "host/window/window.h"
#include "tests/fixtures/x_server.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sdl_test {

class SdlHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = XServerToolsMissing();
        if (!missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(x.Start()) << x.error;
        const char* display = std::getenv("DISPLAY");
        hadDisplay = display != nullptr;
        oldDisplay = display ? display : "";
        setenv("DISPLAY", x.display.c_str(), 1);
        UseBackend(HostBackend::SDL);
        switched = true;
    }
    void TearDown() override
    {
        if (!switched)
            return;
        UseBackend(HostBackend::NULL_HOST);
        if (hadDisplay)
            setenv("DISPLAY", oldDisplay.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }

    // Forgets the window and the clock and runs the rest on the backend (the null
    // backend on the virtual clock).
    static void UseBackend(HostBackend backend)
    {
        HostDestroyWindow();
        ResetWindowForTest();
        ResetClockForTest();
        SetHostBackendForTest(backend);
        SetVirtualClockForTest(backend == HostBackend::NULL_HOST ? 1 : 0);
    }

    // The one window with the title once it is on the screen, given the keyboard; empty
    // when there is none after a few seconds.
    std::string FocusedWindow(const std::string& title)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            HostPumpEvents();
            const std::vector<std::string> windows = x.WindowsNamed(title);
            EXPECT_LE(windows.size(), 1u) << "windows titled " << title;
            if (!windows.empty())
                return x.Focus(windows[0]) ? windows[0] : "";
            PauseMs(20);
        }
        return "";
    }

    // Calls step (a frame of the game) until done says so or a few seconds went by.
    template <typename Step, typename Done>
    static bool FramesUntil(Step step, Done done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            step();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            PauseMs(5);
        }
    }

    XServer x;
    bool hadDisplay = false;
    bool switched = false;
    std::string oldDisplay;
};

}  // namespace sdl_test

// The setup-screens fixture with the network up: a folder of the test's own as the working
// folder (hosting, joining and quitting write DATA\OPTIONS.DEF), a free port, the game's
// messages reset, and everything the network screens leave behind taken down after.
#pragma once

#include "tests/frontend/screens/setup_screens_fixture.h"

#include <filesystem>

class NetworkScreensTest : public SetupScreensTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path folder, previous;
};

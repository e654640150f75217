/*
 * Runs the network screens' tests in a temporary working folder and puts the shared network
 * globals back afterwards. SetUp changes folder before it starts the network; TearDown takes the
 * screens down before the network, and leaves the folder before deleting it.
 */
#include "tests/frontend/screens/network_screens_fixture.h"

#include "frontend/shell/front_end_shell.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/network.h"
#include "session/players.h"
#include "tests/fixtures/net_peer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

void NetworkScreensTest::SetUp()
{
    SetupScreensTest::SetUp();
    char pattern[] = "/tmp/birdwood-network-screens-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    UseFreeNetPort();
    ResetGameMessagesForTest();
    ASSERT_EQ(InitNetwork(), 0);
    NetworkSwitch = NetworkHosting = NetworkJoined = NetworkLeft = 0;
}

void NetworkScreensTest::TearDown()
{
    SetupScreensTest::TearDown();
    EndNetworkGame();
    ShutdownNetwork();
    DestroyChatLog();
    NetworkSwitch = NetworkHosting = NetworkJoined = NetworkLeft = 0;
    IsHost = 1;
    ResetGameMessagesForTest();
    // Both paths are empty when mkdtemp failed, since the ASSERT leaves SetUp early and TearDown
    // still runs.
    if (!previous.empty())
        std::filesystem::current_path(previous);
    if (!folder.empty())
        std::filesystem::remove_all(folder);
}

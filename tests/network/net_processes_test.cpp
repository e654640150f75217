// A second process joins a session this test hosts through the wrapper and the reliable
// layer: the same test program, started again to run only the guest's side.
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "platform/core/little_endian.h"
#include "tests/fixtures/net_peer.h"
#include "tests/fixtures/x_server.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Both sides run this same program, so each sends this many and expects as many back.
constexpr int MESSAGES = 100;
constexpr char CHILD_MODE[] = "BIRDWOOD_NET_CHILD";

// The host creates its session from this and the guest passes the same description to EnumSessions
// as its filter, so both must carry the same application GUID for the guest to find the host.
DPSESSIONDESC2 ChildSession()
{
    DPSESSIONDESC2 desc;
    desc.flags = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;
    MakeAppGuid(&desc.application, "ChildNet");
    desc.maxPlayers = 4;
    desc.name = "Child";
    return desc;
}

// One message for the local player: a system message or one in-order game message.
struct Received {
    HostResult result = E_FAIL_RESULT;
    uint32_t from = 0;
    std::string bytes;
};

// Takes at most one message. With none waiting, or when the count fails, it sleeps a millisecond
// and returns the failing result it started with, so the callers' loops neither spin nor need a
// separate "nothing yet" case.
Received Poll()
{
    Received got;
    uint32_t count = 0;
    if (NetMessageCount(NetworkConnection, LocalNetPlayer->id, &count) != DP_OK || count == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return got;
    }
    char buffer[4000];
    // The size goes in as the room in the buffer and is used afterwards as the length of the
    // message.
    uint32_t to = 0, size = sizeof buffer;
    got.result = NetReceive(NetworkConnection, &got.from, &to, DPRECEIVE_ALL, buffer, &size);
    if (got.result == DP_OK)
        got.bytes.assign(buffer, size);
    return got;
}

// The tag tells the direction and the number the place in the order: Numbered('c', 7) is "c7".
std::string Numbered(char tag, int n)
{
    return std::string(1, tag) + std::to_string(n);
}

// The result is dropped here; a message that failed to go out shows up as a wrong number or a
// short count on the receiving side.
void Send(uint32_t to, const std::string& text)
{
    (void)NetSend(NetworkConnection, LocalNetPlayer->id, to, DPSEND_GUARANTEED, text.data(),
                  static_cast<uint32_t>(text.size()));
}

std::string SelfProgram()
{
    char path[4096];
    // readlink writes no terminator, so the string is built from the returned length. A failure
    // gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

struct NetProcesses : ::testing::Test {
    void SetUp() override
    {
        // The port is chosen before the network comes up and kept, because the guest must be given
        // the same one.
        port = UseFreeNetPort();
        ASSERT_EQ(InitNetwork(), 0);
        ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
        const DPSESSIONDESC2 desc = ChildSession();
        ASSERT_NE(CreateSession(NetworkConnection, &desc), nullptr);
        LocalNetPlayer = CreatePlayer(NetworkConnection, "parent", "parent");
        ASSERT_NE(LocalNetPlayer, nullptr);
    }
    void TearDown() override
    {
        DestroyPlayer(NetworkConnection, LocalNetPlayer);
        LocalNetPlayer = nullptr;
        ShutdownNetwork();
    }

    // Starts the guest, exchanges the messages both ways and waits for its DESTROY.
    void Exchange(const char* mode, bool kill)
    {
        ChildProcess child;
        // The filter picks the guest's test alone, and the mode variable is what keeps that test
        // from skipping itself.
        ASSERT_TRUE(child.Start({SelfProgram(), "--gtest_filter=NetGuestProcess.Run"},
                                {std::string(CHILD_MODE) + "=" + mode, "BIRDWOOD_NET_PORT=" + std::to_string(port)}));
        uint32_t guest = 0;
        int sent = 0, got = 0;
        bool destroyed = false;
        // Longer than the guest's own 20 seconds of receiving, so a guest that gives up can still
        // be seen leaving.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!destroyed && std::chrono::steady_clock::now() < until) {
            const Received r = Poll();
            // Sender 0 marks a system message. The type is read at byte 0 and the player's id at
            // bytes 8 to 11, hence at least 12 bytes.
            if (r.result == DP_OK && r.from == 0 && r.bytes.size() >= 12) {
                const uint32_t type = ReadU32(reinterpret_cast<const uint8_t*>(r.bytes.data()));
                const uint32_t id = ReadU32(reinterpret_cast<const uint8_t*>(r.bytes.data()) + 8);
                if (type == DPSYS_CREATEPLAYERORGROUP)
                    guest = id;
                if (type == DPSYS_DESTROYPLAYERORGROUP && id == guest)
                    destroyed = true;
            } else if (r.result == DP_OK && r.from == guest && guest != 0) {
                // The count is also the next number expected: after "c0" to "c4" only "c5" fits,
                // so a lost, repeated or swapped message fails here.
                EXPECT_EQ(r.bytes, Numbered('c', got)) << "in order";
                got++;
            }
            // The whole batch goes out in the pass that learns the guest's id; later passes find
            // sent at MESSAGES and skip this.
            while (guest != 0 && sent < MESSAGES)
                Send(guest, Numbered('p', sent++));
            // The kill waits for the guest's last message, so the count checked below can still be
            // reached.
            if (kill && got == MESSAGES && child.Running()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                child.Kill();
            }
        }
        EXPECT_NE(guest, 0u) << "the guest joined";
        EXPECT_EQ(got, MESSAGES);
        EXPECT_TRUE(destroyed) << "its leaving came as DESTROY";
        // A killed guest has no exit code to judge. Otherwise the code carries the guest's own
        // failed assertions back, as they are not seen in this process.
        if (!kill) {
            ASSERT_TRUE(child.Wait(10000));
            EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
        }
    }
    uint16_t port = 0;
};

}  // namespace

TEST_F(NetProcesses, AGuestProcessExchangesInOrderAndItsExitIsADestroy)
{
    Exchange("exit", false);
}

// Leaving at once must not drop what was sent just before: the goodbye waits for it.
TEST_F(NetProcesses, AGuestsLastMessagesBeforeLeavingAllArrive)
{
    Exchange("leave", false);
}

// In "hold" the guest never closes anything itself, so the DESTROY has to come from the host's
// side noticing the loss.
TEST_F(NetProcesses, AGuestProcessKilledIsADestroy)
{
    Exchange("hold", true);
}

// The guest's side, run only inside the process the tests above start.
TEST(NetGuestProcess, Run)
{
    // In an ordinary run of all tests the variable is not set and there is no host to join.
    const char* mode = std::getenv(CHILD_MODE);
    if (!mode)
        GTEST_SKIP() << "the guest of NetProcesses";
    ASSERT_EQ(InitNetwork(), 0);
    ASSERT_EQ(OpenServiceProvider(NetworkConnection, NetworkConnection->providers), 0);
    const DPSESSIONDESC2 filter = ChildSession();
    EnumSessions(NetworkConnection, &filter);
    NetSession* listed = NetworkConnection->selectedProvider->sessions;
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(JoinSession(NetworkConnection, listed), nullptr);
    LocalNetPlayer = CreatePlayer(NetworkConnection, "child", "child");
    ASSERT_NE(LocalNetPlayer, nullptr);
    // The host is the one player in the list that is not this guest; 0 means none was found.
    uint32_t host = 0;
    for (NetPlayer* p = NetworkConnection->currentSession->players; p; p = p->next)
        if (p->id != LocalNetPlayer->id)
            host = p->id;
    ASSERT_NE(host, 0u);
    for (int i = 0; i < MESSAGES; i++)
        Send(host, Numbered('c', i));
    // Shuts down straight after the last send and reads none of the host's messages, so the sends
    // above may still be under way.
    if (std::strcmp(mode, "leave") == 0) {
        FreeNetPlayer(LocalNetPlayer);
        LocalNetPlayer = nullptr;
        ShutdownNetwork();
        return;
    }
    int got = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (got < MESSAGES && std::chrono::steady_clock::now() < until) {
        const Received r = Poll();
        if (r.result == DP_OK && r.from == host) {
            ASSERT_EQ(r.bytes, Numbered('p', got));
            got++;
        }
    }
    ASSERT_EQ(got, MESSAGES);
    // Keeps polling until the parent kills the process; this mode has no other way out.
    if (std::strcmp(mode, "hold") == 0)
        for (;;)
            (void)Poll();
    // Leaves without a word to the session: closing is what tells the host.
    FreeNetPlayer(LocalNetPlayer);
    LocalNetPlayer = nullptr;
    ShutdownNetwork();
}

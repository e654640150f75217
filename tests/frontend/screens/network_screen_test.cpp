// The network game screen inside the shell over real loopback sessions: the provider
// texts, the three modes, the list of sessions with names from other machines, naming
// the game, joining and hosting. The other machines are net_peer sessions of this process.
#include "frontend/screens/network_screen.h"

#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/system/timers.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "network/network.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/display/main_window.h"
#include "session/game_options.h"
#include "session/players.h"
#include "network/net_packets.h"
#include "tests/fixtures/net_peer.h"
#include "tests/fixtures/test_frames.h"
#include "tests/frontend/screens/network_screens_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <thread>
#include <filesystem>
#include <string>

namespace {

// The prefix is found anywhere in the name, in either case: "my Network: serial link" loses all up
// to the end of "Network: ". The tail goes from "Connection For DirectPlay" on, which leaves the
// space before it, hence "MODEM " with a trailing blank. A name with neither part is just put in
// upper case.
TEST(ProviderText, UpperCaseCutAtThePrefixAndBeforeThePhrase)
{
    struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Internet TCP/IP Connection For DirectPlay", "INTERNET TCP/IP "},
        {"Network: Modem Connection For DirectPlay", "MODEM "},
        {"my Network: serial link", "SERIAL LINK"},
        {"Local Link", "LOCAL LINK"},
        {"", ""},
    };
    for (auto c : cases) {
        char out[64];
        ProviderText(c.name, "NETWORK: ", out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.name;
    }
}

class NetworkScreenTest : public NetworkScreensTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp returns from that function alone, so without the
        // check below this one would go on with no network up.
        NetworkScreensTest::SetUp();
        if (HasFatalFailure())
            return;
        HumanPlayerCount = 2;
    }

    NetworkScreen* Screen() { return static_cast<NetworkScreen*>(shell.networkScreen); }

    void Enter(int mode)
    {
        GameOptions.frontEndSelectorB = static_cast<int16_t>(mode);
        Build(false);
        EnterScreen(shell.networkScreen);
        Frame();
    }

    void Connect()
    {
        const TextPanel* connect = Screen()->connectPanel;
        ClickAt(connect->x + (connect->width / 2), connect->y + 10);
        Frame();
    }

    // A session of the game hosted by a peer, with one player in it.
    static void HostGameOn(NetPeerMachine& peer, const char* name)
    {
        // The application id is made from the game's own name, or the screen's search would pass
        // this session over. Room for two and one created player give the "1/2" of the rows. A
        // failed ASSERT returns from this helper, not from the calling test.
        DPSESSIONDESC2 desc;
        desc.flags = NET_GAME_SESSION_FLAGS;
        MakeAppGuid(&desc.application, NET_APPLICATION_NAME);
        desc.maxPlayers = 2;
        desc.name = name;
        ASSERT_EQ(peer.transport->Open(&desc, DPOPEN_CREATE), DP_OK);
        ASSERT_EQ(peer.Create("HOST", "HOST", {0}), DP_OK);
    }

    std::string Row(int r)
    {
        // A missing list, a row past the end and a row without text give an empty string, so a
        // wrong screen fails a comparison instead of crashing the run. r must not be negative.
        const ListBox* list = Screen()->sessionList;
        return list && r < list->count && list->rows[r].text ? list->rows[r].text : "";
    }
    std::string Status() { return Screen()->statusPanel->label->text; }
};

TEST_F(NetworkScreenTest, OurProviderIsOfferedAndRemembered)
{
    Enter(NETWORK_MODE_LOOK);
    ASSERT_EQ(Screen()->providerCount, 1);
    EXPECT_STREQ(OptionSelectorCurrentText(Screen()->providerSelector), "INTERNET TCP/IP ");
    EXPECT_EQ(GameOptions.frontEndSelectorA, 0);
    EXPECT_EQ(GameOptions.frontEndSelectorB, NETWORK_MODE_LOOK);
}

TEST_F(NetworkScreenTest, WithoutAProviderTheModeCannotChange)
{
    // Undoes the fixture's InitNetwork before the screen is built, so it finds no providers.
    // TearDown calls ShutdownNetwork again, so that call has to bear a second run.
    ShutdownNetwork();
    Enter(NETWORK_MODE_HOST);
    EXPECT_EQ(Screen()->providerCount, 0);
    EXPECT_EQ(OptionSelectorGetValue(Screen()->providerSelector), NETWORK_MODE_LOOK);
    EXPECT_FALSE(InNormalFamily(Screen()->modeSelector->state));
    Connect();
    EXPECT_EQ(NetworkSwitch, 0u);
}

TEST_F(NetworkScreenTest, LookingLeavesConnectInactive)
{
    Enter(NETWORK_MODE_LOOK);
    EXPECT_FALSE(InNormalFamily(Screen()->connectPanel->state));
    Connect();
    EXPECT_EQ(Screen()->connecting, 0u);
    EXPECT_EQ(NetworkConnection->selectedProvider, nullptr);
}

TEST_F(NetworkScreenTest, NoSessionsGiveOneRowAndAnInactiveList)
{
    Enter(NETWORK_MODE_JOIN);
    Connect();
    // The notice is itself a list row, so count is 1 with no session behind it. The inactive state
    // keeps a click on it from being taken as a join.
    ASSERT_EQ(Screen()->sessionList->count, 1);
    EXPECT_EQ(Row(0), "NO SESSIONS AVAILABLE");
    EXPECT_FALSE(InNormalFamily(Screen()->sessionList->state));
    const ListBox* list = Screen()->sessionList;
    ClickAt(list->x + 60, list->y + 30);
    EXPECT_EQ(NetworkJoined, 0u);
    EXPECT_EQ(LocalNetPlayer, nullptr);
    Frame();
    EXPECT_FALSE(InNormalFamily(Screen()->sessionList->state)) << "until the next CONNECT";

    // A game hosted since: the next CONNECT lists it, and the list takes clicks again.
    NetPeerMachine host;
    // The peer starts hosting after the first CONNECT, so its row can come from a fresh search
    // alone. One player of two gives "1/2".
    HostGameOn(host, "LINKS");
    Connect();
    EXPECT_EQ(Row(0), "LINKS  1/2");
    EXPECT_TRUE(InNormalFamily(Screen()->sessionList->state));
}

TEST_F(NetworkScreenTest, HostingModeIgnoresRowClicks)
{
    NetPeerMachine host;
    HostGameOn(host, "LINKS");
    Enter(NETWORK_MODE_JOIN);
    Connect();
    ASSERT_EQ(Row(0), "LINKS  1/2");
    // The list is filled in join mode first, so a real session is under the pointer when the mode
    // changes. The click is at the point that joins in JoiningTableOfTheHostsAnswers, so the mode
    // alone stops it.
    OptionSelectorSelectValue(Screen()->modeSelector, NETWORK_MODE_HOST);
    Frame();
    const ListBox* list = Screen()->sessionList;
    ClickAt(list->x + 60, list->y + 29 + 8);
    // Nor does the click wait for the mode to change back.
    OptionSelectorSelectValue(Screen()->modeSelector, NETWORK_MODE_JOIN);
    Frame();
    EXPECT_EQ(NetworkJoined, 0u);
    EXPECT_EQ(NetworkSwitch, 0u);
    EXPECT_EQ(LocalNetPlayer, nullptr);
    EXPECT_EQ(NetworkConnection->currentSession, nullptr);
    // A join writes this file before it waits for the host, and the folder is new for the test, so
    // its absence shows that no join was even begun.
    EXPECT_FALSE(std::filesystem::exists(folder / "DATA" / "OPTIONS.DEF")) << "nothing was joined, nothing saved";
}

TEST_F(NetworkScreenTest, RemoteNamesArePlainTextCutToTheRow)
{
    const std::string sixtyThree(63, 'w');
    struct {
        // The first name would act as conversions if it were used as a format string; it has to
        // come out as "%S%N%X". The second, 63 wide letters, cannot fit the row and has to lose
        // its end.
        std::string name;
        bool whole;  // the row holds the whole name, upper-cased
    } cases[] = {{"%s%n%x", true}, {sixtyThree, false}};
    for (const auto& c : cases) {
        NetPeerMachine host;
        HostGameOn(host, c.name.c_str());
        Enter(NETWORK_MODE_JOIN);
        Connect();
        ASSERT_EQ(Screen()->sessionList->count, 1);
        const std::string row = Row(0);
        EXPECT_LE(TextWidthIn(FrontEndFonts[FONT9], row.c_str()), NETWORK_ROW_WIDTH) << row;
        // Below 5 characters, size() - 5 would wrap round and substr would throw, so this has to
        // be an ASSERT.
        ASSERT_GE(row.size(), 5u);
        EXPECT_EQ(row.substr(row.size() - 5), "  1/2") << row;
        const std::string shown = row.substr(0, row.size() - 5);
        std::string upper = c.name;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // The name gives way and the count stays whole. A cut name has to be a non-empty, shorter
        // piece taken from the start of the full one; rfind with position 0 tests the start alone.
        if (c.whole)
            EXPECT_EQ(shown, upper);
        else
            EXPECT_TRUE(!shown.empty() && shown.size() < upper.size() && upper.rfind(shown, 0) == 0) << row;
        EXPECT_TRUE(InNormalFamily(Screen()->sessionList->state));
        if (c.whole)
            EXPECT_TRUE(SaveTestFrame("fe-network-sessions", screen->Colours(), 640, 480));
        current->Leave();
        current = nullptr;
    }
}

TEST(SessionRow, AFormatWithOtherConversionsIsNotUsed)
{
    char out[96];
    // A width of 1000 cuts nothing here, so the format alone decides. "%n" stands where a number
    // belongs, so the built-in layout is used; "%s (%d of %d)" has the right three conversions and
    // is taken. The upper case applies to the name and not to the format, so "of" stays as
    // written.
    FormatSessionRow("%s %s %n", "links", 1, 2, 1000, out, sizeof out);
    EXPECT_STREQ(out, "LINKS  1/2");
    FormatSessionRow("%s (%d of %d)", "links", 1, 2, 1000, out, sizeof out);
    EXPECT_STREQ(out, "LINKS (1 of 2)");
}

// Changes a setting on the first timer tick after the settings file was written: a
// join saves the settings, then waits, and this runs inside the wait.
struct ChangeAfterSave {
    // Must not exist when the timer starts, or the first tick would make the change before the
    // join has saved anything.
    std::filesystem::path file;
    bool changed = false;
    static void Tick(void* user)
    {
        auto* self = static_cast<ChangeAfterSave*>(user);
        // The change is made once. A failed join reads the old value back, and a later tick that
        // set 5 again would hide that.
        if (!self->changed && std::filesystem::exists(self->file)) {
            GameOptions.mulliganOption = 5;
            self->changed = true;
        }
    }
};

// The host's game answering a join, on its own thread while this machine's handshake
// waits: once the joiner's JOIN has come, the answer goes back through the host's packet
// layer. Nothing when the answer is empty.
class JoinAnswerer {
public:
    // side_ borrows the host's transport, so the NetPeerMachine has to outlive this object; the
    // test declares it first for that. The session record is this object's own and is freed by the
    // destructor.
    JoinAnswerer(NetPeerMachine& host, std::vector<uint8_t> answer) : host_(host), answer_(std::move(answer))
    {
        side_.directPlay2 = host.transport.get();
        side_.currentSession = InitNetSession(nullptr);
        // Started last: Run uses side_ at once, and the two atomics already have their values when
        // the constructor body runs.
        if (!answer_.empty())
            thread_ = std::thread([this] { Run(); });
    }
    ~JoinAnswerer()
    {
        // The thread has to end before the session record is freed, since Run may still be using
        // it in NetReceive. With an empty answer no thread was started, and joinable is false.
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        FreeNetSession(side_.currentSession);
    }
    bool answered() const { return answered_; }

private:
    void Run()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!stop_ && !answered_ && std::chrono::steady_clock::now() < until) {
            uint8_t buffer[4000];
            // size goes in as the room in the buffer and comes back as the length of the message,
            // so it starts afresh on each pass.
            uint32_t from = 0, to = 0, size = sizeof buffer;
            // System messages keep the layer's peers in step, the joiner's among them.
            const HostResult got = NetReceive(&side_, &from, &to, DPRECEIVE_ALL, buffer, &size);
            // Sender 0 marks a system message. The size test keeps buffer[0] from being read for
            // an empty message.
            if (got == DP_OK && from != 0 && size > 0 && buffer[0] == NETMSG_JOIN) {
                (void)NetSend(&side_, host_.player, from, DPSEND_GUARANTEED, answer_.data(),
                              static_cast<uint32_t>(answer_.size()));
                answered_ = true;
            }
            if (got == DPERR_NOMESSAGES)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    NetPeerMachine& host_;
    std::vector<uint8_t> answer_;
    NetConnection side_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> answered_{false};
};

TEST_F(NetworkScreenTest, JoiningTableOfTheHostsAnswers)
{
    struct {
        std::vector<uint8_t> answer;  // the host's answer to JOIN; empty: none at all
        bool joined;
    } cases[] = {{{NETMSG_ASSIGN_SLOT, 1}, true}, {{NETMSG_GAME_FULL}, false}, {{}, false}};
    for (const auto& c : cases) {
        const int event = c.answer.empty() ? -1 : c.answer[0];
        NetPeerMachine host;
        HostGameOn(host, "LINKS");
        Enter(NETWORK_MODE_JOIN);
        Connect();
        ASSERT_EQ(Row(0), "LINKS  1/2");
        // In place before the click, because the click runs the whole join, wait included, and
        // returns when it is over.
        JoinAnswerer answerer(host, c.answer);
        // Saved as 3 before the join; changed to 5 while it waits.
        std::filesystem::remove_all(folder / "DATA");
        GameOptions.mulliganOption = 3;
        ChangeAfterSave change{folder / "DATA" / "OPTIONS.DEF"};
        // The timer holds a pointer to the local change, so it is stopped straight after the
        // click, while that is still alive.
        HostTimer* timer = HostStartTimer(1, ChangeAfterSave::Tick, &change);
        ASSERT_NE(timer, nullptr);
        const uint32_t before = GetGameTime();
        const ListBox* list = Screen()->sessionList;
        ClickAt(list->x + 60, list->y + 29 + 8);
        HostStopTimer(timer);
        EXPECT_TRUE(change.changed) << event;
        EXPECT_EQ(GameOptions.mulliganOption, c.joined ? 5 : 3) << event << ": a failed join reads the settings back";
        EXPECT_EQ(answerer.answered(), !c.answer.empty()) << event;
        EXPECT_EQ(NetworkJoined, c.joined ? 1u : 0u) << event;
        EXPECT_EQ(NetworkSwitch, c.joined ? 1u : 0u) << event;
        if (c.joined) {
            EXPECT_NE(LocalNetPlayer, nullptr);
            EXPECT_EQ(IsHost, 0);
            EXPECT_EQ(NetSendCountsForTest().requestSetup, 1);
        } else {
            EXPECT_EQ(Status(), FrontEndText(15, 18)) << event;
            EXPECT_EQ(LocalNetPlayer, nullptr);
            EXPECT_EQ(IsHost, 1);
            EXPECT_EQ(NetworkConnection->currentSession, nullptr);
        }
        // With no answer the join has to give up by itself, and not before 3000 on the game clock
        // has gone by.
        if (c.answer.empty())
            EXPECT_GE(GetGameTime() - before, 3000u);
        current->Leave();
        current = nullptr;
        // A joined pass leaves a session behind and both flags and IsHost changed, while the next
        // pass expects the starting values. The network is brought up again because Enter needs
        // its provider.
        EndNetworkGame();
        NetworkJoined = NetworkSwitch = 0;
        IsHost = 1;
        ResetGameMessagesForTest();
        ASSERT_EQ(InitNetwork(), 0);
    }
}

TEST_F(NetworkScreenTest, HostingWithTwoPlayersLeavesOneFreeHumanSlot)
{
    PlayerCount = 0;  // as at start, before any game
    Enter(NETWORK_MODE_HOST);
    SpinnerSetValue(Screen()->playersSpinner, 2);
    Frame();
    EXPECT_TRUE(SaveTestFrame("fe-network-host", screen->Colours(), 640, 480));
    // Hosting brings the window back, as listing the sessions does.
    HostShowWindow();
    PumpMessages();
    // Minimised beforehand, so that the window checks after Connect can fail.
    HostMinimiseWindow();
    Connect();
    EXPECT_EQ(HostWindowIsVisible(), 1);
    EXPECT_EQ(HostWindowIsMinimised(), 0);
    ASSERT_EQ(NetworkHosting, 1u);
    EXPECT_EQ(NetworkSwitch, 1u);
    EXPECT_EQ(HumanPlayerCount, 2);
    EXPECT_EQ(PlayerCount, 2) << "the set-up sent to guests needs the count before any game set it";
    ASSERT_NE(LocalNetPlayer, nullptr);
    EXPECT_EQ(Players[0].netPlayer, LocalNetPlayer);
    // Slot 0 is the host's own, and slot 1 is a human slot with neither flag, the one place left
    // for a guest. Slots 2 and 3 are not human yet are marked present and taken, so they do not
    // count as free. The golfers run on from 84, so slot 3 has 87.
    struct {
        int slot;
        bool human;
        uint8_t netFlags;
    } cases[] = {{0, true, NET_RECORD_PRESENT | NET_SLOT_TAKEN},
                 {1, true, 0},
                 {2, false, NET_RECORD_PRESENT | NET_SLOT_TAKEN},
                 {3, false, NET_RECORD_PRESENT | NET_SLOT_TAKEN}};
    for (auto c : cases) {
        EXPECT_EQ((Players[c.slot].flags & PLAYER_HUMAN) != 0, c.human) << c.slot;
        EXPECT_EQ(Players[c.slot].netFlags & (NET_RECORD_PRESENT | NET_SLOT_TAKEN), c.netFlags) << c.slot;
        EXPECT_EQ(Players[c.slot].golfer, 84 + c.slot) << c.slot;
    }
    NetPeerMachine guest;
    DPSESSIONDESC2 filter;
    MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
    std::vector<DPSESSIONDESC2> listed;
    (void)guest.transport->EnumSessions(
        &filter, 0,
        [](const DPSESSIONDESC2* desc, uint32_t*, uint32_t flags, void* context) {
            // The time-out call carries no session to list, so it is skipped. Returning 1 lets the
            // search go on.
            if (!(flags & DPESC_TIMEDOUT) && desc)
                static_cast<std::vector<DPSESSIONDESC2>*>(context)->push_back(*desc);
            return 1;
        },
        &listed, 0);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].maxPlayers, 2u);
    EXPECT_EQ(listed[0].name, Screen()->gameNamePanel->label->text);
}

TEST_F(NetworkScreenTest, TheGameNameTakesTwentyOneCharacters)
{
    Enter(NETWORK_MODE_HOST);
    TextPanel* name = Screen()->gameNamePanel;
    ClickAt(name->x + 20, name->y + 10);
    ASSERT_EQ(Screen()->naming, 1u);
    EXPECT_EQ(Screen()->nameEntry->maxWidth, 226);
    // The test font is wider than the game's; the limit in characters is the point here.
    Screen()->nameEntry->maxWidth = 0;
    // Starts from an empty entry, so the 22 keys below are the whole input: the first 21 fit and
    // the last is dropped.
    TextEntryReset(Screen()->nameEntry, "");
    for (int i = 0; i < 22; i++) {
        ByteQueuePush(&TypedKeys, 'N');
        Frame();
    }
    ByteQueuePush(&TypedKeys, HOST_KEY_RETURN);
    Frame();
    EXPECT_EQ(Screen()->naming, 0u);
    EXPECT_EQ(std::string(name->label->text), std::string(21, 'N'));
}

TEST_F(NetworkScreenTest, NamingTakesTypedKeysAndEndsWithEnterOrAPress)
{
    Enter(NETWORK_MODE_HOST);
    TextPanel* name = Screen()->gameNamePanel;
    ClickAt(name->x + 20, name->y + 10);
    ASSERT_EQ(Screen()->naming, 1u);
    EXPECT_EQ(Screen()->barsLocked, 1u);
    TextEntryReset(Screen()->nameEntry, "");
    for (char c : std::string("LINKS")) {
        ByteQueuePush(&TypedKeys, static_cast<uint8_t>(c));
        Frame();
    }
    ByteQueuePush(&TypedKeys, HOST_KEY_RETURN);
    Frame();
    EXPECT_EQ(Screen()->naming, 0u);
    EXPECT_EQ(Screen()->barsLocked, 0u);
    EXPECT_STREQ(name->label->text, "LINKS");

    // A press with a name ends the naming too; without one it does not.
    ClickAt(name->x + 20, name->y + 10);
    ASSERT_EQ(Screen()->naming, 1u);
    // A press away from the name panel, whose release would start the naming again.
    auto pressAway = [this] {
        Advance(300);
        MoveTo(300, 300);
        Key(HOST_KEY_MOUSE_LEFT, true);
        Frame();
        Key(HOST_KEY_MOUSE_LEFT, false);
        Frame();
    };
    // Three blanks count as no name, so the press leaves the naming open; with "GREENS" the same
    // press ends it and puts the name on the panel.
    TextEntryReset(Screen()->nameEntry, "   ");
    pressAway();
    EXPECT_EQ(Screen()->naming, 1u);
    TextEntryReset(Screen()->nameEntry, "GREENS");
    pressAway();
    EXPECT_EQ(Screen()->naming, 0u);
    EXPECT_STREQ(name->label->text, "GREENS");
}

}  // namespace

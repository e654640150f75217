// Two copies of the sample install run the whole game through the front end against each
// other on loopback: one hosts a stroke game, the other joins it; they chat in the lobby
// and in the game, the host leaves mid-hole and the guest is told. Each script waits only
// on its own machine's marks and on the files the other makes in the shared folder.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/net_peer.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/fixtures/test_frames.h"
#include "tests/fixtures/x_server.h"
#include "tools/sampledata/settings_file.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int RUN_TIMEOUT_MS = 240000;

// An input script written step by step: every step's time counts from the last wait.
struct Script {
    std::string text;
    int ms = 0;

    void Line(const std::string& event) { text += std::to_string(ms) + " " + event + "\n"; }
    void Pause(int pause) { ms += pause; }
    void Click(int x, int y, const char* what)
    {
        ms += 400;
        Line("mousemove " + std::to_string(x) + " " + std::to_string(y) + "   # " + what);
        ms += 100;
        Line("mousedown 1");
        ms += 100;
        Line("mouseup 1");
    }
    void Key(const std::string& name)
    {
        ms += 150;
        Line("keydown " + name);
        ms += 50;
        Line("keyup " + name);
    }
    // Letters and spaces, one key at a time.
    void Type(const std::string& words)
    {
        for (const char c : words)
            Key(c == ' ' ? std::string("SPACE") : std::string(1, c));
        Key("RETURN");
    }
    void Wait(const std::string& mark)
    {
        Line("wait " + mark);
        ms = 0;
    }
    void WaitFile(const std::string& name)
    {
        Line("waitfile " + name);
        ms = 0;
    }
    void Step(const char* word, const std::string& name)
    {
        ms += 100;
        Line(std::string(word) + " " + name);
    }
};

// Where the scripts click: the game type screen, the icon bar, the network screen.
constexpr int STROKE_PLAY[2] = {320, 137};
constexpr int CONTINUE[2] = {320, 392};
constexpr int QUIT[2] = {10, 447};
constexpr int NETWORK_ICON[2] = {608, 221};
constexpr int CHAT_ICON[2] = {29, 352};
constexpr int MODE_RIGHT_ARROW[2] = {237, 103};
constexpr int GAME_NAME[2] = {200, 153};
constexpr int CONNECT[2] = {430, 153};
constexpr int FIRST_SESSION_ROW[2] = {230, 202};
constexpr int PLAYERS_UP[2] = {141, 204};
constexpr int PLAYERS_DOWN[2] = {141, 229};
// The guest's own golfer, so that every picture tells the two machines apart.
constexpr char GUEST_GOLFER[] = "Gwen Guest";

std::string HostScript()
{
    Script s;
    s.Pause(2500);
    s.Click(STROKE_PLAY[0], STROKE_PLAY[1], "STROKE PLAY");
    s.Click(NETWORK_ICON[0], NETWORK_ICON[1], "the network icon");
    s.Pause(600);
    s.Click(MODE_RIGHT_ARROW[0], MODE_RIGHT_ARROW[1], "JOIN A GAME");
    s.Click(MODE_RIGHT_ARROW[0], MODE_RIGHT_ARROW[1], "HOST A GAME");
    s.Click(GAME_NAME[0], GAME_NAME[1], "the game's name");
    for (int i = 0; i < 24; i++)
        s.Key("DELETE");
    s.Type("LINKS");
    // The spinner at 2 from whatever it showed: one up, then two down to its floor of 2.
    s.Click(PLAYERS_UP[0], PLAYERS_UP[1], "players: one more");
    s.Click(PLAYERS_DOWN[0], PLAYERS_DOWN[1], "players: one fewer");
    s.Click(PLAYERS_DOWN[0], PLAYERS_DOWN[1], "players: one fewer");
    s.Pause(300);
    s.Step("snap", "fe-host-network");
    s.Click(CONNECT[0], CONNECT[1], "CONNECT");
    s.Pause(500);
    s.Step("mark", "hosted");
    // The player selection: the guest's golfer comes.
    s.Wait("record");
    s.Pause(1000);
    s.Step("snap", "fe-host-players");
    s.Click(CHAT_ICON[0], CHAT_ICON[1], "the chat icon");
    s.Pause(600);
    s.Type("HELLO FROM THE HOST");
    s.Wait("chat");
    s.Pause(300);
    s.Step("snap", "fe-host-chat");
    s.Click(CONTINUE[0], CONTINUE[1], "CONTINUE: back to the player selection");
    s.Pause(600);
    s.Click(CONTINUE[0], CONTINUE[1], "CONTINUE: the course");
    s.Pause(1000);
    s.Step("snap", "fe-host-course");
    s.Click(CONTINUE[0], CONTINUE[1], "PLAY");
    // The game: the intro skipped, the chat panel on the host's turn.
    s.Wait("intro");
    s.Pause(300);
    s.Key("ESCAPE");
    s.Wait("turn");
    s.Pause(3000);
    s.Key("M");
    s.Wait("chat");
    s.Pause(300);
    s.Step("snap", "game-host-chat");
    s.Type("GOOD LUCK");
    s.WaitFile("guest-saw");
    s.Pause(300);
    s.Key("ESCAPE");
    s.Pause(500);
    s.Line("close");
    s.Pause(1500);
    s.Key("G");
    // Back in the front end.
    s.Pause(4000);
    s.Click(QUIT[0], QUIT[1], "QUIT");
    s.Pause(500);
    s.Key("Y");
    return s.text;
}

std::string GuestScript()
{
    Script s;
    s.Pause(2500);
    s.WaitFile("hosted");
    s.Click(NETWORK_ICON[0], NETWORK_ICON[1], "the network icon");
    s.Pause(600);
    s.Click(MODE_RIGHT_ARROW[0], MODE_RIGHT_ARROW[1], "JOIN A GAME");
    s.Click(CONNECT[0], CONNECT[1], "CONNECT");
    s.Pause(1000);
    s.Step("snap", "fe-guest-sessions");
    s.Click(FIRST_SESSION_ROW[0], FIRST_SESSION_ROW[1], "the session's row");
    s.Wait("setup");
    s.Pause(1000);
    s.Step("snap", "fe-guest-lobby");
    s.Wait("chat");
    s.Pause(300);
    s.Step("snap", "fe-guest-notice");
    s.Click(CHAT_ICON[0], CHAT_ICON[1], "the chat icon");
    s.Pause(600);
    s.Type("HELLO FROM THE GUEST");
    // The host's PLAY takes this machine into the game from the chat screen.
    s.Wait("intro");
    s.Pause(300);
    s.Key("ESCAPE");
    s.Wait("watch");
    s.Pause(3000);
    s.Key("M");
    s.Pause(300);
    s.Type("HI");
    s.Wait("chat");
    s.Pause(300);
    s.Step("snap", "game-guest-chat");
    s.Step("mark", "guest-saw");
    // The host leaves: this machine is told, then plays on alone and leaves too.
    s.Wait("notice");
    s.Pause(300);
    s.Step("snap", "game-guest-lost");
    s.Pause(300);
    s.Key("ESCAPE");
    // This player's turn begins once the camera has come back from the computer's shot:
    // the quit menu asked for then comes up with the turn menu.
    s.Wait("turn");
    s.Pause(500);
    s.Line("close");
    s.Pause(5000);
    s.Key("G");
    s.Pause(4000);
    s.Click(QUIT[0], QUIT[1], "QUIT");
    s.Pause(500);
    s.Key("Y");
    return s.text;
}

}  // namespace

TEST(NetworkPlayRun, TwoFrontEndsHostJoinChatPlayAndLoseTheHost)
{
    TestInstall hostInstall{"net-play-host"};
    TestInstall guestInstall{"net-play-guest"};
    const std::string hostGame = hostInstall.folder + "/game";
    const std::string guestGame = guestInstall.folder + "/game";
    if (!CopySampleInstall(hostInstall, hostGame) || !CopySampleInstall(guestInstall, guestGame))
        GTEST_SKIP() << "no sample install (make test writes it)";
    SampleSettings guestSettings;
    guestSettings.createdNames[0] = GUEST_GOLFER;
    ASSERT_EQ(WriteSampleFile(guestGame + "/DATA/OPTIONS.DEF", SampleSettingsBytes(guestSettings)), 1);
    const std::string sync = hostInstall.folder + "/sync";
    fs::create_directories(sync);
    std::string pictures = TestFramesFolder();
    if (pictures.empty())
        pictures = hostInstall.folder + "/pictures";
    fs::create_directories(pictures);
    const uint16_t port = UseFreeNetPort();
    ASSERT_NE(port, 0);

    std::ofstream(hostInstall.folder + "/script") << HostScript();
    std::ofstream(guestInstall.folder + "/script") << GuestScript();
    auto environment = [&](const TestInstall& install) {
        return std::vector<std::string>{"BIRDWOOD_HOST=null",
                                        "BIRDWOOD_CLOCK=virtual",
                                        "BIRDWOOD_NET_LOOPBACK=1",
                                        "BIRDWOOD_NET_PORT=" + std::to_string(port),
                                        "BIRDWOOD_SYNC=" + sync,
                                        "BIRDWOOD_TEST_FRAMES=" + pictures,
                                        "BIRDWOOD_REGISTRY=" + install.registryFile,
                                        "BIRDWOOD_MESSAGES=" + install.messageLog,
                                        "BIRDWOOD_INPUT=" + install.folder + "/script"};
    };
    const char* const shots[] = {"fe-host-network", "fe-guest-sessions", "fe-guest-lobby", "fe-host-players",
                                 "fe-guest-notice", "fe-host-chat",      "fe-host-course", "game-host-chat",
                                 "game-guest-chat", "game-guest-lost"};
    for (const char* name : shots)
        fs::remove(pictures + "/" + name + ".bmp");
    ChildProcess host, guest;
    ASSERT_TRUE(host.Start({hostGame + "/birdwood", "-nosound", "-nointro"}, environment(hostInstall), hostGame,
                           hostInstall.folder + "/output"));
    ASSERT_TRUE(guest.Start({guestGame + "/birdwood", "-nosound", "-nointro"}, environment(guestInstall), guestGame,
                            guestInstall.folder + "/output"));
    const bool hostEnded = host.Wait(RUN_TIMEOUT_MS);
    const bool guestEnded = guest.Wait(RUN_TIMEOUT_MS);
    auto output = [](const TestInstall& install) {
        std::ifstream file(install.folder + "/output");
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    EXPECT_TRUE(hostEnded) << "the host did not end\n" << output(hostInstall);
    EXPECT_TRUE(guestEnded) << "the guest did not end\n" << output(guestInstall);
    EXPECT_TRUE(hostEnded && WIFEXITED(host.status) && WEXITSTATUS(host.status) == 0)
        << "host status " << host.status << "\n" << output(hostInstall);
    EXPECT_TRUE(guestEnded && WIFEXITED(guest.status) && WEXITSTATUS(guest.status) == 0)
        << "guest status " << guest.status << "\n" << output(guestInstall);
    for (const char* name : shots) {
        HostImage picture;
        EXPECT_TRUE(ReadFrameFile(pictures + "/" + name + ".bmp", &picture)) << name;
    }
    // The host's line came to the guest's lobby as the notice strip along the top.
    HostImage lobby, notice;
    if (ReadFrameFile(pictures + "/fe-guest-lobby.bmp", &lobby) &&
        ReadFrameFile(pictures + "/fe-guest-notice.bmp", &notice)) {
        int changed = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 100; x < 540; x++)
                changed += FramePixel(lobby, x, y) != FramePixel(notice, x, y) ? 1 : 0;
        EXPECT_GT(changed, 100) << "the notice strip";
    }
}

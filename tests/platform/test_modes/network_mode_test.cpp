// Two copies of the sample install run "-network" against each other on loopback: one
// hosts, the other lists, joins and plays ping-pong until the host leaves.
#include "tests/fixtures/frame_files.h"
#include "tests/fixtures/net_peer.h"
#include "tests/fixtures/sample_install_copy.h"
#include "tests/fixtures/test_frames.h"
#include "tests/fixtures/x_server.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int RUN_TIMEOUT_MS = 120000;
constexpr int LINE_Y = 20;
constexpr int LINE_STEP = 14;

// Text rows with something drawn, counted from the first line down until a blank one.
int TextLines(const HostImage& frame)
{
    int lines = 0;
    for (int y = LINE_Y; y + LINE_STEP <= frame.height; y += LINE_STEP) {
        bool lit = false;
        for (int row = y - 10; row < y + 4 && !lit; row++)
            for (int x = 0; x < frame.width / 2 && !lit; x++)
                lit = row >= 0 && FramePixel(frame, x, row) != 0;
        if (!lit)
            break;
        lines++;
    }
    return lines;
}

// The pixels of text line n (0 first) across the left half.
std::vector<uint16_t> LinePixels(const HostImage& frame, int n)
{
    std::vector<uint16_t> pixels;
    const int y = LINE_Y + (LINE_STEP * n);
    for (int row = y - 10; row < y + 4; row++)
        for (int x = 0; x < frame.width / 2; x++)
            pixels.push_back(FramePixel(frame, x, row));
    return pixels;
}

}  // namespace

TEST(NetworkMode, TwoProgramsHostJoinAndSeeEachOther)
{
    TestInstall hostInstall{"net-host"};
    TestInstall guestInstall{"net-guest"};
    const std::string hostGame = hostInstall.folder + "/game";
    const std::string guestGame = guestInstall.folder + "/game";
    if (!CopySampleInstall(hostInstall, hostGame) || !CopySampleInstall(guestInstall, guestGame))
        GTEST_SKIP() << "no sample install (make test writes it)";
    const std::string sync = hostInstall.folder + "/sync";
    fs::create_directories(sync);
    std::string pictures = TestFramesFolder();
    if (pictures.empty())
        pictures = hostInstall.folder + "/pictures";
    fs::create_directories(pictures);
    const uint16_t port = UseFreeNetPort();
    ASSERT_NE(port, 0);

    // After the start and its logo: the provider list, then the server screen.
    std::ofstream(hostInstall.folder + "/script") << "2800 keydown RETURN\n2820 keyup RETURN\n"
                                                     "3600 keydown RETURN\n3620 keyup RETURN\n"
                                                     "3700 mark hosted\n3700 wait message\n"
                                                     "100 snap net-host-session\n200 waitfile guest-seen\n"
                                                     "300 keydown ESCAPE\n320 keyup ESCAPE\n"
                                                     "2000 keydown ESCAPE\n2020 keyup ESCAPE\n"
                                                     "4000 keydown ESCAPE\n4020 keyup ESCAPE\n";
    std::ofstream(guestInstall.folder + "/script") << "2700 waitfile hosted\n"
                                                      "100 keydown RETURN\n120 keyup RETURN\n"
                                                      "1200 snap net-guest-sessions\n"
                                                      "1300 keydown SHIFT\n1320 keyup SHIFT\n"
                                                      "1400 wait message\n100 snap net-guest-session\n"
                                                      "200 mark guest-seen\n200 wait session-screen-over\n"
                                                      "100 snap net-guest-after\n"
                                                      "2000 keydown ESCAPE\n2020 keyup ESCAPE\n"
                                                      "4000 keydown ESCAPE\n4020 keyup ESCAPE\n";
    auto environment = [&](const TestInstall& install) {
        return std::vector<std::string>{"BIRDWOOD_HOST=null",
                                        "BIRDWOOD_CLOCK=virtual",
                                        "BIRDWOOD_NET_PORT=" + std::to_string(port),
                                        "BIRDWOOD_SYNC=" + sync,
                                        "BIRDWOOD_TEST_FRAMES=" + pictures,
                                        "BIRDWOOD_REGISTRY=" + install.registryFile,
                                        "BIRDWOOD_INPUT=" + install.folder + "/script"};
    };
    for (const char* name : {"net-host-session", "net-guest-sessions", "net-guest-session", "net-guest-after"})
        fs::remove(pictures + "/" + name + ".bmp");
    ChildProcess host, guest;
    ASSERT_TRUE(host.Start({hostGame + "/birdwood", "-nosound", "-nointro", "-network"}, environment(hostInstall), hostGame,
                           hostInstall.folder + "/output"));
    ASSERT_TRUE(guest.Start({guestGame + "/birdwood", "-nosound", "-nointro", "-network"}, environment(guestInstall),
                            guestGame, guestInstall.folder + "/output"));
    const auto outputs = [&] {
        return "host:\n" + ReadWholeFile(hostInstall.folder + "/output") + "guest:\n" +
               ReadWholeFile(guestInstall.folder + "/output");
    };
    ASSERT_TRUE(host.Wait(RUN_TIMEOUT_MS)) << "the host did not end\n" << outputs();
    ASSERT_TRUE(guest.Wait(RUN_TIMEOUT_MS)) << "the guest did not end\n" << outputs();
    EXPECT_TRUE(WIFEXITED(host.status) && WEXITSTATUS(host.status) == 0) << "host status " << host.status << "\n" << outputs();
    EXPECT_TRUE(WIFEXITED(guest.status) && WEXITSTATUS(guest.status) == 0) << "guest status " << guest.status << "\n" << outputs();

    HostImage sessions, hostSession, guestSession, after;
    ASSERT_TRUE(ReadFrameFile(pictures + "/net-guest-sessions.bmp", &sessions));
    ASSERT_TRUE(ReadFrameFile(pictures + "/net-host-session.bmp", &hostSession));
    ASSERT_TRUE(ReadFrameFile(pictures + "/net-guest-session.bmp", &guestSession));
    ASSERT_TRUE(ReadFrameFile(pictures + "/net-guest-after.bmp", &after));
    // Servers Sessions, the nine caps lines, Sessions, Golf with the host's two names, the
    // Enter and the Shift lines.
    EXPECT_EQ(TextLines(sessions), 16);
    // Session, Golf, the count, both players' two names, the session list (none on the
    // host, which listed before it hosted; Golf and the host's names on the guest) and
    // the signals; a message line may come between.
    EXPECT_GE(TextLines(hostSession), 10);
    EXPECT_GE(TextLines(guestSession), 12);
    EXPECT_EQ(LinePixels(hostSession, 0), LinePixels(guestSession, 0)) << "both show the session screen";
    EXPECT_EQ(LinePixels(hostSession, 3), LinePixels(guestSession, 3)) << "the same first player";
    EXPECT_EQ(LinePixels(after, 0), LinePixels(sessions, 0)) << "the server screen again";
    EXPECT_GE(TextLines(after), 13);
}

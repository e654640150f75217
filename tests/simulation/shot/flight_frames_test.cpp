// Whole frames of shots as the television windows show them, on the sample install's
// links (null host, virtual clock, the real renderer): a drive on hole 1 through script
// 22's three windows at a quarter, half and three quarters of its path and through the
// automatic script 11 at half; a landing in the water of hole 5 with its splash; a ball
// over a hole's boundary under its notice; and the water drop's notice with the ball short
// of the water. Checked at known pixels; kept under BIRDWOOD_TEST_FRAMES when it is set.
#include "tests/simulation/view/world_view_frames.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "host/window/virtual_keys.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/flow/two_line_notice.h"
#include "media/commentary/shot_commentary.h"
#include "platform/display/cursor.h"
#include "platform/core/input.h"
#include "platform/text/string_tables.h"
#include "session/players.h"
#include "simulation/shot/ball_drop.h"
#include "simulation/shot/impact_particles.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_calls.h"
#include "simulation/view/view_cameras.h"
#include "simulation/view/view_scripts.h"

using world_view_frames::PixelRgb;
using world_view_frames::Rgb;

namespace {

namespace fs = std::filesystem;

// One frame kept during a flight: its number, the point the ball was drawn at, and the
// windows as that frame's cameras left them.
struct Capture {
    int point = 0;         // asked for
    int drawnIndex = -1;   // the path point drawn
    uint32_t frame = 0;    // presented frame number
    ViewWindow windows[VIEW_WINDOW_MAX];
    int windowCount = 0;
};

// What the fakes of the neighbour table share with the test.
struct FlightHooks {
    std::string folder;             // where armed frames go
    std::vector<Capture> captures;  // in path order
    size_t next = 0;
    bool armed = false;
    uint32_t armedAt = 0;
    uint32_t strikeTicks = 0;
    bool skipAfterLast = true;
    int settleFrames = 0;  // frames the golfer stays busy after landing
    int settleArmAt = -1;  // of those, the one to keep (-1 none)
    int settled = 0;
    uint32_t settleFrame = 0;
    bool settleArmed = false;
    bool skipAtOnce = false;  // a key at the first point
    int jumpTo = 0;           // without frames to keep: run the clock on to about this point
    std::function<void()> onOutOfBoundsRemark;
    std::function<void()> onDropFrame;
};
FlightHooks Hooks;

void Arm()
{
    setenv("BIRDWOOD_FRAMES", Hooks.folder.c_str(), 1);
    HostReadFrameEnvironmentForTest();
}
void Disarm()
{
    unsetenv("BIRDWOOD_FRAMES");
    HostReadFrameEnvironmentForTest();
}

void PushKey(int key)
{
    HostEvent e;
    e.kind = HostEventKind::KEY_DOWN;
    e.key = key;
    HostPushEventForTest(e);
}

// Every passed point: runs the clock on to just short of the next point wanted, keeps the
// frame drawn after it, and skips the rest of the flight after the last.
void OnPoint(int index)
{
    FlightHooks& h = Hooks;
    if (h.skipAtOnce) {
        h.skipAtOnce = false;
        PushKey(HOST_KEY_SPACE);
        return;
    }
    if (h.jumpTo > 0 && index < h.jumpTo - 4) {
        const uint32_t wanted = h.strikeTicks + static_cast<uint32_t>((h.jumpTo - 3) * 50);
        const uint32_t now = PeekVirtualTicksForTest();
        if (wanted > now)
            AdvanceVirtualClockForTest(wanted - now);
    }
    if (h.next >= h.captures.size())
        return;
    Capture& c = h.captures[h.next];
    if (h.armed) {
        if (HostPresentedFrameCount() <= h.armedAt)
            return;
        // The first point of the frame after the armed one: that frame is kept.
        Disarm();
        h.armed = false;
        c.frame = h.armedAt + 1;
        c.drawnIndex = index - 1;
        c.windowCount = ViewWindowCount;
        for (int i = 0; i < VIEW_WINDOW_MAX; ++i)
            c.windows[i] = ViewWindows[i];
        ++h.next;
        if (h.next == h.captures.size() && h.skipAfterLast)
            PushKey(HOST_KEY_SPACE);
        return;
    }
    if (index == c.point) {
        Arm();
        h.armed = true;
        h.armedAt = HostPresentedFrameCount();
        // The next frame passes a point for sure.
        AdvanceVirtualClockForTest(50);
        return;
    }
    if (index < c.point - 4) {
        const uint32_t wanted = h.strikeTicks + static_cast<uint32_t>((c.point - 3) * 50);
        const uint32_t now = PeekVirtualTicksForTest();
        if (wanted > now)
            AdvanceVirtualClockForTest(wanted - now);
    }
}

// The golfer is free until the flight has landed, then busy for settleFrames frames; one
// of those frames can be kept.
int OnGolferUpdate(const InputState*)
{
    FlightHooks& h = Hooks;
    if (!FlightStarted || FlightPointTarget + 1 < static_cast<uint32_t>(TheTrajectory.count) || h.settleFrames <= 0)
        return 0;
    if (h.settleArmed && HostPresentedFrameCount() > h.settleFrame) {
        Disarm();
        h.settleArmed = false;
        h.settleFrame = h.settleFrame + 1;
    }
    if (h.settled == h.settleArmAt && !h.settleArmed) {
        Arm();
        h.settleArmed = true;
        h.settleFrame = HostPresentedFrameCount();
    }
    ++h.settled;
    --h.settleFrames;
    return 1;
}

class FlightFrames : public world_view_frames::WorldViewFrames {
protected:
    void SetUp() override
    {
        WorldViewFrames::SetUp();
        if (IsSkipped())
            return;
        Hooks = FlightHooks{};
        Hooks.folder = frames;
        Disarm();
        ResetShotCalls();
        ResetPlayShotGlobals();
        ResetFlightWatchGlobals();
        ResetViewScripts();
        ResetViewCameras();
        ResetImpactParticles();
        ShotCalls& c = TheShotCalls;
        c.flushEffects = OnPoint;
        c.playEffect = [](int, int, int) { Hooks.strikeTicks = PeekVirtualTicksForTest(); };
        c.startGolferAction = [](int) {};
        c.updateGolferAction = OnGolferUpdate;
        c.stopGolferAnimation = [] {};
        c.pauseWalkingGolfers = [](int) {};
        c.runQuitMenu = [] {};
        c.runUiFrame = [](const InputState*) { return 0; };
        c.sayPhrase = [](int) {
            if (Hooks.onOutOfBoundsRemark)
                Hooks.onOutOfBoundsRemark();
        };
        c.playMenuSound = [](const InputState*) {
            if (Hooks.onDropFrame)
                Hooks.onDropFrame();
        };
        CurrentPlayer = 0;
        Players[0] = PlayerRecord{};
        Players[0].flags = PLAYER_SHOW_SHOT;  // a computer, whose shots are shown
    }

    void TearDown() override
    {
        Disarm();
        ResetShotCalls();
        StopImpactParticles();
        CloseTwoLineNotice();
        Players[0] = PlayerRecord{};
        ShutdownInput();
        FreeLanguageStrings();
        FreeInGameFonts();
        FreeInGameSprites();
        ResetInGameResourcesForTest();
        WorldViewFrames::TearDown();
    }

    void StartOnTee(uint8_t hole)
    {
        StartOnTheFirstTee("640x480x16");
        // The window frames and the notices draw with the in-game sprites and fonts.
        LoadInGameFonts();
        LoadInGameSprites();
        LoadLanguageStrings();
        ASSERT_EQ(InitInput(), 0);
        if (hole != 0) {
            HoleNumber = hole;
            PrepareHole();
            UpdateShotHeading(0);
            SetCameraMode(CAMERA_BEHIND_GOLFER);
        }
        Players[0].ballX = TheBallPosition.x;
        Players[0].ballY = TheBallPosition.z;
        Players[0].lie = TheShotSettings.ballLieState;
    }

    // The real path of the shot as it stands, analysed as a played shot is.
    void ComputeShot(uint8_t club, int16_t power)
    {
        TheShotSettings.club = club;
        TheShotSettings.power = power;
        TheShotSettings.putting = 0;
        GridMode = 0;
        ShowTrail = 0;
        SaveShotState();
        FillShotAnalysis(0);
        PredictionMode = 0;
        TrackPinDistance = 1;
        SimulateShot(false);
        TrackPinDistance = 0;
        PredictionMode = 1;
        FillShotAnalysis(1);
        ChooseShotCommentary();
    }

    // A kept frame read back, and copied under BIRDWOOD_TEST_FRAMES as name.
    HostImage Kept(uint32_t frame, const std::string& name)
    {
        const std::string file = HostFrameFileName(frames.c_str(), frame);
        const std::string keep = TestFramesFolder();
        if (!keep.empty()) {
            fs::create_directories(keep);
            std::error_code ignored;
            fs::copy_file(file, keep + "/" + name, fs::copy_options::overwrite_existing, ignored);
        }
        HostImage image;
        EXPECT_TRUE(ReadFrameFile(file, &image)) << file << " for " << name;
        return image;
    }

    // Where a game point lies on the screen through a window's camera of a kept frame.
    Spot ThroughWindow(const ViewWindow& w, int32_t x, int32_t height, int32_t z)
    {
        TheCamera.x = w.running.x;
        TheCamera.y = w.running.y;
        TheCamera.z = w.running.z;
        TheCamera.pitch = static_cast<int16_t>(w.running.pitch);
        TheCamera.yaw = static_cast<int16_t>(w.running.yaw);
        CameraHeight = w.running.cameraHeight;
        DisplayWindow = {w.x, w.y, w.width, w.height, 1.0f,
                         static_cast<float>(w.width * TheDisplay->height) / static_cast<float>(w.height * TheDisplay->width)};
        ApplyCamera(1);
        Spot s = Project(x, height, z);
        s.visible = s.visible && s.x > w.x + 6 && s.x < w.x + w.width - 6 && s.y > w.y + 6 && s.y < w.y + w.height - 6;
        return s;
    }

    static bool White(Rgb c) { return c.r > 170 && c.g > 170 && c.b > 170; }
    // The window frame pieces: purple, green the weakest.
    static bool Purple(Rgb c) { return c.r > c.g + 10 && c.b > c.g + 10; }

    struct FrameSpot {
        int x, y;
    };
    static constexpr FrameSpot WINDOW_FRAME_SPOTS[] = {{0, 240}, {5, 240}, {314, 240}, {319, 240}, {480, 234}, {480, 239}, {480, 245}};

    // The ball near a screen spot: a whitish pixel within 2 of it.
    static bool BallAt(const HostImage& image, const Spot& s)
    {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (White(PixelRgb(image, std::clamp(s.x + dx, 0, image.width - 1), std::clamp(s.y + dy, 0, image.height - 1))))
                    return true;
        return false;
    }

    // Flies the shot, keeping the frames drawn at the points asked for.
    void FlyKeeping(std::vector<int> points)
    {
        for (int p : points) {
            Capture c;
            c.point = p;
            Hooks.captures.push_back(c);
        }
        WatchBallFlight();
        Disarm();
    }
};

// The drive's three windows: the chase on the left half with the ball in the air, the tee
// camera upper right, the landing camera lower right; frames round every window.
TEST_F(FlightFrames, ScriptTwentyTwoAtAQuarterHalfAndThreeQuartersOfTheDrive)
{
    StartOnTee(0);
    ComputeShot(CLUB_DRIVER, 100);
    const int count = TheTrajectory.count;
    ASSERT_GT(count, 200);
    const int carry = TheTrajectory.carryPoints;
    ViewScriptIndex = 22;
    FlyKeeping({count / 4, count / 2, (count * 3) / 4});
    ASSERT_EQ(Hooks.next, 3u) << "every frame kept";
    const char* names[] = {"flight-c01h01-s22-p25.bmp", "flight-c01h01-s22-p50.bmp", "flight-c01h01-s22-p75.bmp"};
    std::vector<HostImage> images;
    for (int k = 0; k < 3; ++k) {
        const Capture& c = Hooks.captures[k];
        const HostImage image = Kept(c.frame, names[k]);
        images.push_back(image);
        ASSERT_EQ(c.windowCount, 3) << names[k];
        // The windows as laid out: left half, lower right, upper right.
        EXPECT_EQ(c.windows[0].x, 0);
        EXPECT_EQ(c.windows[0].width, 320);
        EXPECT_EQ(c.windows[0].height, 480);
        EXPECT_EQ(c.windows[1].x, 320);
        EXPECT_EQ(c.windows[1].y, 240);
        EXPECT_EQ(c.windows[2].x, 320);
        EXPECT_EQ(c.windows[2].y, 0);
        EXPECT_EQ(c.windows[0].viewType, 5) << "chasing";
        EXPECT_EQ(c.windows[1].viewType, 2) << "beyond the landing";
        EXPECT_EQ(c.windows[2].viewType, 0) << "behind the tee";
        ASSERT_GE(c.drawnIndex, c.point);
        ASSERT_LE(c.drawnIndex, c.point + 2);
        const TrajectoryPoint& ball = TheTrajectory.points[c.drawnIndex];
        const Spot chased = ThroughWindow(c.windows[0], ball.x, ball.height, ball.z);
        ASSERT_TRUE(chased.visible) << names[k];
        EXPECT_TRUE(BallAt(image, chased)) << names[k] << ": the ball at " << chased.x << "," << chased.y;
        EXPECT_NEAR(chased.x, 160, 40) << "the chase keeps the ball in the middle";
        if (c.drawnIndex < carry) {
            EXPECT_GT(ball.height, 100) << "in the air";
        }
        for (int i = 1; i < 3; ++i) {
            const Spot s = ThroughWindow(c.windows[i], ball.x, ball.height, ball.z);
            if (s.visible) {
                EXPECT_TRUE(BallAt(image, s)) << names[k] << " window " << i << " at " << s.x << "," << s.y;
            }
        }
    }
    // The tee window sees the ball leave: at a quarter of the path it is in view.
    {
        const Capture& c = Hooks.captures[0];
        const TrajectoryPoint& ball = TheTrajectory.points[c.drawnIndex];
        EXPECT_TRUE(ThroughWindow(c.windows[2], ball.x, ball.height, ball.z).visible) << "the tee camera";
        // The landing camera looks back at the landing point.
        const Spot landing = ThroughWindow(c.windows[1], TheTrajectory.landingX,
                                           GroundHeight(TheTrajectory.landingX, TheTrajectory.landingZ), TheTrajectory.landingZ);
        EXPECT_TRUE(landing.visible) << "the landing in the landing window";
    }
    // The frames round the windows, in the purple of the window frame pieces, the same in
    // every picture: at the outer and inner edges of the left half, and between the right
    // quarters.
    for (const FrameSpot& spot : WINDOW_FRAME_SPOTS) {
        const Rgb c = PixelRgb(images[0], spot.x, spot.y);
        EXPECT_TRUE(Purple(c)) << "frame at " << spot.x << "," << spot.y << ": " << c.r << " " << c.g << " " << c.b;
        for (int k = 1; k < 3; ++k)
            EXPECT_EQ(FramePixel(images[k], spot.x, spot.y), FramePixel(images[0], spot.x, spot.y)) << names[k];
    }
    // The chase view moves under them.
    int viewDiffering = 0;
    for (int y = 20; y < 460; y += 4)
        viewDiffering += FramePixel(images[0], 160, y) != FramePixel(images[2], 160, y) ? 1 : 0;
    EXPECT_GT(viewDiffering, 20);
}

// The automatic script: one frameless window, the tee view first, then a picked view.
TEST_F(FlightFrames, ScriptElevenAtHalfTheDrive)
{
    StartOnTee(0);
    ComputeShot(CLUB_DRIVER, 100);
    const int count = TheTrajectory.count;
    ViewScriptIndex = 11;
    FlyKeeping({count / 2});
    ASSERT_EQ(Hooks.next, 1u);
    const Capture& c = Hooks.captures[0];
    const HostImage image = Kept(c.frame, "flight-c01h01-s11-p50.bmp");
    ASSERT_EQ(c.windowCount, 1);
    EXPECT_EQ(c.windows[0].frameless, 1);
    EXPECT_EQ(c.windows[0].width, 640);
    EXPECT_NE(c.windows[0].viewType, 4) << "past the tee view";
    EXPECT_NE(c.windows[0].viewType, VIEW_TYPE_AUTOMATIC) << "resolved";
    const TrajectoryPoint& ball = TheTrajectory.points[c.drawnIndex];
    const Spot s = ThroughWindow(c.windows[0], ball.x, ball.height, ball.z);
    ASSERT_TRUE(s.visible) << "view type " << int{c.windows[0].viewType};
    EXPECT_TRUE(BallAt(image, s)) << "the ball at " << s.x << "," << s.y;
    // Frameless: the view reaches the screen's edges.
    for (const FrameSpot& spot : WINDOW_FRAME_SPOTS)
        if (spot.x < 320) {
            EXPECT_FALSE(Purple(PixelRgb(image, spot.x, spot.y))) << spot.x << "," << spot.y;
        }
}

// A shot into the water of hole 5 lands with a splash in the light blue of the particles.
TEST_F(FlightFrames, ASplashInTheWaterOfHoleFive)
{
    StartOnTee(4);
    // The shortest iron shot from the tee that lands in the water before the fairway.
    SaveShotState();
    int power = 0;
    for (int p = 20; p <= 100 && !power; p += 2) {
        RestoreShotState();
        ComputeShot(8, static_cast<int16_t>(p));
        if (LieAt(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ)) == 3)
            power = p;
    }
    ASSERT_NE(power, 0) << "no landing in the water";
    ASSERT_EQ(TheShotCommentary.landingParticleKind, IMPACT_WATER);
    const int count = TheTrajectory.count;
    ViewScriptIndex = 11;
    // After landing the golfer stays busy a while; the first of those frames is kept.
    Hooks.settleFrames = 12;
    Hooks.settleArmAt = 0;
    Hooks.jumpTo = count - 8;
    WatchBallFlight();
    Disarm();
    ASSERT_NE(Hooks.settleFrame, 0u);
    EXPECT_EQ(BallInWater, 1);
    EXPECT_EQ(ViewWindows[0].script, VIEW_SCRIPT_OUT_OF_BOUNDS) << "the water view";
    const HostImage image = Kept(Hooks.settleFrame, "splash-c01h05.bmp");
    // The impact point through the landing window's camera, and the particles round it.
    const TrajectoryPoint& impact = TheTrajectory.points[count - 2];
    const Spot at = ThroughWindow(ViewWindows[0], impact.x, impact.height, impact.z);
    ASSERT_TRUE(at.visible);
    // The same view drawn again once the burst is over, for the picture without it (and
    // without the cursor the end of the flight shows again).
    ShowMouseCursor(0);
    Arm();
    Begin2DDrawing();
    DrawFlightViews();
    End2DDrawing();
    PresentFrame();
    Disarm();
    const HostImage plain = Kept(HostPresentedFrameCount(), "splash-plain-c01h05.bmp");
    const auto lightBlue = [](Rgb c) { return c.b > 225 && c.r > 150 && c.r < 205 && c.g > 150 && c.g < 205; };
    int splash = 0, elsewhere = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool near = std::abs(x - at.x) < 120 && y > at.y - 120 && y < at.y + 40;
            const bool changed = FramePixel(image, x, y) != FramePixel(plain, x, y);
            if (near) {
                splash += (changed && lightBlue(PixelRgb(image, x, y))) ? 1 : 0;
            } else {
                elsewhere += changed ? 1 : 0;
            }
        }
    EXPECT_GT(splash, 20) << "particle-coloured pixels round " << at.x << "," << at.y;
    EXPECT_EQ(elsewhere, 0) << "the burst stays round the impact";
}

// A drive straight back from the tee of hole 1, over the boundary: the notice near the top, the view
// under it unchanged outside its box.
TEST_F(FlightFrames, ABallOverTheBoundaryUnderItsNotice)
{
    StartOnTee(0);
    TheShotSettings.aim = static_cast<int16_t>((TheShotSettings.aim + 2048) & 4095);  // back over the tee
    ComputeShot(CLUB_DRIVER, 100);
    CheckFlightOutOfBounds();
    ASSERT_EQ(ShotOutOfBounds, 1) << "the drive stays inside the grounds";
    ViewScriptIndex = 11;
    static uint32_t plainFrame;
    plainFrame = 0;
    // At the remark: one frame without the notice, then the notice's own frame is kept.
    Hooks.onOutOfBoundsRemark = [] {
        if (!OpenNotice() && !plainFrame) {
            Arm();
            Begin2DDrawing();
            DrawGameView(0);
            End2DDrawing();
            PresentFrame();
            plainFrame = HostPresentedFrameCount();
        }
    };
    Hooks.skipAtOnce = true;
    WatchBallFlight();
    Disarm();
    ASSERT_NE(plainFrame, 0u);
    EXPECT_EQ(ShotOutOfBounds, 1);
    EXPECT_EQ(ViewWindows[0].script, VIEW_SCRIPT_OUT_OF_BOUNDS);
    EXPECT_GE(FirstBlockedPoint, 1);
    EXPECT_EQ(TheBallPosition.x, Players[0].ballX) << "back where it was played from";
    EXPECT_EQ(TheBallPosition.z, Players[0].ballY);
    const HostImage plain = Kept(plainFrame, "oob-plain.bmp");
    const HostImage notice = Kept(plainFrame + 1, "oob.bmp");
    OutOfBoundsPanel box;
    box.Open();
    EXPECT_LT(box.y, 120) << "near the top";
    EXPECT_NEAR(box.x + (box.w / 2), 320, 1) << "centred";
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const bool differs = FramePixel(plain, x, y) != FramePixel(notice, x, y);
            const bool in = x >= box.x - 10 && x < box.x + box.w + 10 && y >= box.y - 10 && y < box.y + box.h + 10;
            (in ? inside : outside) += differs ? 1 : 0;
        }
    EXPECT_GT(inside, (box.w * box.h) / 16) << "the notice box";
    EXPECT_EQ(outside, 0);
    box.Close();
}

// The drop after the splash: a human walks the ball up the path with Up to its last dry
// point, short of the water, under the drop notice, and takes it with Enter.
TEST_F(FlightFrames, TheWaterDropNoticeWithTheBallShortOfTheWater)
{
    StartOnTee(4);
    SaveShotState();
    int power = 0;
    for (int p = 20; p <= 100 && !power; p += 2) {
        RestoreShotState();
        ComputeShot(8, static_cast<int16_t>(p));
        if (LieAt(static_cast<int16_t>(TheTrajectory.landingX), static_cast<int16_t>(TheTrajectory.landingZ)) == 3)
            power = p;
    }
    ASSERT_NE(power, 0);
    const int limit = LastDryPathPoint();
    ASSERT_GT(limit, 10) << "dry ground before the water";
    Players[0].flags = PLAYER_HUMAN | PLAYER_SHOW_SHOT;
    static uint32_t plainFrame;
    static int limitPoint, frames;
    plainFrame = 0;
    limitPoint = limit;
    frames = 0;
    // Up held until the ball stands at the limit; then a frame without the notice, Enter,
    // and the notice's frame is kept.
    Hooks.onDropFrame = [] {
        ++frames;
        const TrajectoryPoint& p = TheTrajectory.points[limitPoint];
        if (TheBallPosition.x == p.x && TheBallPosition.z == p.z) {
            if (!plainFrame) {
                Arm();
                CloseTwoLineNotice();
                Begin2DDrawing();
                DrawGameView(0);
                End2DDrawing();
                PresentFrame();
                plainFrame = HostPresentedFrameCount();
                OpenTwoLineNotice(SHOT_NOTICE_WATER_DROP);
                PushKey(HOST_KEY_RETURN);
            }
        } else if (frames == 1) {
            PushKey(HOST_KEY_UP);
        }
        if (frames > 2000)
            QuitGameRequested = 1;
    };
    PlaceBallManually();
    Disarm();
    QuitGameRequested = 0;
    ASSERT_NE(plainFrame, 0u) << "the ball never reached the limit";
    EXPECT_EQ(TheBallPosition.z, TheTrajectory.points[limit].z);
    EXPECT_NE(LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z)), 3);
    const HostImage plain = Kept(plainFrame, "drop-plain-c01h05.bmp");
    const HostImage notice = Kept(plainFrame + 1, "drop-c01h05.bmp");
    WaterDropPanel box;
    box.Open();
    int inside = 0, outside = 0;
    for (int y = 0; y < 480; y += 2)
        for (int x = 0; x < 640; x += 2) {
            const bool differs = FramePixel(plain, x, y) != FramePixel(notice, x, y);
            const bool in = x >= box.x - 10 && x < box.x + box.w + 10 && y >= box.y - 10 && y < box.y + box.h + 10;
            (in ? inside : outside) += differs ? 1 : 0;
        }
    EXPECT_GT(inside, (box.w * box.h) / 16) << "the notice box";
    EXPECT_EQ(outside, 0);
    // The ball, short of the water, on screen and drawn.
    const Spot ball = ProjectGround(TheBallPosition.x, TheBallPosition.z);
    ASSERT_TRUE(ball.visible);
    EXPECT_TRUE(BallAt(notice, ball)) << "the ball at " << ball.x << "," << ball.y;
    box.Close();
}

}  // namespace

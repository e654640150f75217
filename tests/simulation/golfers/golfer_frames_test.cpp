// Whole in-game frames of hole 1 with four golfers: the current golfer addressing the
// ball on the tee with the others at their waiting spots, a swing seen face-on clip by
// clip, and golfer 1 walking to a ball 60 yards away. Kept under BIRDWOOD_TEST_FRAMES.
#include "tests/simulation/view/world_view_frames.h"

#include "platform/core/fixed_math.h"
#include "platform/core/input.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/golfers/walking_golfers.h"
#include "media/commentary/shot_commentary.h"

namespace {

class GolferFrames : public WorldViewFrames {
protected:
    void SetUp() override
    {
        WorldViewFrames::SetUp();
        if (IsSkipped())
            return;
        StartOnTheFirstTee("640x480x16");
        ResetGolferRoster();
        PlayerCount = 4;
        for (int i = 0; i < 4; ++i) {
            Players[i].golfer = static_cast<uint8_t>(i * 7);
            Players[i].ballX = static_cast<int16_t>(TheBallPosition.x);
            Players[i].ballY = static_cast<int16_t>(TheBallPosition.z);
        }
        CurrentPlayer = 0;
        ASSERT_EQ(CreateGolfers(Players, GolferRoster, 4), 0);
        LoadGolferModel();
        PlaceGolfersAtWaitingSpots();
        InitGolferActions();
        SaveShotState();
        ResetShotCommentaryClips(TheShotCommentary);
        GolferSpot = {static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.height),
                      static_cast<int16_t>(TheBallPosition.z), TheShotSettings.aim, 0};
        StartGolferAction(GOLFER_ADDRESS_BALL);
    }
    void TearDown() override
    {
        DestroyGolfers();
        ResetGolferModels();
        ResetWalkingGolfers();
        WorldViewFrames::TearDown();
    }

    // Where a golfer's figure covers the screen: pixels changed against the same view
    // without golfers, within a box round a game point.
    static int Changed(const HostImage& a, const HostImage& b, Spot at, int half)
    {
        int n = 0;
        for (int y = std::max(0, at.y - half); y < std::min(480, at.y + half); ++y)
            for (int x = std::max(0, at.x - half); x < std::min(640, at.x + half); ++x)
                n += FramePixel(a, x, y) != FramePixel(b, x, y) ? 1 : 0;
        return n;
    }

    void FaceOnCamera()
    {
        SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z),
                        static_cast<int16_t>((TheShotSettings.aim + 1024) & 4095), 2);
    }

    // Frames until the golfer's clip ends, the last one kept under the name.
    HostImage UntilTheClipEnds(const std::string& name)
    {
        InputState none{};
        int frames = 0;
        while (IsGolferAnimating() && frames < 1000) {
            UpdateGolferAction(&none);
            FaceOnCamera();
            DrawAndPresentPlayView();
            ++frames;
        }
        EXPECT_LT(frames, 1000);
        UpdateGolferAction(&none);
        FaceOnCamera();
        return Frame(name);
    }
};

}  // namespace

TEST_F(GolferFrames, TheTeeWithFourGolfers)
{
    const HostImage image = Frame("golfers-tee-c01h01.bmp");
    // The current golfer stands by the ball: the figure shows round it.
    const Spot spot = Project(GolferSpot.x, GolferSpot.height + 40, GolferSpot.z);
    ASSERT_TRUE(spot.visible);
    // The same view without golfers.
    int32_t waiting[4][2];
    for (int i = 0; i < 4; ++i)
        GetWalkerPosition(WalkingGolfers[i], waiting[i][0], waiting[i][1]);
    DestroyGolfers();
    const HostImage empty = Frame("golfers-tee-empty-c01h01.bmp");
    EXPECT_GT(Changed(image, empty, spot, 40), 80) << "a figure at " << spot.x << "," << spot.y;
    // The others wait behind the tee.
    for (int i = 1; i < 4; ++i) {
        const Spot at = Project(waiting[i][0], GroundHeight(waiting[i][0], waiting[i][1]) + 40, waiting[i][1]);
        if (at.visible) {
            EXPECT_GT(Changed(image, empty, at, 30), 20) << "golfer " << i << " at " << at.x << "," << at.y;
        }
    }
}

TEST_F(GolferFrames, ASwingFaceOn)
{
    FaceOnCamera();
    const HostImage address = Frame("swing-c01h01-address.bmp");
    StartGolferAction(GOLFER_SWING);
    const HostImage top = UntilTheClipEnds("swing-c01h01-top.bmp");
    StartGolferAction(GOLFER_SWING_IMPACT);
    const HostImage impact = UntilTheClipEnds("swing-c01h01-impact.bmp");
    StartGolferAction(GOLFER_SWING_FINISH);
    const HostImage finish = UntilTheClipEnds("swing-c01h01-finish.bmp");
    EXPECT_EQ(GolferActionState, ACTION_IDLE);
    const Spot spot = Project(GolferSpot.x, GolferSpot.height + 60, GolferSpot.z);
    ASSERT_TRUE(spot.visible);
    EXPECT_GT(Changed(address, top, spot, 120), 50) << "the club went up";
    EXPECT_GT(Changed(top, finish, spot, 120), 50);
    // At impact the club is back where it was at the address.
    EXPECT_LT(Changed(address, impact, spot, 120), Changed(address, top, spot, 120));
}

TEST_F(GolferFrames, GolferOneWalksToABallSixtyYardsAway)
{
    const int32_t dx = PinPosition.x - TheBallPosition.x, dz = PinPosition.z - TheBallPosition.z;
    const int32_t length = IntSqrt(static_cast<uint32_t>((dx * dx) + (dz * dz)));
    Players[1].ballX = static_cast<int16_t>(TheBallPosition.x + ((dx * 2640) / length));
    Players[1].ballY = static_cast<int16_t>(TheBallPosition.z + ((dz * 2640) / length));
    WalkGolferToBall(1);
    StartGolferAction(GOLFER_WALK);
    int32_t startX = 0, startZ = 0;
    GetWalkerPosition(WalkingGolfers[1], startX, startZ);
    auto camera = [&] {
        int32_t x = 0, z = 0;
        GetWalkerPosition(WalkingGolfers[1], x, z);
        SetupShotCamera(static_cast<int16_t>(x), static_cast<int16_t>(z), static_cast<int16_t>((TheShotSettings.aim + 1024) & 4095), 2);
    };
    InputState none{};
    for (int shot = 0; shot < 3; ++shot) {
        camera();
        Frame("walk-c01h01-" + std::to_string(shot) + ".bmp");
        // A second of frames.
        for (int i = 0; i < 49; ++i) {
            UpdateGolferAction(&none);
            camera();
            DrawAndPresentPlayView();
        }
        UpdateGolferAction(&none);
    }
    int32_t x = 0, z = 0;
    GetWalkerPosition(WalkingGolfers[1], x, z);
    const double walked = std::hypot(x - startX, z - startZ);
    EXPECT_GT(walked, 132 * 2.0) << "about 132 units a second";
    EXPECT_LT(walked, 132 * 3.5);
}

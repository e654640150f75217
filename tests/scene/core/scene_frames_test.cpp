// Frames of hole 1 of "Birdwood Links" drawn under the null host, checked where the test
// projects sky, tee, fairway, green and pin; with BIRDWOOD_TEST_FRAMES set they are also
// left in that folder for a person to look at.
#include "host/system/clock.h"
#include "tests/fixtures/test_frames.h"
#include "tests/scene/core/hole_views.h"
#include "tests/scene/core/scene_fixture.h"

#include <functional>

namespace {

class SceneFrames : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        ASSERT_TRUE(SetMode(640, 480, 16));
        LoadHoleOneAsTheGameDoes(folder.Root());
        const HoleDesign& d = SampleHoleOne();
        tee = {d.proTee.x, d.proTee.z};
        pin = {d.pins[0].x, d.pins[0].z};
        // The fairway: the middle of the first long stretch of it toward the pin.
        const double length = std::hypot(pin.x - tee.x, pin.z - tee.z);
        for (double s = 0; s < length; s += 44.0) {
            const GamePoint p{tee.x + ((pin.x - tee.x) * s / length), tee.z + ((pin.z - tee.z) * s / length)};
            if (s > 120 * 44.0 && DesignLieAt(d, p.x, p.z) == 5) {
                fairway = {tee.x + ((pin.x - tee.x) * (s + 440.0) / length), tee.z + ((pin.z - tee.z) * (s + 440.0) / length)};
                break;
            }
        }
        // The green beside the pin, across the line of play.
        const double ux = (pin.x - tee.x) / length, uz = (pin.z - tee.z) / length;
        green = {pin.x - (uz * 264.0), pin.z + (ux * 264.0)};
        ASSERT_EQ(DesignLieAt(d, fairway.x, fairway.z), 5);
        ASSERT_EQ(DesignLieAt(d, green.x, green.z), 4);
    }

    // One in-game frame: the windows, the flag at the pin, the hole.
    std::vector<uint32_t> Frame(const std::function<void()>& windows)
    {
        Begin2D_();
        windows();
        Begin3D_();
        SetFlagPosition_(LibraryX(pin.x), LibraryZ(pin.z), 0);
        DisplayCurrentHole_();
        End3D_();
        End2D_();
        return Picture();
    }

    void Keep(const char* name, const std::vector<uint32_t>& picture)
    {
        EXPECT_TRUE(SaveTestFrame(name, picture, 640, 480)) << name;
    }

    static uint32_t At(const std::vector<uint32_t>& picture, Projected p, int width = 640)
    {
        return picture[(static_cast<size_t>(p.y) * width) + p.x];
    }

    // The pin shows as pole or cloth within a few pixels of its middle.
    static bool FlagNear(const std::vector<uint32_t>& picture, Projected p)
    {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = p.x + dx, y = p.y + dy;
                if (x >= 0 && y >= 0 && x < 640 && y < 480 && Classify(picture[(y * 640) + x]) == Seen::FLAG)
                    return true;
            }
        return false;
    }

    struct Marks {
        Projected sky, tee, fairway, green, pin;
    };
    Marks MarksOf(const GameCamera& camera, int width, int height, int x, int y)
    {
        HandOver(camera, width, height, x, y, 1);
        Marks m;
        m.tee = ProjectGame(tee);
        m.fairway = ProjectGame(fairway);
        m.green = ProjectGame(green);
        m.pin = ProjectGame(pin, 44.0);  // a yard up the pole
        m.sky = {x + (width / 2), y + 4, 1.0f};
        return m;
    }

    void ExpectTeeView(const std::vector<uint32_t>& picture, const Marks& m)
    {
        EXPECT_EQ(Classify(At(picture, m.sky)), Seen::SKY) << std::hex << At(picture, m.sky);
        EXPECT_EQ(Classify(At(picture, m.tee)), Seen::FAIRWAY) << std::hex << At(picture, m.tee);
        EXPECT_EQ(Classify(At(picture, m.fairway)), Seen::FAIRWAY) << std::hex << At(picture, m.fairway);
        EXPECT_EQ(Classify(At(picture, m.green)), Seen::GREEN) << std::hex << At(picture, m.green);
        EXPECT_TRUE(FlagNear(picture, m.pin));
    }

    GamePoint tee{}, pin{}, fairway{}, green{};
};

TEST_F(SceneFrames, TheTeeViewShowsSkyFairwayGreenAndFlag)
{
    const Marks m = MarksOf(TeeCamera(), 640, 480, 0, 0);
    ASSERT_GT(m.pin.depth, 0.0f);
    const std::vector<uint32_t> picture = Frame([] { HandOver(TeeCamera(), 640, 480, 0, 0, 0); });
    Keep("scene-tee-c01h01", picture);
    ExpectTeeView(picture, m);
}

TEST_F(SceneFrames, TheGreenViewHasThePinAmidTheGreen)
{
    const Marks m = MarksOf(GreenCamera(), 640, 480, 0, 0);
    const std::vector<uint32_t> picture = Frame([] { HandOver(GreenCamera(), 640, 480, 0, 0, 0); });
    Keep("scene-green-c01h01", picture);
    EXPECT_TRUE(FlagNear(picture, m.pin));
    EXPECT_EQ(Classify(At(picture, m.green)), Seen::GREEN) << std::hex << At(picture, m.green);
    EXPECT_NEAR(m.pin.x, 320, 40);
    EXPECT_NEAR(m.pin.y, 240, 60);
}

TEST_F(SceneFrames, BothViewsAsTwoWindowsOfOneFrame)
{
    const Marks left = MarksOf(TeeCamera(), 320, 480, 0, 0);
    const Marks right = MarksOf(GreenCamera(), 320, 480, 320, 0);
    const std::vector<uint32_t> picture = Frame([] {
        HandOver(TeeCamera(), 320, 480, 0, 0, 0);
        HandOver(GreenCamera(), 320, 480, 320, 0, 0);
    });
    Keep("scene-two-windows-c01h01", picture);
    EXPECT_EQ(Classify(At(picture, left.sky)), Seen::SKY);
    EXPECT_EQ(Classify(At(picture, left.tee)), Seen::FAIRWAY);
    EXPECT_TRUE(FlagNear(picture, left.pin));
    EXPECT_TRUE(FlagNear(picture, right.pin));
    EXPECT_EQ(Classify(At(picture, right.green)), Seen::GREEN);
}

TEST_F(SceneFrames, RainAndFogGreyTheTeeView)
{
    const Marks m = MarksOf(TeeCamera(), 640, 480, 0, 0);
    const auto draw = [] { HandOver(TeeCamera(), 640, 480, 0, 0, 0); };
    const std::vector<uint32_t> clear = Frame(draw);
    // The weather of a wet period: rain 10 and fog preset 9.
    SetRain_(10);
    SetFogging_(48, 48, 48, 128, 128, 128, 0.0f, 131072.0f);
    const std::vector<uint32_t> wet = Frame(draw);
    Keep("scene-rain-c01h01", wet);
    // The sky goes grey, far things fade toward the fog, streaks cross the picture.
    const uint32_t sky = At(wet, m.sky);
    EXPECT_LT(Blue(sky) - Red(sky), Blue(At(clear, m.sky)) - Red(At(clear, m.sky)));
    const auto towardFog = [](uint32_t c) { return std::abs(Red(c) - 48) + std::abs(Green(c) - 48) + std::abs(Blue(c) - 48); };
    EXPECT_LT(towardFog(At(wet, m.green)), towardFog(At(clear, m.green)));
    int changed = 0;
    for (size_t i = 0; i < wet.size(); ++i)
        changed += wet[i] != clear[i] ? 1 : 0;
    EXPECT_GT(changed, 100000);
    // The cloth still shows red through the fog.
    bool red = false;
    for (int dy = -6; dy <= 3; ++dy)
        for (int dx = -2; dx <= 8; ++dx) {
            const uint32_t c = wet[((m.pin.y + dy) * 640) + m.pin.x + dx];
            red = red || Red(c) > Green(c) + 40;
        }
    EXPECT_TRUE(red);
}

TEST_F(SceneFrames, TheTeeViewAtEightBits)
{
    const Marks m = MarksOf(TeeCamera(), 640, 480, 0, 0);
    const auto draw = [] { HandOver(TeeCamera(), 640, 480, 0, 0, 0); };
    const std::vector<uint32_t> wide = Frame(draw);
    ASSERT_TRUE(SetMode(640, 480, 8));
    const std::vector<uint32_t> narrow = Frame(draw);
    Keep("scene-tee-c01h01-8bit", narrow);
    EXPECT_EQ(Classify(At(narrow, m.sky)), Seen::SKY);
    EXPECT_TRUE(FlagNear(narrow, m.pin));
    // Each pixel is the palette's colour nearest to what 16 bits show, give or take a cube step.
    int far = 0;
    for (size_t i = 0; i < wide.size(); i += 97) {
        const int d = std::abs(Red(wide[i]) - Red(narrow[i])) + std::abs(Green(wide[i]) - Green(narrow[i]))
                      + std::abs(Blue(wide[i]) - Blue(narrow[i]));
        far += d > 80 ? 1 : 0;
    }
    EXPECT_LT(far, static_cast<int>(wide.size() / 97 / 50));
}

TEST_F(SceneFrames, BalloonsDriftDownwindWithTheClock)
{
    const auto draw = [] { HandOver(TeeCamera(), 640, 480, 0, 0, 0); };
    SetWindStrength_(8, 0);
    const std::vector<uint32_t> before = Frame(draw);
    HostSleep(20000);
    const std::vector<uint32_t> later = Frame(draw);
    EnableBalloons_(0);
    const std::vector<uint32_t> none = Frame(draw);
    int moved = 0, shown = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        moved += before[i] != later[i] ? 1 : 0;
        shown += before[i] != none[i] ? 1 : 0;
    }
    EXPECT_GT(shown, 20);
    EXPECT_GT(moved, 20);
    EXPECT_LT(shown, 5000) << "distant balloons, not the whole sky";
}

// Looking down on the hole across many levels of detail, no crack lets the sky through.
TEST_F(SceneFrames, NoCracksBetweenLevelsOfDetail)
{
    GameCamera above = CameraAt(tee, YawFrom(tee, GamePoint{tee.x + (tee.x - pin.x), tee.z + (tee.z - pin.z)}), 2000, 6000);
    above.pitch = 560;  // about 50 degrees down: the horizon is off the top
    const std::vector<uint32_t> picture = Frame([above] { HandOver(above, 640, 480, 0, 0, 0); });
    Keep("scene-above-c01h01", picture);
    int sky = 0;
    for (uint32_t c : picture)
        sky += Classify(c) == Seen::SKY ? 1 : 0;
    EXPECT_EQ(sky, 0);
}

}  // namespace

// Hole 1 of the sample course loaded into the display library through its entries, in
// the order the game's hole loading calls them, and the game cameras the scene tests
// look at it with: a 12-bit yaw on the camera's side of its target, a pitch positive
// looking down, handed over with the game's window formulas.
#pragma once

#include "platform/core/fixed_math.h"
#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_entries.h"
#include "scene/terrain/scene_weather.h"
#include "tests/fixtures/course_fixtures.h"
#include "tools/sampledata/sample_courses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

struct GamePoint {
    double x, z;  // game units
};

inline float LibraryX(double x)
{
    return static_cast<float>((x * 8192.0) / 440.0);
}

inline float LibraryZ(double z)
{
    return static_cast<float>(524288.0 - ((z * 8192.0) / 440.0));
}

// Ground height of a game point, library units.
inline float GroundAt(GamePoint p)
{
    return GroundZ_(LibraryX(p.x), LibraryZ(p.z));
}

// A camera as the game keeps it: ground point and height in game units, 12-bit angles.
struct GameCamera {
    int32_t x, z, height;
    int yaw, pitch;
};

// A camera `distance` (the game's distance value: twice as many game units) from its
// target on the side `yaw`, `height` game units above the target's ground, pitched to
// look at the target.
inline GameCamera CameraAt(GamePoint target, int yaw, int32_t distance, int32_t height)
{
    GameCamera c;
    c.yaw = yaw & 4095;
    c.x = static_cast<int32_t>(target.x) + ((Sin16(static_cast<Angle16>(c.yaw * 16)) * distance) >> 15);
    c.z = static_cast<int32_t>(target.z) - ((Cos16(static_cast<Angle16>(c.yaw * 16)) * distance) >> 15);
    const double ground = (GroundAt(target) * 440.0) / 8192.0;
    c.height = static_cast<int32_t>(ground) + height;
    const double flat = std::hypot(c.x - target.x, c.z - target.z);
    c.pitch = static_cast<int>(std::lround((std::atan2(height, flat) * 4096.0) / 6.283185307)) & 4095;
    return c;
}

// The yaw of a camera standing on `from`'s side of `to`, looking back at `to`.
inline int YawFrom(GamePoint to, GamePoint from)
{
    const double a = std::atan2(from.x - to.x, -(from.z - to.z));
    return static_cast<int>(std::lround((a * 4096.0) / 6.283185307)) & 4095;
}

// The window hand-over: replace 1 sets the single window, 0 adds one.
inline void HandOver(const GameCamera& c, int width, int height, int x, int y, int replace, float zoom = 1.0f)
{
    const int heading = (-((c.yaw * 16) + 16384)) >> 2 & 0x3FFF;
    const int pitch = (-(c.pitch * 16)) >> 2 & 0x3FFF;
    const float cx = static_cast<float>((c.x * 8192) / 440);
    const float cz = static_cast<float>(524288 - ((c.z * 8192) / 440));
    const float ch = static_cast<float>((c.height * 8192) / 440);
    if (replace)
        SetDisplayWindow_(width, height, x, y, zoom, 1.0f, cx, cz, ch, heading, pitch);
    else
        AddDisplayWindow_(width, height, x, y, zoom, 1.0f, cx, cz, ch, heading, pitch);
}

// Hole 1 of "Birdwood Links": its design (tee, pin, route) in game units.
inline const HoleDesign& SampleHoleOne()
{
    return SampleCourses()[0].holes[0].design;
}

// Writes the sample courses under root and loads library course 1, hole 1 with the
// calls of the game's hole loading.
inline void LoadHoleOneAsTheGameDoes(const std::string& root)
{
    std::string error;
    ASSERT_TRUE(WriteSampleCourses(root, &error)) << error;
    (void)GetNearestColourRender_(128, 64, 0, 0);
    const int bases[4][3] = {{255, 255, 255}, {255, 255, 128}, {255, 128, 0}, {255, 0, 0}};
    uint8_t glass[256];
    for (const auto& b : bases) {
        for (int s = 0; s < 10; ++s) {
            const int f = 255 - ((192 * s) / 10);
            (void)GetNearestColourRender_((b[0] * f) >> 8, (b[1] * f) >> 8, (b[2] * f) >> 8, 0);
            SetGlassColour_((b[0] * f) >> 8, (b[1] * f) >> 8, (b[2] * f) >> 8, 224, glass);
        }
        (void)GetNearestColourRender_(b[0], b[1], b[2], 0);
        SetGlassColour_(b[0], b[1], b[2], 128, glass);
    }
    CloseCompositeFile_();
    CloseCompositeFile_();
    UploadPaths_((root + "GOLFDATA\\").c_str(), (root + "GOLFDATA\\").c_str());
    LoadAHole_(1, 1, 1);
    ASSERT_NE(SceneLoadedTerrain(), nullptr);
}

// The two views of the frames: behind the tee toward the pin, and above the green.
inline GameCamera TeeCamera()
{
    const HoleDesign& d = SampleHoleOne();
    const GamePoint tee{d.proTee.x, d.proTee.z}, pin{d.pins[0].x, d.pins[0].z};
    GameCamera c = CameraAt(tee, YawFrom(tee, GamePoint{tee.x + (tee.x - pin.x), tee.z + (tee.z - pin.z)}), 880, 1000);
    // Pitched halfway between the tee below and the pin far ahead, so both show.
    const double pinHeight = (GroundAt(pin) * 440.0) / 8192.0;
    const double toPin = std::atan2(c.height - pinHeight, std::hypot(pin.x - c.x, pin.z - c.z));
    const double toTee = std::atan2(1000.0, std::hypot(tee.x - c.x, tee.z - c.z));
    c.pitch = static_cast<int>(std::lround((((toPin + toTee) * 0.5) * 4096.0) / 6.283185307)) & 4095;
    return c;
}

inline GameCamera GreenCamera()
{
    const HoleDesign& d = SampleHoleOne();
    const GamePoint tee{d.proTee.x, d.proTee.z}, pin{d.pins[0].x, d.pins[0].z};
    return CameraAt(pin, YawFrom(pin, tee), 600, 1500);
}

// Where a game point (at a height above its ground, game units) falls in the last window.
struct Projected {
    int x, y;
    float depth;
};
inline Projected ProjectGame(GamePoint p, double above = 0.0)
{
    float sx = 0, sy = 0, depth = 0;
    ConvertToScreen_(LibraryX(p.x), LibraryZ(p.z), GroundAt(p) + static_cast<float>((above * 8192.0) / 440.0), &sx, &sy,
                     &depth);
    return {static_cast<int>(std::floor(sx)), static_cast<int>(std::floor(sy)), depth};
}

// Channels of 0xRRGGBB.
inline int Red(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int Green(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(uint32_t c) { return static_cast<int>(c & 0xFF); }

// What a pixel shows, by the nearest of the scene's colours at the light of flat ground.
enum class Seen { SKY, ROUGH, FAIRWAY, GREEN, FLAG, OTHER };

inline Seen Classify(uint32_t c)
{
    if (Blue(c) > Green(c) && Blue(c) > Red(c))
        return Seen::SKY;
    if ((Red(c) > 200 && Green(c) > 200 && Blue(c) > 200) || (Red(c) > 150 && Green(c) < 90 && Blue(c) < 90))
        return Seen::FLAG;
    struct Candidate {
        Seen seen;
        uint32_t colour;
    } candidates[] = {{Seen::ROUGH, 0x4C8C3C}, {Seen::ROUGH, 0x3F7A32}, {Seen::ROUGH, 0x336628},
                      {Seen::FAIRWAY, 0x5AB446}, {Seen::GREEN, 0x8CDC5C}};
    Seen best = Seen::OTHER;
    int bestDistance = 60 * 60 * 3;
    for (const Candidate& k : candidates) {
        const int dr = Red(c) - Red(k.colour), dg = Green(c) - Green(k.colour), db = Blue(c) - Blue(k.colour);
        const int d = (dr * dr) + (dg * dg) + (db * db);
        if (d < bestDistance) {
            bestDistance = d;
            best = k.seen;
        }
    }
    return best;
}

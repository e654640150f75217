// The sky, fog, rain and balloons. The sky is a gradient from the horizon up, greyer
// with rain; fog takes colour A at strength B per channel, growing from the near to the
// far distance and held beyond, and the horizon takes it full. Rain streaks are placed
// by frame count, balloons drift downwind with the host's clock: both are the same for
// the same frame and time.
#include "scene/terrain/sky_draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "scene/core/scene_render.h"
#include "scene/terrain/scene_weather.h"
#include "scene/terrain/terrain_format.h"

namespace {

constexpr uint32_t SKY_HORIZON = 0xC8D8EC;
constexpr uint32_t SKY_ZENITH = 0x3C70C8;
constexpr uint32_t SKY_RAIN = 0x80848C;
constexpr uint32_t RAIN_STREAK = 0xC8CDD7;

// The constant added to b keeps the pair (0, 0) from hashing to 0, as plain products would.
uint32_t Hash(uint32_t a, uint32_t b)
{
    uint32_t h = (a * 0x9E3779B1u) ^ ((b + 0x7F4A7C15u) * 0x85EBCA77u);
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

}  // namespace

// Turns the stored weather into what the pixel loops need. With fog off the other fields keep
// FogState's defaults, so callers test fog.on first.
FogState CurrentFog(const GolfFlags& flags)
{
    const SceneWeather& weather = CurrentSceneWeather();
    FogState fog;
    fog.on = weather.fogOn != 0 && flags.values[GOLF_FLAG_FOGGING] > 0;
    if (!fog.on)
        return fog;
    const auto channel = [](int v) { return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    fog.colour = (channel(weather.fogColourA[0]) << 16) | (channel(weather.fogColourA[1]) << 8)
                 | channel(weather.fogColourA[2]);
    // Rescales 0..255 to 0..256, so that 255 becomes a full 256 and 128 stays 128.
    for (int c = 0; c < 3; ++c)
        fog.strength[c] = static_cast<int>((channel(weather.fogColourB[c]) * 256) / 255);
    // A far distance that is not finite falls back to the near one. Far at or before near then
    // takes the huge inverse range instead of a division by zero, and the fog stands like a wall
    // at the near distance.
    const float nearDistance = std::isfinite(weather.fogNear) ? weather.fogNear : 0.0f;
    const float farDistance = std::isfinite(weather.fogFar) ? weather.fogFar : nearDistance;
    fog.nearDistance = nearDistance;
    fog.invRange = farDistance > nearDistance ? 1.0f / (farDistance - nearDistance) : 1e6f;
    return fog;
}

// Fills the whole clip, colour and depth both. Depth holds 1 / distance, larger meaning nearer, so
// the 0 written here lets whatever is drawn later pass its test. The sky therefore has to come
// before the land.
void DrawSky(const RenderPass& pass)
{
    const SceneView& v = *pass.view;
    const RenderSurface& surface = *pass.surface;
    const SceneWeather& weather = CurrentSceneWeather();
    // Rain 10 gives a weight of 200 on the 0..256 scale that the gradient uses too, so some of the
    // sky's own colour is left.
    const int grey = weather.rainLevel * 20;
    for (int y = pass.clip.top; y < pass.clip.bottom; ++y) {
        // Elevation of the ray through the row's centre.
        const double b = (v.centreY - (y + 0.5)) / v.focal;
        const double dx = v.forward.x + (b * v.up.x);
        const double dz = v.forward.z + (b * v.up.z);
        const double up = v.forward.h + (b * v.up.h);
        const double elevation = std::atan2(up, std::sqrt((dx * dx) + (dz * dz)));
        // The zenith colour is reached 0.7 radians up, about 40 degrees; rows below the horizon
        // hold the horizon colour.
        double t = elevation / 0.7;
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        uint32_t rgb = MixColour(SKY_HORIZON, SKY_ZENITH, static_cast<int>(t * 256.0));
        rgb = MixColour(rgb, SKY_RAIN, grey);
        if (pass.fog.on) {
            // Haze is full at the horizon and below it, half at 0.125 radians and gone at 0.25,
            // about 14 degrees up.
            double haze = 1.0 - (elevation / 0.25);
            haze = haze < 0.0 ? 0.0 : (haze > 1.0 ? 1.0 : haze);
            rgb = Fogged(pass.fog, rgb, static_cast<int>(haze * 256.0));
        }
        const uint32_t value = surface.Pack(rgb);
        float* depth = surface.DepthRow(y);
        std::fill(depth + pass.clip.left, depth + pass.clip.right, 0.0f);
        uint8_t* row = surface.Row(y);
        if (surface.bitsPerPixel == 8) {
            std::memset(row + pass.clip.left, static_cast<int>(value), static_cast<size_t>(pass.clip.right - pass.clip.left));
        } else {
            const uint16_t wide = static_cast<uint16_t>(value);
            for (int x = pass.clip.left; x < pass.clip.right; ++x)
                std::memcpy(row + (x * 2), &wide, 2);
        }
    }
}

// Blends streaks into the pixels already there, with no depth test, so it belongs after the
// scenery it falls in front of.
void DrawRain(const RenderPass& pass)
{
    const SceneWeather& weather = CurrentSceneWeather();
    if (weather.rainLevel <= 0 || !FlagOn(pass, GOLF_FLAG_RAIN))
        return;
    const RenderSurface& surface = *pass.surface;
    const int width = pass.clip.right - pass.clip.left;
    const int height = pass.clip.bottom - pass.clip.top;
    // Density follows the window's area: level 10 on 640 by 480 gives 600 + 1 streaks. The product
    // is taken in 64 bits because 2560 by 1440 at level 10 already makes 2211840000, more than a
    // 32-bit int holds.
    const int count = static_cast<int>((static_cast<int64_t>(weather.rainLevel) * 60 * width * height) / (640 * 480)) + 1;
    // Wind leans the streaks.
    const float lean = 0.12f + (weather.windStrength * 0.03f);
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(pass.frame, static_cast<uint32_t>(i));
        // The top byte of the hash gives a length of 6 to 15 pixels; lower bits give the position.
        const int length = 6 + static_cast<int>((h >> 24) % 10);
        const int x0 = pass.clip.left + static_cast<int>((h & 0xFFFF) % static_cast<uint32_t>(width));
        const int y0 = pass.clip.top + static_cast<int>(((h >> 8) & 0xFFFF) % static_cast<uint32_t>(height));
        for (int k = 0; k < length; ++k) {
            const int x = x0 + static_cast<int>(k * lean);
            const int y = y0 + k;
            // The lean is to the right whatever the wind's direction, so a streak can leave only
            // by the right or bottom side and the other two need no test.
            if (x >= pass.clip.right || y >= pass.clip.bottom)
                break;
            surface.Put(x, y, surface.Pack(MixColour(surface.Unpack(surface.Get(x, y)), RAIN_STREAK, 110)));
        }
    }
}

void DrawBalloons(const RenderPass& pass)
{
    const SceneWeather& weather = CurrentSceneWeather();
    if (!weather.balloons)
        return;
    static const uint32_t COLOURS[3] = {0xD83020, 0xE8C020, 0x3050D0};
    const double direction = (weather.windDirection * 2.0 * 3.14159265358979323846) / 16384.0;
    // Drift downwind, a little faster in a stronger wind, and come round again.
    const double drift = std::fmod(pass.ticks * (0.4 + (weather.windStrength * 0.2)), 500000.0);
    const double centre = TERRAIN_DEPTH_ORIGIN / 2.0;
    for (int i = 0; i < 3; ++i) {
        // Base points lie on a circle of 760000 units, at 0.9, 3.1 and 5.3 radians.
        const double around = 0.9 + (i * 2.2);
        const double x = centre + (std::cos(around) * 760000.0) + (std::cos(direction) * (drift - 250000.0));
        const double z = TERRAIN_DEPTH_ORIGIN - centre + (std::sin(around) * 760000.0)
                         + (std::sin(direction) * (drift - 250000.0));
        const float h = static_cast<float>(70000.0 + (i * 18000.0));
        const SceneVector envelope{static_cast<float>(x), static_cast<float>(z), h};
        DrawWorldDisc(pass, envelope, 9000.0f, 3.0f, 1.15f, COLOURS[i], 256);
        const SceneVector basket{envelope.x, envelope.z, h - 12500.0f};
        DrawWorldDisc(pass, basket, 2200.0f, 1.0f, 1.0f, 0x5A3A1A, 256);
    }
}

#include "simulation/physics/wind.h"

#include <algorithm>

#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "platform/core/random.h"
#include "simulation/course/hole_map.h"
#include "simulation/shot/play_shot.h"
#include "simulation/physics/weather.h"

WindState TheWindState;

namespace {

// A frame gap longer than this moves the wind no further.
constexpr int32_t WIND_MAX_STEP_MS = 200;

}  // namespace

void InitWind()
{
    WindState& w = TheWindState;
    w.lastUpdate = static_cast<int32_t>(GetGameTime());
    switch (WindClass) {
    case 0: w.baseStrength = 0x4000; break;
    case 1: w.baseStrength = 0x8000; break;
    case 2: w.baseStrength = 0x10000; break;
    default: break;  // another class keeps the strength it had
    }
    w.currentStrength = w.baseStrength;
    w.gustRange = w.baseStrength >> 2;
    const int32_t direction = CurrentHoleMap ? CurrentHoleMap->windDirection : 0;
    w.currentDirection = direction;
    w.baseDirection = direction;
}

void UpdateWind()
{
    WindState& w = TheWindState;
    const int32_t now = static_cast<int32_t>(GetGameTime());
    // Unsigned difference: a clock that went back counts as a long gap, held at 200.
    const uint32_t gap = static_cast<uint32_t>(now) - static_cast<uint32_t>(w.lastUpdate);
    const int32_t dt = static_cast<int32_t>(std::min<uint32_t>(gap, WIND_MAX_STEP_MS));
    w.lastUpdate = now;

    if (!ShotShownAgain) {
        const int32_t r = (w.gustRange * dt) / WIND_MAX_STEP_MS + 1;
        if (w.currentStrength > w.baseStrength + w.gustRange)
            w.currentStrength -= Random() % r;
        else if (w.currentStrength < w.baseStrength - w.gustRange)
            w.currentStrength += Random() % r;
        else
            w.currentStrength += (Random() % r) - (r >> 1);
        if (w.currentStrength < 0)
            w.currentStrength = 0;
        w.flightStrength = w.currentStrength;

        const int32_t delta = AngleDelta(w.currentDirection, w.baseDirection);
        const int32_t step = ((Random() & 0x7FF) * dt) / WIND_MAX_STEP_MS + 1;
        // The direction is never masked (a received or edited one may be any 32-bit value):
        // it wraps round, as an angle does, instead of overflowing.
        const int32_t move = (delta > 0x1000 || delta < -0x1000) ? ((delta >= 0) ? step : -step)
                                                                 : step - (dt * 2047) / 400;
        w.currentDirection = static_cast<int32_t>(static_cast<uint32_t>(w.currentDirection) + static_cast<uint32_t>(move));
    }

    const int64_t shown = (static_cast<int64_t>(w.currentStrength) * 10) / 65536;
    const int32_t strength = static_cast<int32_t>(std::min<int64_t>(10, shown));
    const int32_t direction =
        static_cast<int32_t>(((0x4000 - static_cast<int64_t>(w.currentDirection)) * 16384) / 65536) & 0x3FFF;
    if (LibraryEntries.SetWindStrength_)
        LibraryEntries.SetWindStrength_(strength, direction);
}

void ResetWind()
{
    TheWindState = {};
}

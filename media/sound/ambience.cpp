/*
 * Runs the background sound of a hole. Each UpdateAmbience plays the one-shot sounds whose time
 * has come and sets the wind and weather loops anew from the camera's place on the map. The
 * deadlines, loop buffers and flash request live in TheSoundManager, and each sound that plays
 * also draws its own next deadline. RestartAmbientTimers gives all three deadlines a fresh start
 * from the current game time.
 */
#include "media/sound/ambience.h"

#include "host/sound/sound.h"
#include "media/sound/sample_library.h"
#include "media/sound/session_sounds.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "platform/core/game_clock.h"
#include "platform/core/random.h"
#include "session/game_options.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/physics/wind.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/camera.h"

#include <algorithm>
#include <cstdlib>

// Repeated values act as weights: 0 fills four of the 20 slots and 6 only one. The length must
// match the modulo in PlayAmbientOneShot.
const uint8_t AmbientOneShotTable[20] = {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6};
const ThunderEntry ThunderTable[6] = {{31, 1}, {30, 0}, {31, 0}, {30, 0}, {31, 0}, {30, 0}};

namespace {

void PlayAmbientOneShot(SoundManager* m, uint32_t now)
{
    const int s = AmbientOneShotTable[Random() % 20];
    const int half = EffectsScale() / 2;
    // Draws from the upper half of the scale: with a scale of 200 the volume is 100 to 200.
    const int volume = half + (Random() % (half + 1));
    // Reads a random byte as signed, so 200 becomes -56 and both sides can come up.
    int pan = static_cast<int8_t>(static_cast<uint8_t>(Random() & 0xFF));
    // -128 is past the device's pan range: it would fail and keep the previous pan.
    if (pan < -127)
        pan = -127;
    (void)PlaySample(LibrarySample(m->localLibrary, s), 0, 0, volume, pan);
    m->nextAmbientTime = now + 9000 + static_cast<uint32_t>(Random() % 9000);
}

void PlayWeatherOneShot(SoundManager* m, uint32_t now, int volume)
{
    int sample = -1;
    // Without a map, case 2 is used. An ambience outside 0 to 2 plays nothing and leaves the
    // deadline as it was, so it is tried again at the next update.
    switch (CurrentHoleMap ? CurrentHoleMap->ambience : 2) {
    case 0:
        sample = 40 + (Random() % 3);
        m->nextWeatherTime = now + 1250 + static_cast<uint32_t>(Random() % 1500);
        break;
    case 1:
        sample = 36 + (Random() % 3);
        m->nextWeatherTime = now + 1000 + static_cast<uint32_t>(Random() % 500);
        break;
    case 2:
        sample = 35;
        m->nextWeatherTime = now + 2000 + static_cast<uint32_t>(Random() % 1000);
        break;
    default:
        return;
    }
    (void)PlaySample(LibrarySample(m->globalLibrary, sample), 0, 0, volume, 0);
}

}  // namespace

// Pans fully to one side at sector 8 and to the other at 24, and is centred at 0, 16 and 32.
// Sector 4 gives a = 4 and 127 - 63 = 64.
int WindPan(int sector)
{
    const int side = sector > 16 ? -127 : 127;
    const int a = std::abs(std::abs(sector - 16) - 8);
    return side - ((side * a) / 8);
}

// Maps low to 0 and high to 255: height 150 between 100 and 200 gives 127. Heights outside the
// cell's range go past these ends and are limited later, in WindLevel.
int32_t WindHeightFactor(int32_t height, int32_t low, int32_t high)
{
    // A flat cell has no range to divide by: it counts as its top.
    if (high == low)
        return 255;
    return static_cast<int32_t>(((static_cast<int64_t>(height) - low) * 255) / (static_cast<int64_t>(high) - low));
}

// A strength of 51200 with factor 255 gives 200 x 255 / 256 = 199. The lower bound of 63 keeps
// some wind audible before the effects scale is applied.
int WindLevel(int32_t windStrength, int32_t heightFactor)
{
    const int64_t level = (static_cast<int64_t>(windStrength >> 8) * heightFactor) / 256;
    return static_cast<int>(std::clamp<int64_t>(level, 63, 255));
}

void UpdateAmbience()
{
    SoundManager* m = TheSoundManager;
    if (!m || !AmbienceActive || !m->localLibrary)
        return;
    const uint32_t now = GetGameTime();
    if (now > m->nextAmbientTime)
        PlayAmbientOneShot(m, now);
    if (GameOptions.effectsOn == 0) {
        // Leaving here also skips the weather sounds and thunder while their deadlines stand, so
        // overdue ones can play as soon as effects are back on.
        MuteAmbientLoops();
        return;
    }
    const int32_t x = CameraPosition.x;
    const int32_t z = CameraPosition.z;
    const MapTile* tile = GetMapCell(x / 440, z / 440);
    // Off the map the loops keep their last volume and pan, while thunder is still checked.
    if (tile) {
        const int eff = EffectsScale();
        const int weatherVolume = (CellValueBilinear(x, z) * eff) / 255;
        SetBufferVolumePan(m->weatherLoop, weatherVolume, 0);
        if (m->windLoop) {
            const int32_t factor = WindHeightFactor(CameraPosition.height, tile->lowHeight, tile->highHeight);
            const int level = WindLevel(TheWindState.currentStrength, factor);
            SetBufferVolumePan(m->windLoop, (level * eff) / 255, WindPan(WindSectorForCamera()));
        }
        // The signed difference survives the wrap of the 32-bit clock: a deadline 5 before the
        // wrap and a time 5 after it differ by 10, so the sound is due.
        if (static_cast<int32_t>(now - m->nextWeatherTime) > 0)
            PlayWeatherOneShot(m, now, weatherVolume);
    }
    if (m->rainLevel == 10 && now > m->nextThunderTime) {
        const ThunderEntry& t = ThunderTable[Random() % 6];
        PlayEffect(t.sample, 255, 0);
        // Sound and flash come from the same table entry, so they stay matched.
        m->flashRequest = t.flash;
        m->nextThunderTime = now + 30000 + static_cast<uint32_t>(Random() % 30000);
    }
}

// Sets volumes to 0 without stopping the loops. UpdateAmbience brings wind and weather back by
// itself, but rain returns only through SetRainLoopVolume.
void MuteAmbientLoops()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    SetBufferVolumePan(m->windLoop, 0, 0);
    SetBufferVolumePan(m->weatherLoop, 0, 0);
    SetBufferVolumePan(m->rainLoop, 0, 0);
}

void RestartAmbientTimers()
{
    SoundManager* m = TheSoundManager;
    if (!m)
        return;
    m->flashRequest = 0;
    const uint32_t now = GetGameTime();
    m->nextThunderTime = now + 30000 + static_cast<uint32_t>(Random() % 30000);
    m->nextWeatherTime = now + 5000 + static_cast<uint32_t>(Random() % 5000);
    m->nextAmbientTime = now + 9000 + static_cast<uint32_t>(Random() % 9000);
}

void SetRainLoopVolume(int on)
{
    SoundManager* m = TheSoundManager;
    if (!m || !m->rainLoop)
        return;
    // Rain level 10 gives 127 at full scale; with an effects scale of 128 it becomes 127 x 128 /
    // 255 = 63.
    const int volume = on ? ((((m->rainLevel * 255) / 20) * EffectsScale()) / 255) : 0;
    SetBufferVolumePan(m->rainLoop, volume, 0);
}

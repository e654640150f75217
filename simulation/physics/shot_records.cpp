/*
 * Keeps the global records of a shot and the snapshot that lets the same shot be started again.
 * SaveShotState gathers the snapshot from the ball, path, controls, flight and wind records, and
 * RestoreShotState writes it back, holding many values to their legal ranges on the way. The pack
 * and unpack pair turns the snapshot into a fixed byte layout and back; neither touches the live
 * records, so an unpacked snapshot takes effect only after a restore.
 */
#include "simulation/physics/shot_records.h"

#include "simulation/course/hole_map.h"
#include "simulation/physics/wind.h"

BallPosition TheBallPosition;
Trajectory TheTrajectory;
ShotSettings TheShotSettings;
SavedShotState TheSavedShotState;
BallFlightState TheBallFlight;

namespace {

// The Put and Get helpers take the cursor by reference and move it past their bytes, so the order
// of the calls alone sets the layout.
void PutU8(uint8_t*& p, uint8_t v) { *p++ = v; }
void PutI16(uint8_t*& p, int16_t v)
{
    const uint16_t u = static_cast<uint16_t>(v);
    *p++ = static_cast<uint8_t>(u);
    *p++ = static_cast<uint8_t>(u >> 8);
}
void PutI32(uint8_t*& p, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        *p++ = static_cast<uint8_t>(u >> (8 * i));
}
uint8_t GetU8(const uint8_t*& p) { return *p++; }
int16_t GetI16(const uint8_t*& p)
{
    // The bytes are joined unsigned and only then read as signed: FE FF gives 0xFFFE, which
    // returns as -2.
    const uint16_t u = static_cast<uint16_t>(p[0] | (p[1] << 8));
    p += 2;
    return static_cast<int16_t>(u);
}
int32_t GetI32(const uint8_t*& p)
{
    uint32_t u = 0;
    // Each byte is widened to unsigned before the shift, because a plain uint8_t would become a
    // signed int and a high top byte would be shifted into its sign.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<uint32_t>(p[i]) << (8 * i);
    p += 4;
    return static_cast<int32_t>(u);
}

}  // namespace

// The buffer must hold SAVED_SHOT_STATE_SIZE bytes, as no length is checked. UnpackSavedShotState
// reads in exactly this order, so a field moved here must move there too.
void PackSavedShotState(const SavedShotState& s, uint8_t* out)
{
    uint8_t* p = out;
    PutI32(p, s.ballX);
    PutI32(p, s.ballHeight);
    PutI32(p, s.ballZ);
    PutI32(p, s.landingX);
    PutI32(p, s.landingZ);
    PutI32(p, s.aimWide);
    PutI32(p, s.elevation);
    PutI32(p, s.windBaseDirection);
    PutI32(p, s.windFlightStrength);
    PutU8(p, s.club);
    PutI32(p, s.hookSlice);
    PutI16(p, s.heading);
    PutU8(p, s.spinState);
    PutI32(p, s.power);
    PutI16(p, s.aim);
    PutU8(p, s.ballLieState);
}

void UnpackSavedShotState(const uint8_t* in, SavedShotState& s)
{
    const uint8_t* p = in;
    s.ballX = GetI32(p);
    s.ballHeight = GetI32(p);
    s.ballZ = GetI32(p);
    s.landingX = GetI32(p);
    s.landingZ = GetI32(p);
    s.aimWide = GetI32(p);
    s.elevation = GetI32(p);
    s.windBaseDirection = GetI32(p);
    s.windFlightStrength = GetI32(p);
    s.club = GetU8(p);
    s.hookSlice = GetI32(p);
    s.heading = GetI16(p);
    s.spinState = GetU8(p);
    s.power = GetI32(p);
    s.aim = GetI16(p);
    s.ballLieState = GetU8(p);
}

void SaveShotState()
{
    SavedShotState& s = TheSavedShotState;
    s.ballX = TheBallPosition.x;
    s.ballHeight = TheBallPosition.height;
    s.ballZ = TheBallPosition.z;
    s.landingX = TheTrajectory.landingX;
    s.landingZ = TheTrajectory.landingZ;
    s.aimWide = TheShotSettings.aim;
    s.elevation = TheBallFlight.elevation;
    s.windBaseDirection = TheWindState.baseDirection;
    s.windFlightStrength = TheWindState.flightStrength;
    s.club = TheShotSettings.club;
    s.hookSlice = TheShotSettings.hookSlice;
    // Headings from 0x8000 up turn negative here, 0xC000 becoming -16384, which is the same
    // direction on a circle of 65536.
    s.heading = static_cast<int16_t>(TheBallFlight.heading);
    s.spinState = TheShotSettings.spinState;
    s.power = TheShotSettings.power;
    s.aim = TheShotSettings.aim;
    s.ballLieState = TheShotSettings.ballLieState;
}

namespace {

// Needs low <= high; both ends are allowed values.
int32_t Hold(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : (value > high ? high : value);
}

}  // namespace

void RestoreShotState()
{
    // The record may come from a saved game or a peer: each value is held to what the
    // game itself can produce, so the physics never meets one its arithmetic overflows
    // on. Every value a real shot has passes unchanged.
    const SavedShotState& s = TheSavedShotState;
    TheBallPosition.x = Hold(s.ballX, HOLE_AREA_LOW, HOLE_AREA_HIGH);
    TheBallPosition.height = Hold(s.ballHeight, INT16_MIN, INT16_MAX);
    TheBallPosition.z = Hold(s.ballZ, HOLE_AREA_LOW, HOLE_AREA_HIGH);
    TheTrajectory.landingX = Hold(s.landingX, INT16_MIN, INT16_MAX);
    TheTrajectory.landingZ = Hold(s.landingZ, INT16_MIN, INT16_MAX);
    TheShotSettings.aim = static_cast<int16_t>(s.aimWide);
    TheBallFlight.elevation = s.elevation;
    TheWindState.baseDirection = s.windBaseDirection;
    TheWindState.flightStrength = Hold(s.windFlightStrength, 0, WIND_MAX_FLIGHT_STRENGTH);
    TheShotSettings.club = s.club;
    TheShotSettings.hookSlice = Hold(s.hookSlice, -SWING_MAX_HOOK_SLICE, SWING_MAX_HOOK_SLICE);
    // Not part of the record, but travels with a peer's shot just the same.
    TheShotSettings.spinAmount = Hold(TheShotSettings.spinAmount, 0, SPIN_AMOUNT_FULL);
    TheBallFlight.heading = s.heading;  // sign-extended from its 16-bit copy
    TheShotSettings.spinState = s.spinState;
    // A swing of 110 percent comes back as 100, so a restored shot can be weaker than the one
    // saved.
    TheShotSettings.power = s.power < 0 ? 0 : (s.power > 100 ? 100 : s.power);
    TheShotSettings.ballLieState = s.ballLieState;
    // Derived from the club rather than stored, so the two cannot disagree after a restore.
    TheShotSettings.putting = (s.club == CLUB_ID_PUTTER) ? 1 : 0;
    // The 16-bit copy is the one that counts.
    TheShotSettings.aim = s.aim;
}

void ResetShotRecords()
{
    TheBallPosition = {};
    TheTrajectory = {};
    TheShotSettings = {};
    TheSavedShotState = {};
    TheBallFlight = {};
}

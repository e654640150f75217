/*
 * Writes the created golfer of a player slot to a small file and loads such a file back into a
 * slot. Packing, validating and unpacking resolve the slot through CreatedGolferOfSlot, so a slot
 * with a built-in golfer can be neither saved nor overwritten. Validation works on the raw bytes
 * and changes nothing; unpacking relies on it, then merges the file's event progress into
 * CompetitionState.
 */
#include "session/saves/player_file.h"

#include "platform/core/little_endian.h"
#include "session/saves/block_checks.h"
#include "session/competition/competition_state.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/roster_block.h"

#include <cstring>

namespace {

constexpr int LAST_TOUR_EVENT = 3;
constexpr int LAST_CHAMPIONSHIP_STAGE = 1;

// A created golfer who is not professional counts as amateur. The start index is used untested:
// UnpackPlayerFile gets here only after CreatedGolferOfSlot has found it not to be negative.
void RecountCreatedGolfers()
{
    CreatedProCount = 0;
    CreatedAmateurCount = 0;
    for (int i = FirstCreatedGolfer(); i < ROSTER_SIZE; ++i) {
        if (GolferRoster[i].category == CATEGORY_PROFESSIONAL)
            ++CreatedProCount;
        else
            ++CreatedAmateurCount;
    }
}

}  // namespace

// Slots count from 1, the array from 0. Created golfers run from the first index to the roster's
// end, so a lower number is a built-in golfer and gives -1.
int CreatedGolferOfSlot(int slot)
{
    if (slot < 1 || slot > MAX_PLAYERS)
        return -1;
    const int golfer = SlotGolfers[slot - 1];
    const int first = FirstCreatedGolfer();
    return (first >= 0 && golfer >= first && golfer < ROSTER_SIZE) ? golfer : -1;
}

int PackPlayerFile(int slot, const char* description, uint8_t* b)
{
    const int golfer = CreatedGolferOfSlot(slot);
    if (golfer < 0)
        return 0;
    PackGolferProfile(GolferRoster[golfer], b + PF_PROFILE);
    // The tour event takes the high nibble, the reverse of the roster block: event 2 with stage 1
    // gives 0x21, event -1 with stage 0 gives 0xF0.
    b[PF_EVENT_AND_STAGE] = static_cast<uint8_t>(((CompetitionState.TourEvent & 0x0F) << 4) |
                                                 (CompetitionState.ChampionshipStage & 0x0F));
    // Clearing the whole field first supplies the closing NUL, since the copy stops one byte short
    // of the end. A null description is stored as an empty one.
    std::memset(b + PF_DESCRIPTION, 0, DESCRIPTION_SIZE);
    if (description)
        for (int i = 0; i < DESCRIPTION_SIZE - 1 && description[i]; ++i)
            b[PF_DESCRIPTION + i] = static_cast<uint8_t>(description[i]);
    return 1;
}

int ValidatePlayerFile(int slot, const uint8_t* b, size_t size, std::string* why)
{
    // Comes before the byte checks because they read at fixed offsets and need the full length.
    if (size != PLAYER_FILE_SIZE)
        return RefuseValue(why, "the file of %d bytes is not a golfer file", static_cast<int>(size));
    if (CreatedGolferOfSlot(slot) < 0)
        return RefuseValue(why, "player %d has no created golfer to load into", slot);
    const uint8_t* g = b + PF_PROFILE;
    const int handicap = static_cast<int8_t>(g[GP_HANDICAP]);
    if (handicap < 0 || handicap > MAX_HANDICAP)
        return RefuseValue(why, "the golfer's handicap %d is not 0 to 28", handicap);
    if (g[GP_PLAYER_CLASS] > MAX_PLAYER_CLASS)
        return RefuseValue(why, "the golfer's class %d is not 0 to 4", g[GP_PLAYER_CLASS]);
    if (!ValidClubId(g[GP_SHORT_GAME_CLUB], false))
        return RefuseValue(why, "the golfer's short-game club %d does not exist", g[GP_SHORT_GAME_CLUB]);
    for (int s = 0; s < GOLFER_BAG_SIZE; ++s)
        if (!ValidClubId(g[GP_BAG + s], true))
            return RefuseValue(why, "the golfer's bag holds the club %d, which does not exist", g[GP_BAG + s]);
    if (g[GP_VIEW_SCRIPT] > LAST_VIEW_SCRIPT)
        return RefuseValue(why, "the golfer's view script %d is not 0 to 27", g[GP_VIEW_SCRIPT]);
    if (g[GP_SWING_METHOD] > LAST_SWING_METHOD)
        return RefuseValue(why, "the golfer's swing method %d is not 0 to 3", g[GP_SWING_METHOD]);
    const int event = SignedNibble(b[PF_EVENT_AND_STAGE] >> 4);
    if (event < -1 || event > LAST_TOUR_EVENT)
        return RefuseValue(why, "the tour event %d is not -1 to 3", event);
    // Not sign-extended, unlike the event: a nibble of 15 stays 15 and is refused.
    const int stage = b[PF_EVENT_AND_STAGE] & 0x0F;
    if (stage > LAST_CHAMPIONSHIP_STAGE)
        return RefuseValue(why, "the championship event %d is not 0 or 1", stage);
    return 1;
}

void UnpackPlayerFile(int slot, const uint8_t* b)
{
    const int golfer = CreatedGolferOfSlot(slot);
    if (golfer < 0)
        return;
    UnpackGolferProfile(b + PF_PROFILE, GolferRoster[golfer]);
    const int event = SignedNibble(b[PF_EVENT_AND_STAGE] >> 4);
    // With TourEvent at 1, a file holding 3 raises it to 3, while one holding 0 or -1 changes
    // nothing.
    if (event > CompetitionState.TourEvent)
        CompetitionState.TourEvent = static_cast<int8_t>(event);
    const int stage = b[PF_EVENT_AND_STAGE] & 0x0F;
    if (stage > CompetitionState.ChampionshipStage)
        CompetitionState.ChampionshipStage = static_cast<uint8_t>(stage);
    // Has to follow the profile's unpacking, so that the count sees the roster with the loaded
    // golfer in it.
    RecountCreatedGolfers();
}

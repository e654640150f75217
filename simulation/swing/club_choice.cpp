/*
 * Chooses the club for a shot and prepares the shot with it. AutoSelectClub turns the lie and the
 * distance into a wanted club id, and FindSlot turns that id into a slot of the golfer's bag. The
 * slot in the player record is the link: SetupClubForShot reads it back through ClubInSlot and
 * derives launch values, predicted path and stance from it.
 */
#include "simulation/swing/club_choice.h"

#include "session/golfer_profile.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/launch.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/physics/shot_search.h"
#include "simulation/course/terrain_query.h"

const int16_t ClubReach[19] = {250, 230, 200, 170, 159, 145, 240, 220, 185, 177,
                               160, 155, 140, 130, 115, 90, 105, 75, 140};

namespace {

constexpr int LAST_BAG_SLOT = 15;
constexpr uint8_t NO_CLUB = 0xFF;

// The caddie's club away from the green, by distance in yards.
int ClubByDistance(int32_t d)
{
    // Each limit belongs to the next longer step: 49 yards give club 16, 50 give 14, and from 230
    // on it is club 0.
    if (d < 50)
        return 16;
    if (d < 105)
        return 14;
    if (d < 120)
        return 13;
    if (d < 130)
        return 12;
    if (d < 145)
        return 11;
    if (d < 150)
        return 10;
    if (d < 160)
        return 9;
    if (d < 175)
        return 8;
    if (d < 210)
        return 7;
    if (d < 230)
        return 6;
    return 0;
}

uint8_t SlotClub(const GolferProfile& golfer, int slot)
{
    const uint8_t club = ClubAreaByte(golfer, slot);
    // Ids outside the club tables become NO_CLUB, so any other result can index ClubReach.
    return club < CLUB_COUNT ? club : NO_CLUB;
}

// The slot for the wanted club: that club, else the last club that reaches as far (not
// the putter), else slot 2, or the first slot that holds a club when slot 2 is empty.
int FindSlot(const GolferProfile& golfer, int wanted)
{
    for (int s = FIRST_BAG_SLOT; s <= LAST_BAG_SLOT; ++s)
        if (SlotClub(golfer, s) == wanted)
            return s;
    int found = -1;
    const int16_t reach = ClubReach[wanted];
    // A later match replaces an earlier one. If club 14 (115 yards) is wanted but missing, and the
    // bag holds club 0 and after it club 13 (130 yards), the slot of club 13 is taken.
    for (int s = FIRST_BAG_SLOT; s <= LAST_BAG_SLOT; ++s) {
        const uint8_t c = SlotClub(golfer, s);
        if (c != NO_CLUB && c != CLUB_ID_PUTTER && reach <= ClubReach[c])
            found = s;
    }
    if (found >= 0)
        return found;
    if (SlotClub(golfer, FIRST_BAG_SLOT) != NO_CLUB)
        return FIRST_BAG_SLOT;
    for (int s = FIRST_BAG_SLOT; s <= LAST_BAG_SLOT; ++s)
        if (SlotClub(golfer, s) != NO_CLUB)
            return s;
    // For an empty bag the slot is only a valid number; ClubInSlot still gives NO_CLUB for it.
    return FIRST_BAG_SLOT;
}

}  // namespace

uint8_t ClubInSlot(int slot)
{
    const GolferProfile* golfer = ShotGolfer();
    if (!golfer)
        return NO_CLUB;
    if (slot < FIRST_BAG_SLOT || slot > LAST_BAG_SLOT)
        slot = FIRST_BAG_SLOT;
    return SlotClub(*golfer, slot);
}

void AutoSelectClub()
{
    ShotSettings& shot = TheShotSettings;
    PlayerRecord* player = ShotPlayer();
    const GolferProfile* golfer = ShotGolfer();
    if (!player || !golfer)
        return;
    const int lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    shot.shotType = 0;
    // The stored distance is in 1/256 yard. On a target course d is fixed at 300, while own keeps
    // the real yards.
    const int32_t own = player->distance / 256;
    const bool target = CurrentCourse && CurrentCourse->kind == COURSE_KIND_TARGET;
    const int32_t d = target ? 300 : own;
    int wanted = 0;
    if (lie == 4) {
        wanted = CLUB_ID_PUTTER;
        shot.putting = 1;
    } else if (golfer->caddieOn != 1) {
        shot.putting = 0;
        // Without the caddie -1 keeps the slot the player already has; on the green the putter is
        // chosen either way.
        wanted = -1;
    } else {
        shot.putting = 0;
        if (lie == 1 || lie == 2) {
            // The tests run in order and the last match wins: exactly 100 yards gives 16, not 11.
            // On a target course d is 300, so own alone decides between 7 and 11.
            if (d >= 200)
                wanted = 7;
            if (d >= 100 && own < 200)
                wanted = 11;
            if (d <= 100)
                wanted = 16;
            // A computer player who needs many strokes takes another club. The second test sees
            // the result of the first, so with 7 strokes club 16 becomes 11 and then 7 at once.
            if (!(player->flags & PLAYER_HUMAN)) {
                if (wanted == 16 && player->strokes > 6)
                    wanted = 11;
                if (wanted == 11 && player->strokes > 4)
                    wanted = 7;
            }
        } else if (lie >= 6 && lie <= 9) {
            wanted = CLUB_SAND_WEDGE;
        } else {
            wanted = ClubByDistance(d);
        }
    }
    // The check also keeps -1 away from FindSlot, which uses the wanted club as a table index.
    if (wanted >= 0)
        player->clubSlot = static_cast<uint8_t>(FindSlot(*golfer, wanted));
    const uint8_t club = ClubInSlot(player->clubSlot);
    // An empty slot leaves the club of the shot unchanged.
    if (club != NO_CLUB)
        shot.club = club;
    // Covers a putter taken from the slot away from the green, where the lie alone would not set
    // putting.
    if (club == CLUB_ID_PUTTER)
        shot.putting = 1;
}

void SetupClubForShot()
{
    ShotSettings& shot = TheShotSettings;
    RestoreShotState();
    uint8_t club = ClubInSlot(ShotPlayer() ? ShotPlayer()->clubSlot : FIRST_BAG_SLOT);
    // With no usable slot the current club is kept, read as a checked index because it goes into
    // ClubTables below.
    if (club == NO_CLUB)
        club = static_cast<uint8_t>(ShotClubIndex());
    shot.club = club;
    shot.putting = club == CLUB_ID_PUTTER ? 1 : 0;
    TheBallFlight.rolling = shot.putting;
    // Power is a percentage and the result is scaled by 256: a table speed of 100 at power 50
    // gives 12800.
    TheBallFlight.launchSpeed =
        ((static_cast<float>(ClubTables[club].launchSpeed) * static_cast<float>(shot.power)) / 100.0f) * 256.0f;
    TheBallFlight.elevation = ClubTables[club].loft;
    shot.hookSlice = 0;
    // Saved once the launch values are in and before the prediction runs, so that the restore at
    // the end brings back the prepared shot.
    SaveShotState();
    PredictShot();
    ClassifyShotResult();
    StartGolferAction(GOLFER_TAKE_STANCE);
    RestoreShotState();
}

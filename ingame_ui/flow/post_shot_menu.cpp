#include "ingame_ui/flow/post_shot_menu.h"

#include "ingame_ui/flow/hole_results.h"
#include "platform/fixed_math.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "simulation/shot/ball_drop.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

namespace {

bool HoledOut(const PlayerRecord& player)
{
    return (player.flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED;
}

}  // namespace

// Standing in until the after-shot menu is built: every player makes the choice a
// computer player makes, at once and without a screen.
int PostShotMenu()
{
    if (CurrentPlayer < 0 || CurrentPlayer >= MAX_PLAYERS)
        return 0;
    PlayerRecord& player = Players[CurrentPlayer];
    if (HoledOut(player)) {
        ShowStrokeHoleResult();
        return 0;
    }
    if (GimmeState >= 1) {
        GimmeState = GIMME_ON;
        if (!ShotOutOfBounds && player.distance / 256 <= 1)
            GimmeState = GIMME_OFFERED;
    }
    if (BallInWater) {
        PlaceBallManually();
        player.ballX = static_cast<int16_t>(TheBallPosition.x);
        player.ballY = static_cast<int16_t>(TheBallPosition.z);
        player.lie = TheShotSettings.ballLieState;
        const int64_t dx = static_cast<int64_t>(TheBallPosition.x) - PinPosition.x;
        const int64_t dz = static_cast<int64_t>(TheBallPosition.z) - PinPosition.z;
        player.distance = static_cast<int32_t>(
            (static_cast<int64_t>(IntSqrt(static_cast<uint32_t>(dx * dx + dz * dz))) * 2560) / 440);
        ShotReplayPending = 0;
    } else {
        BallInWater = 0;
        ShotOutOfBounds = 0;
    }
    return 0;
}

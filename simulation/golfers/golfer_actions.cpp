// The golfer action state machine. Animations whose groups did not load do not play,
// so every "while the clip plays" state ends at once and nothing waits for ever.
#include "simulation/golfers/golfer_actions.h"

#include <cstdlib>
#include <cstring>

#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "network/network.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/library_entries.h"
#include "platform/core/random.h"
#include "session/players.h"
#include "simulation/view/camera.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/view/green_overlay.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"

// Addressing reads the ball's point from x, height and z and writes the golfer's origin over it,
// so the spot must be refilled before the next address. Stance and swing placement start from
// TheSavedShotState instead.
GolferSpotRecord GolferSpot;
uint8_t GolferActionState = ACTION_IDLE;
uint32_t IdleTimer = 0;
// Allows one tee idle per address: set when GROUP_TW is picked, cleared when an address starts.
// Later idles on the tee use GROUP_FW.
uint8_t TeeIdleUsed = 0;
// Room for one saved state: SaveGolferActionState fills it and EndIdleAnimation puts it back, so
// saves cannot be nested.
SavedActionState SavedAction;
// One row per idle group, indexed by group - GROUP_TW, so the three idle groups must have distinct
// values from GROUP_TW to GROUP_TW + 2.
uint8_t IdleHistories[3][IDLE_HISTORY_SIZE] = {{255}, {255}, {255}};

// Standard-group clip for each result of ChooseSwingGroup; group 22 stands with clip 7.
const int32_t StanceClips[29] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17,
                                 11, 12, 13, 14, 15, 0, 0, 7, 6, 8, 11, 0, 0, 0};
// First clip of a pair in the swing group itself: the practice swing plays this one and its finish
// the next. Group 22 plays 10, then 11.
const int32_t PracticeClips[29] = {0, 0, 0, 0, 0, 2, 2, 2, 2, 4, 0, 4, 4, 0, 3,
                                   4, 2, 2, 4, 2, 0, 0, 10, 4, 10, 4, 0, 0, 0};
// Indexed by ShotTypeIndex, which must stay within 0..11. ChooseSwingGroup comes here last, when
// slope, lie and spin have not decided.
const uint8_t SwingGroupByShotType[12] = {4, 12, 22, 22, 23, 23, 24, 24, 23, 23, 25, 24};

namespace {

constexpr int32_t SLOPE_STEP = 110;
// The clip shown before an idle animation starts: its own clip would be played back on
// the standard group when it ends.
int32_t ClipBeforeIdle = -1;
constexpr int32_t SLOPE_LIMIT = 20;

bool InputShowsActivity(const InputState* input)
{
    // Null input is not activity here; UpdateGolferAction tests for null itself.
    return input && (input->summary & (INPUT_KEY_HELD | INPUT_MOUSE_MOVED)) != 0;
}

int32_t Truncate(float v)
{
    return static_cast<int32_t>(v);
}

void PlaceAtSavedBall()
{
    // Starts from the saved ball each time, not from the last result, so calling it on every step
    // does not make the golfer drift.
    PlaceGolferAtBall(TheSavedShotState.ballX, TheSavedShotState.ballHeight, TheSavedShotState.ballZ, GolferSpot.heading);
}

int GroupOrNone(int group)
{
    return group >= 0 && group < ANIMATION_GROUP_COUNT ? group : -1;
}

void EndIdleAnimation()
{
    // Restarting the timer keeps the restored state from going straight into another idle
    // animation.
    IdleTimer = GetGameTime();
    GolferSpot.x = SavedAction.x;
    GolferSpot.height = SavedAction.height;
    GolferSpot.z = SavedAction.z;
    GolferSpot.heading = SavedAction.heading;
    GolferActionState = SavedAction.state;
    TheCamera.x = SavedAction.cameraX;
    TheCamera.y = SavedAction.cameraY;
    TheCamera.z = SavedAction.cameraZ;
    TheCamera.pitch = SavedAction.cameraPitch;
    TheCamera.yaw = SavedAction.cameraYaw;
    TheCamera.roll = SavedAction.cameraRoll;
    CameraDistance = SavedAction.cameraDistance;
    CameraHeight = SavedAction.cameraHeight;
    CurrentCameraMode = SavedAction.cameraMode;
    TrailAllowed = SavedAction.trailFlag;
    ShowGreenOverlay = SavedAction.gridFlag;
    PlayStandardAnimation(SavedAction.clip, 1);
    // Only the machine playing the turn signals the end of the idle animation.
    if (IsPlayerLocal(CurrentPlayer) && TurnIsThisMachines())
        NetSendSignal(NETMSG_GOLFER_ACTION_STEP);
}

}  // namespace

void InitGolferActions()
{
    GolferActionState = ACTION_IDLE;
    IdleTimer = GetGameTime();
}

void PlaceGolferAtBall(int32_t x, int32_t height, int32_t z, int32_t heading)
{
    // The body faces a quarter turn from the aim: 0x400 of 4096. The aim in heading is left alone.
    GolferSpot.facing = static_cast<int16_t>(heading + 0x400);
    float o[3];
    // Multiplying by 16 turns 4096 per turn into 65536. Subtracting the offset puts the club end
    // on the ball: ball x 1000 with offset 12.5 places the golfer at 987.
    GetClubEndOffset(o, GolferSpot.facing * 16);
    GolferSpot.x = static_cast<int16_t>(Truncate(static_cast<float>(x) - o[0]));
    GolferSpot.height = static_cast<int16_t>(Truncate(static_cast<float>(height) - o[1]));
    GolferSpot.z = static_cast<int16_t>(Truncate(static_cast<float>(z) - o[2]));
}

void PlaceGolferInStance()
{
    // The clip is chosen again on each call, so the stance follows changes of aim and shot
    // settings. In other states only the placement is refreshed.
    if (GolferActionState == ACTION_IN_STANCE)
        PlayStandardAnimation(StanceClips[ChooseSwingGroup()], 1);
    PlaceAtSavedBall();
    const int32_t h = GroundHeightIfLoaded(GolferSpot.x, GolferSpot.z);
    // Scales 440 game units to 8192 and drops the fraction, so a height of 44 becomes 819.
    const float H = static_cast<float>(static_cast<int32_t>((h * 8192.0) / 440.0));
    if (CurrentGolferModel() >= 0)
        LibraryEntries.WaterGolfer_(CurrentGolferModel(), H, LieAt(GolferSpot.x, GolferSpot.z) == 3 ? 1 : 0);
}

int ChooseSwingGroup()
{
    // The length is held in 256ths: 5120 is exactly 20 and still gives GROUP_SP.
    if (TheShotSettings.putting)
        return (static_cast<double>(TheTrajectory.shotLength) / 256.0) > 20.0 ? GROUP_HP : GROUP_SP;
    const int32_t bx = TheSavedShotState.ballX, bz = TheSavedShotState.ballZ;
    const int32_t a = GolferSpot.heading * 16;
    // Finds the point SLOPE_STEP from the ball at the given angle. Sine and cosine carry 16
    // fraction bits, and z falls along heading 0.
    auto along = [&](int32_t angle, int32_t* x, int32_t* z) {
        *x = bx + ((SLOPE_STEP * Sin16(angle)) >> 16);
        *z = bz - ((SLOPE_STEP * Cos16(angle)) >> 16);
    };
    int32_t x1, z1, x2, z2;
    along(a, &x1, &z1);
    along(a - 0x4000, &x2, &z2);
    const int32_t h0 = GroundHeightIfLoaded(bx, bz);
    const int32_t h1 = GroundHeightIfLoaded(x1, z1);
    const int32_t h2 = GroundHeightIfLoaded(x2, z2);
    // A positive ahead means the ground rises along the aim; a positive side means it drops
    // towards the point a quarter turn less than the aim.
    const int32_t side = h0 - h2, ahead = h1 - h0;
    // Only the steeper direction is tested, and a tie goes to ahead. Side 30 with ahead 10 gives
    // GROUP_US; a difference of 20 is not enough, but -20 is.
    if (std::abs(side) > std::abs(ahead)) {
        if (side > SLOPE_LIMIT)
            return GROUP_US;
        if (side <= -SLOPE_LIMIT)
            return GROUP_DS_SLOPE;
    } else {
        if (ahead > SLOPE_LIMIT)
            return GROUP_UI;
        if (ahead <= -SLOPE_LIMIT)
            return GROUP_DI;
    }
    const LieType lie = LieAt(static_cast<int16_t>(bx), static_cast<int16_t>(bz));
    // Sand is looked at only once the slope has proved mild, and it outranks the spin setting.
    if (lie >= 6 && lie <= 9)
        return GROUP_BS;
    // Tests the ground under the golfer, who may stand in water while the ball lies dry.
    if (LieAt(GolferSpot.x, GolferSpot.z) == 3)
        return GROUP_US;
    if (TheShotSettings.spinState == 1)
        return GROUP_FS;
    if (TheShotSettings.spinState == 2)
        return GROUP_DS;
    return SwingGroupByShotType[ShotTypeIndex()];
}

void SaveGolferActionState()
{
    SavedAction.x = GolferSpot.x;
    SavedAction.height = GolferSpot.height;
    SavedAction.z = GolferSpot.z;
    SavedAction.heading = GolferSpot.heading;
    SavedAction.state = GolferActionState;
    // PlayIdleAnimation and ReceiveIdleAnimation note the earlier clip before starting the idle
    // one, which LastAnimationClip could report by now. Clearing the note lets a save without one
    // fall back to the last clip.
    SavedAction.clip = ClipBeforeIdle >= 0 ? ClipBeforeIdle : LastAnimationClip();
    ClipBeforeIdle = -1;
    SavedAction.cameraX = TheCamera.x;
    SavedAction.cameraY = TheCamera.y;
    SavedAction.cameraZ = TheCamera.z;
    SavedAction.cameraPitch = TheCamera.pitch;
    SavedAction.cameraYaw = TheCamera.yaw;
    SavedAction.cameraRoll = TheCamera.roll;
    SavedAction.cameraDistance = CameraDistance;
    SavedAction.cameraHeight = CameraHeight;
    SavedAction.cameraMode = CurrentCameraMode;
    SavedAction.trailFlag = TrailAllowed;
    SavedAction.gridFlag = ShowGreenOverlay;
    // From here on the live camera and display flags are overwritten, so everything above must be
    // saved first.
    TrailAllowed = 0;
    ShowGreenOverlay = 0;
    CurrentCameraMode = 0;
    SetupShotCamera(GolferSpot.x, GolferSpot.z, static_cast<int16_t>(Random() % 4095), 0);
    // Set last, because the state to return to has to be in SavedAction already.
    GolferActionState = ACTION_IDLE_ANIMATION;
}

void PlayIdleAnimation()
{
    // Only the machine playing the turn starts idle animations: one told by a peer that the
    // current player is its own would otherwise send them through a turn it does not play.
    if (!IsPlayerLocal(CurrentPlayer) || !TurnIsThisMachines() || GetGameTime() - IdleTimer <= IDLE_AFTER_MS ||
        GetCommentaryState() != 1)
        return;
    const LieType lie = LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
    // The default for every lie except the green and a tee spot whose idle is still unused.
    int group = GROUP_FW;
    if (lie == 4) {
        group = GROUP_GW;
    } else if (lie == -1 && !TeeIdleUsed) {
        group = GROUP_TW;
        TeeIdleUsed = 1;
    }
    const int clip = PickNonRepeating(0, 9, IdleHistories[group - GROUP_TW]);
    ClipBeforeIdle = LastAnimationClip();
    // Sends the chosen group and clip, so a peer can show the same animation through
    // ReceiveIdleAnimation without picking its own.
    NetSendIdleAnimation(group, clip);
    RequestAnimationGroup(group);
    PlayExtraAnimation(clip, 1);
    SaveGolferActionState();
}

void ReceiveIdleAnimation(int group, int clip)
{
    // A group out of range is dropped before any state changes, so the current action carries on.
    if (GroupOrNone(group) < 0)
        return;
    ClipBeforeIdle = LastAnimationClip();
    RequestAnimationGroup(group);
    PlayExtraAnimation(clip, 1);
    SaveGolferActionState();
}

void StartGolferAction(int action)
{
    switch (action) {
    case GOLFER_ADDRESS_BALL:
    case GOLFER_ADDRESS_BALL_AGAIN:
        // Set before PlayIdleAnimation below, which may save this state as the one to return to.
        GolferActionState = ACTION_ADDRESSING;
        TeeIdleUsed = 0;
        PlayStandardAnimation(1, 1);
        PlaceGolferAtBall(GolferSpot.x, GolferSpot.height, GolferSpot.z, GolferSpot.heading);
        PlayIdleAnimation();
        break;
    case GOLFER_SWING:
        GolferActionState = ACTION_SWINGING;
        // Without a valid group no swing clip is started, but the state and placement still
        // change; UpdateGolferAction leaves the state once nothing animates.
        if (GroupOrNone(TheShotCommentary.swingGroup) >= 0) {
            RequestAnimationGroup(TheShotCommentary.swingGroup);
            PlayExtraAnimation(TheShotCommentary.firstSwingClip, 1);
        }
        PlaceAtSavedBall();
        break;
    case GOLFER_SWING_IMPACT:
        // The swing uses three clips in a row: firstSwingClip, then + 1 at impact and + 2 for the
        // finish. The later two leave the action state as it is.
        if (GroupOrNone(TheShotCommentary.swingGroup) >= 0) {
            RequestAnimationGroup(TheShotCommentary.swingGroup);
            PlayExtraAnimation(TheShotCommentary.firstSwingClip + 1, 1);
        }
        break;
    case GOLFER_SWING_FINISH:
        // Requests no group, so it relies on the one requested by the earlier swing steps.
        PlayExtraAnimation(TheShotCommentary.firstSwingClip + 2, 1);
        break;
    case GOLFER_TAKE_STANCE:
        // Must come before PlaceGolferInStance, which refreshes the clip only in this state.
        GolferActionState = ACTION_IN_STANCE;
        PlayStandardAnimation(StanceClips[ChooseSwingGroup()], 1);
        PlaceGolferInStance();
        break;
    case GOLFER_RETRIEVE_BALL: {
        GolferActionState = ACTION_RETRIEVING_BALL;
        RequestAnimationGroup(GROUP_AT);
        PlayExtraAnimation(TheShotCommentary.retrievalClip, 1);
        float h[3];
        GetHandOffset(h, GolferSpot.heading * 16);
        // Subtracting the hand offset brings the hand, not the golfer's origin, over the pin. The
        // height is taken from the ground at the pin, plus 4.
        GolferSpot.x = static_cast<int16_t>(Truncate(static_cast<float>(PinPosition.x) - h[0]));
        GolferSpot.z = static_cast<int16_t>(Truncate(static_cast<float>(PinPosition.z) - h[2]));
        GolferSpot.height = static_cast<int16_t>(GroundHeightIfLoaded(PinPosition.x, PinPosition.z) + 4);
        break;
    }
    case GOLFER_CELEBRATE: {
        GolferActionState = ACTION_CELEBRATING;
        RequestAnimationGroup(GROUP_TRO);
        PlayExtraAnimation(0, 1);
        const int32_t ground = GroundHeightIfLoaded(PinPosition.x, PinPosition.z);
        GolferSpot.x = PinPosition.x;
        GolferSpot.z = PinPosition.z;
        GolferSpot.height = static_cast<int16_t>(ground);
        GolferSpot.facing = 0;
        // The model is placed at the pin's recorded height, while GolferSpot keeps the ground
        // height queried above.
        SetCurrentGolferPosition(PinPosition.x, PinPosition.height, PinPosition.z, 0);
        break;
    }
    case GOLFER_PRACTICE_SWING:
    case GOLFER_PRACTICE_SWING_FINISH: {
        GolferActionState = action == GOLFER_PRACTICE_SWING ? ACTION_PRACTICE_SWING : ACTION_PRACTICE_SWING_FINISH;
        // Chosen anew for the finish as well, so both clips match only while the aim, ball and
        // shot settings stay the same.
        const int g = ChooseSwingGroup();
        RequestAnimationGroup(g);
        PlayExtraAnimation(PracticeClips[g] + (action == GOLFER_PRACTICE_SWING ? 0 : 1), 1);
        break;
    }
    case GOLFER_NEUTRAL_POSE:
        GolferActionState = ACTION_NEUTRAL_POSE;
        RequestAnimationGroup(GROUP_GOLFER);
        SetCurrentGolferFrame(0, 0);
        break;
    case GOLFER_WALK:
        GolferActionState = ACTION_WALKING;
        break;
    default:
        break;
    }
}

int UpdateGolferAction(const InputState* input)
{
    if (!input)
        ResumeWalkingGolfers();
    // A step without input counts as activity, so it restarts the idle wait.
    if (!input || InputShowsActivity(input))
        IdleTimer = GetGameTime();
    switch (GolferActionState) {
    case ACTION_ADDRESSING:
        if (!IsGolferAnimating())
            PlayIdleAnimation();
        return 0;
    case ACTION_IN_STANCE:
        PlaceGolferInStance();
        PlayIdleAnimation();
        return 0;
    case ACTION_SWINGING:
        if (IsGolferAnimating())
            return 1;
        GolferActionState = ACTION_IDLE;
        return 0;
    case ACTION_IDLE_ANIMATION:
        // The idle ends when its clip does, on any activity or on a step without input; each way
        // the saved state and camera come back.
        if (IsGolferAnimating() && input && !InputShowsActivity(input))
            return 1;
        EndIdleAnimation();
        return 0;
    case ACTION_PRACTICE_SWING:
        if (IsGolferAnimating())
            return 0;
        StartGolferAction(GOLFER_PRACTICE_SWING_FINISH);
        return 1;
    case ACTION_PRACTICE_SWING_FINISH:
        // The finish leads back into the stance, which chooses its clip afresh.
        if (!IsGolferAnimating())
            StartGolferAction(GOLFER_TAKE_STANCE);
        return 0;
    case ACTION_WALKING:
        UpdateWalkingGolfers();
        return 0;
    case ACTION_RETRIEVING_BALL:
        if (!IsGolferAnimating())
            GolferActionState = ACTION_IDLE;
        return 0;
    default:
        return 0;
    }
}

void ResetGolferActions()
{
    GolferSpot = {};
    GolferActionState = ACTION_IDLE;
    IdleTimer = 0;
    TeeIdleUsed = 0;
    SavedAction = {};
    ClipBeforeIdle = -1;
    for (auto& history : IdleHistories) {
        // Rebuilds the start-up contents of each row: 255 first, then zeros.
        std::memset(history, 0, sizeof history);
        history[0] = 255;
    }
}

// The golfer's action state machine: addressing the ball, the stance, practice swings,
// the swing with its impact and finish, taking the ball out of the hole, the trophy,
// walking, and the idle animations a local player's golfer starts when left alone for
// half a minute. Other code starts actions and steps the machine once a frame.
#pragma once

#include <cstdint>

struct InputState;

// The current golfer's placement: filled with the ball's point and the aim before an
// address; the actions move the point to where the golfer's origin stands.
struct GolferSpotRecord {
    int16_t x, height, z;  // game units
    int16_t heading;       // the aim, 4096 per turn
    int16_t facing;        // the way the golfer's body faces, 4096 per turn
};

enum GolferActionStateValue : uint8_t {
    ACTION_IDLE = 0,
    ACTION_ADDRESSING = 1,
    ACTION_IN_STANCE = 2,
    ACTION_SWINGING = 3,
    ACTION_IDLE_ANIMATION = 4,
    ACTION_CELEBRATING = 5,
    ACTION_PRACTICE_SWING = 6,
    ACTION_PRACTICE_SWING_FINISH = 7,
    ACTION_NEUTRAL_POSE = 8,
    ACTION_WALKING = 9,
    ACTION_RETRIEVING_BALL = 10,
};

enum GolferAction : int {
    GOLFER_ADDRESS_BALL = 0,
    GOLFER_ADDRESS_BALL_AGAIN = 1,
    GOLFER_SWING = 2,
    GOLFER_SWING_IMPACT = 3,
    GOLFER_SWING_FINISH = 4,
    GOLFER_TAKE_STANCE = 5,
    GOLFER_RETRIEVE_BALL = 6,
    GOLFER_CELEBRATE = 7,
    GOLFER_PRACTICE_SWING = 8,
    GOLFER_PRACTICE_SWING_FINISH = 9,
    GOLFER_NEUTRAL_POSE = 10,
    GOLFER_WALK = 11,
};

// What an idle animation puts aside and gives back.
struct SavedActionState {
    int16_t x, height, z, heading;
    uint8_t state;
    int32_t clip;
    int32_t cameraX, cameraY, cameraZ;
    int16_t cameraPitch, cameraYaw, cameraRoll;
    int32_t cameraDistance;
    int32_t cameraHeight;
    uint8_t cameraMode;
    uint8_t trailFlag;
    uint8_t gridFlag;
};

inline constexpr uint32_t IDLE_AFTER_MS = 30000;
inline constexpr int IDLE_HISTORY_SIZE = 12;

extern GolferSpotRecord GolferSpot;
extern uint8_t GolferActionState;
extern uint32_t IdleTimer;
extern uint8_t TeeIdleUsed;
extern SavedActionState SavedAction;
extern uint8_t IdleHistories[3][IDLE_HISTORY_SIZE];

extern const int32_t StanceClips[29];
extern const int32_t PracticeClips[29];
extern const uint8_t SwingGroupByShotType[12];

// Sets the action state machine up for a game: Idle, the idle timer now.
void InitGolferActions();

// Starts one action (0..11; larger values do nothing).
void StartGolferAction(int action);

// One step with this frame's input or none; 1 while busy, else 0.
int UpdateGolferAction(const InputState* input);

// The animation group for the coming shot.
int ChooseSwingGroup();

void PlaceGolferAtBall(int32_t x, int32_t height, int32_t z, int32_t heading);
void PlaceGolferInStance();
void SaveGolferActionState();
// The idle check: may start an idle animation.
void PlayIdleAnimation();

// What a peer's NETMSG_IDLE_ANIMATION does here; a group above 28 is ignored.
void ReceiveIdleAnimation(int group, int clip);

// For tests: the start values (histories 255 then zeros).
void ResetGolferActions();

// The walking actors of the golfers on the hole, one per player slot: they walk to
// their balls and waiting spots at a walking pace, turn on the spot, step round map
// objects, each other and the line of the coming shot, and never walk into water.
// Positions in game units, headings as 16-bit angles (Atan2Angle), time in game ms.
#pragma once

#include <cstdint>

struct GolferRecord;
struct PlayerRecord;
struct GolferProfile;
struct TrajectoryPoint;

inline constexpr int WALKING_GOLFER_SLOTS = 4;
inline constexpr int32_t WALK_SPEED = 132;         // units per second
inline constexpr int32_t WALK_TURN_RATE = 0x4000;  // a quarter turn per second
inline constexpr int32_t WALK_AREA_HIGH = 28160;

inline constexpr uint32_t WALKER_PAUSED = 0x1;
inline constexpr uint32_t WALKER_AVOIDING = 0x2;
inline constexpr uint32_t WALK_DETOUR = 0x2;

enum WalkerActionKind : uint8_t { WALKER_STAND = 0, WALKER_WALK_TO = 1 };

// The two walk actions: Resume brings the action's clock up to date; Step moves the
// actor once and returns 1 when the action is done.
class WalkAction {
public:
    virtual ~WalkAction() = default;
    virtual void Resume() = 0;
    virtual int Step(int32_t& x, int32_t& z, int32_t& heading, int32_t& walking) = 0;
};

class StandAction final : public WalkAction {
public:
    void Resume() override {}
    int Step(int32_t& x, int32_t& z, int32_t& heading, int32_t& walking) override;
};

class WalkToAction final : public WalkAction {
public:
    uint32_t flags = 0;  // WALK_DETOUR while a detour target was just set
    int32_t destX = 0, destZ = 0, destHeading = 0;
    int32_t targetX = 0, targetZ = 0, targetHeading = 0;
    int32_t speed = WALK_SPEED;
    int32_t turnRate = WALK_TURN_RATE;
    uint32_t lastTime = 0;

    void Resume() override;
    int Step(int32_t& x, int32_t& z, int32_t& heading, int32_t& walking) override;
};

struct WalkingGolfer {
    GolferRecord* golfer = nullptr;
    uint32_t flags = 0;  // WALKER_*
    int32_t x = 0, z = 0;
    int32_t heading = 0;
    int32_t walking = 0;  // 1 while the walking animation is to play
    uint8_t action = WALKER_STAND;
    StandAction stand;
    WalkToAction walkTo;
    const PlayerRecord* player = nullptr;
    const GolferProfile* profile = nullptr;
};

extern WalkingGolfer* WalkingGolfers[WALKING_GOLFER_SLOTS];  // null for a slot without an actor
extern int32_t WalkingGolferCount;                           // at most WALKING_GOLFER_SLOTS
// The ball's point when the turn began, as the session driver records it: the aim line
// that actors keep out of starts there.
extern int16_t TurnBallX, TurnBallZ;

// Makes an actor linked to its golfer, player and profile (each may be null).
WalkingGolfer* CreateWalkingGolfer(GolferRecord* golfer, const PlayerRecord* player, const GolferProfile* profile);
// Destroys and frees slot i's actor, if any.
void DestroyWalkingGolfer(int slot);

// Orders by player index; nothing happens when the actor does not exist.
void WalkGolferToBall(int n);
void WalkGolferToWaitingSpot(int n);
void WalkGolferOffGreen(int n);
void StopGolferWalking(int n);

void PlaceGolfersAtWaitingSpots();
void UpdateWalkingGolfers();
void PauseWalkingGolfers(int on);
void ResumeWalkingGolfers();

void UpdateWalker(WalkingGolfer* walker);
void ResumeWalkerAction(WalkingGolfer* walker);
void SetWalkerPaused(WalkingGolfer* walker, int on);
void SetWalkerPosition(WalkingGolfer* walker, int32_t x, int32_t z);
void GetWalkerPosition(const WalkingGolfer* walker, int32_t& x, int32_t& z);
void SetWalkerHeading(WalkingGolfer* walker, int32_t heading);
void FaceWalkerTowards(WalkingGolfer* walker, int32_t dx, int32_t dz);
void ComputeWaitingSpot(const WalkingGolfer* walker, int n, int32_t& x, int32_t& z);

// Destination and current target; a point outside 0..28160 becomes (0, 0).
void WalkToInit(WalkToAction& action, int32_t x, int32_t z, int32_t heading);
// The current target only, marked as a detour.
void SetWalkTarget(WalkToAction& action, int32_t x, int32_t z, int32_t heading);
void GetWalkTarget(const WalkToAction& action, int32_t& x, int32_t& z);

// The avoidance pushes, for tests: 1 when they push.
int AvoidCircle(const WalkingGolfer* walker, int32_t push[2], const int32_t p[2], const int32_t target[2],
                const int32_t centre[2], int32_t radius);
int AvoidShotPath(const WalkingGolfer* walker, int32_t push[2], const int32_t p[2]);
// The index of the first of the points nearest to (x, z) on the ground; 0 for no points.
int FirstNearestPoint(const TrajectoryPoint* points, int count, int32_t x, int32_t z);
void PlanWalkerAvoidance(WalkingGolfer* walker);

// For tests: every actor destroyed, the count 0.
void ResetWalkingGolfers();

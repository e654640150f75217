// The golfer models of a hole (one per player, with his build and looks), the current
// golfer, and the animation groups of the current golfer: a standard slot, an extra slot
// and a small store of recently loaded extra groups. Handles are the display library's;
// -1 (or any value below 0) means none.
#pragma once

#include <cstdint>

struct PlayerRecord;
struct GolferProfile;

inline constexpr int GOLFER_RECORD_COUNT = 4;
inline constexpr int GOLFER_LOOKS = 15;
inline constexpr uint8_t GROUP_NONE = 29;
inline constexpr int ANIMATION_GROUP_COUNT = 29;
inline constexpr int ANIMATION_STORE_SIZE = 3;

// Animation group numbers the game names.
enum AnimationGroup : uint8_t {
    GROUP_STD = 0,
    GROUP_TW = 1,
    GROUP_FW = 2,
    GROUP_GW = 3,
    GROUP_NS = 4,
    GROUP_FS = 5,
    GROUP_DS = 6,
    GROUP_SP = 13,
    GROUP_HP = 14,
    GROUP_BS = 15,
    GROUP_US = 16,
    GROUP_DS_SLOPE = 17,
    GROUP_UI = 18,
    GROUP_DI = 19,
    GROUP_AT = 20,
    GROUP_ASWING = 21,
    GROUP_TRO = 26,
    GROUP_PRAC = 27,
    GROUP_GOLFER = 28,
};

struct GolferRecord {
    uint8_t sex;                      // 0 male, 1 female
    int32_t appearance[GOLFER_LOOKS];  // the profile's look values, for the library
    int32_t model;                    // -1 none
    int32_t walkGroup;                // the model's own "GOLFER" group, -1 none
    int32_t x, z;                     // start position, game units
    int32_t heading;                  // start heading, handed over unchanged
};

struct AnimationStoreEntry {
    uint8_t group;   // GROUP_NONE: free
    int32_t handle;  // -1: not loaded
};

extern GolferRecord GolferRecords[GOLFER_RECORD_COUNT];
extern int32_t CurrentGolferIndex;   // 0..3
extern int32_t CurrentGolferModelHandle;  // -1 none
extern uint8_t StdGroup;             // GROUP_NONE: none
extern int32_t StdHandle;
extern uint8_t ExtraGroup;
extern int32_t ExtraHandle;
extern int32_t LastGroupHandle;      // group of the clip played last, -1 none
extern int32_t LastClip;
extern int32_t TrophyTable;          // the static model shown, -1 none
extern AnimationStoreEntry* AnimationStore;
extern int32_t AnimationStoreCount;

// The library's name of a group number; null above 28.
const char* AnimationGroupName(int group);
// Replacement priority of a group in the store (larger is replaced more readily).
int AnimationGroupPriority(int group);
// Model number of a profile: by family and build.
int GolferModelNumber(const GolferProfile& profile);

// Builds the golfer models of a hole for `count` players (at most 4); 0.
int CreateGolfers(const PlayerRecord* players, const GolferProfile* roster, int count);
// Frees everything CreateGolfers made; harmless when nothing was made.
void DestroyGolfers();
// Drops the current golfer's groups; every golfer back on frame 0 of its walking group.
void RemoveGolferAnimations();
// Makes CurrentPlayer's golfer current, with only its standard group loaded.
void LoadGolferModel();
// The step behind LoadGolferModel; an index outside the records keeps the current golfer.
void SetCurrentGolfer(int index);

// Makes a group available: 0 into the standard slot, any other into the extra slot; a
// group above 28 is ignored. Waits (up to 60 s of game time) for idle speech before loading.
void RequestAnimationGroup(int group);
void PlayStandardAnimation(int clip, int flag);
void PlayExtraAnimation(int clip, int flag);
void StopCurrentAnimation();
void SetCurrentGolferFrame(int clip, int frame);
int ExtraAnimationFrames(int clip);
bool IsGolferAnimating();
int32_t LastAnimationClip();
int32_t CurrentGolferModel();

// Offsets from the golfer's origin, game units (x, height, z), of the clip played last.
void GetClubEndOffset(float out[3], int heading16);
void GetHandOffset(float out[3], int heading16);

// Places the current golfer model: game units, heading at 4096 per turn.
void SetCurrentGolferPosition(int16_t x, int16_t height, int16_t z, int16_t heading);

void ShowTrophyTable();
void HideTrophyTable();

void CreateAnimationStore(int count);
void DestroyAnimationStore();
void EmptyAnimationStore();
AnimationStoreEntry* FindStoreEntry(int group);
AnimationStoreEntry* ClaimStoreEntry(int group);

// How long RequestAnimationGroup waits for idle speech, ms of game time.
inline constexpr uint32_t SPEECH_WAIT_LIMIT_MS = 60000;

// For tests: every golfer global back to its start value (frees nothing).
void ResetGolferModels();

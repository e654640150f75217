// Golfer models and the animation store. The store keeps up to three extra groups of
// the current golfer loaded, so that repeated swings and idle animations of a turn do
// not load their groups again; LastGroupHandle never names a group that was removed.
#include "simulation/golfers/golfer_models.h"

#include <cstdlib>

#include "host/system/clock.h"
#include "media/commentary/commentary.h"
#include "platform/core/fixed_math.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "platform/display/main_window.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/walking_golfers.h"

// Builds the golfer models of a hole and plays animation clips on one of them, the current golfer,
// through handles of the display library. CreateGolfers fills the records, makes a walking actor
// for each and starts with an empty store; SetCurrentGolfer then moves the current handle from one
// record to another. A clip needs two steps: RequestAnimationGroup puts its group into the
// standard or extra slot, then a play call starts it and notes it as last played. The club and
// hand offsets are read from that note, so they follow the last clip started. DestroyGolfers
// undoes the build, and has to run before the next CreateGolfers.
GolferRecord GolferRecords[GOLFER_RECORD_COUNT] = {
    {0, {}, -1, -1, 14080, 14080, 0}, {0, {}, -1, -1, 14080, 14080, 0},
    {0, {}, -1, -1, 14080, 14080, 0}, {0, {}, -1, -1, 14080, 14080, 0}};
int32_t CurrentGolferIndex = 0;
int32_t CurrentGolferModelHandle = -1;
uint8_t StdGroup = GROUP_NONE;
int32_t StdHandle = -1;
// While a store exists, this slot repeats the group and handle of one of its entries. The entry
// owns the group, so clearing the slot alone frees nothing in the library.
uint8_t ExtraGroup = GROUP_NONE;
int32_t ExtraHandle = -1;
int32_t LastGroupHandle = -1;
int32_t LastClip = 0;
int32_t TrophyTable = -1;
AnimationStoreEntry* AnimationStore = nullptr;
int32_t AnimationStoreCount = 0;

namespace {

struct GroupName {
    const char* name;
    // Compared in ClaimStoreEntry: a new group may push out one whose number is equal or larger,
    // so ASWING with 1 is the hardest to displace and the groups with 4 go first.
    int priority;
};

// The position in this table is the group number, so the order must match the AnimationGroup
// values. Numbers 6 and 17 both load "DS" but count as different groups in the store.
constexpr GroupName GROUPS[ANIMATION_GROUP_COUNT] = {
    {"STD", 0}, {"TW", 4},  {"FW", 4},     {"GW", 4}, {"NS", 2}, {"FS", 2},  {"DS", 2},  {"HS", 2},
    {"SS", 2},  {"CS", 2},  {"CR", 2},     {"PS", 2}, {"PU", 2}, {"SP", 2},  {"HP", 2},  {"BS", 2},
    {"US", 2},  {"DS", 2},  {"UI", 2},     {"DI", 2}, {"AT", 2}, {"ASWING", 1}, {"LC", 2}, {"CC", 2},
    {"HPS", 2}, {"ST", 2},  {"TRO", 4},    {"PRAC", 3}, {"GOLFER", 2},
};

constexpr int MALE_MODELS[4] = {0, 4, 9, 11};
// Indexed by build, as MALE_MODELS is; the last three builds share model 5.
constexpr int FEMALE_MODELS[4] = {1, 5, 5, 5};
constexpr uint32_t SPEECH_POLL_MS = 10;

// 440 game units make 8192 library units. The z axis is also turned round: z 0 becomes 524288 and
// z 440 becomes 516096, so every placement has to go through both helpers.
float LibraryX(int32_t x) { return static_cast<float>((x * 8192.0) / 440.0); }
float LibraryZ(int32_t z) { return static_cast<float>(524288.0 - ((z * 8192.0) / 440.0)); }

// Zero is a valid handle; a test for non-zero would lose it.
bool Has(int32_t handle) { return handle >= 0; }

// A group leaving the library takes the last-played record with it.
void Removed(int32_t handle)
{
    LibraryEntries.RemoveAnimationGroup_(handle);
    if (handle == LastGroupHandle) {
        LastGroupHandle = -1;
        LastClip = 0;
    }
}

// Speech streams from the disk: loading waits until it is idle, but never for ever.
void WaitForIdleSpeech()
{
    const uint32_t start = GetGameTime();
    while (GetCommentaryState() != 1) {
        // The unsigned difference stays right when the millisecond clock wraps. On the time limit
        // the function simply returns, and the caller loads although speech is still busy.
        if (GetGameTime() - start >= SPEECH_WAIT_LIMIT_MS)
            return;
        PumpMessages();
        HostSleep(SPEECH_POLL_MS);
    }
}

// Without a model or a group nothing is played and the last-played record stays as it was, so the
// offset functions go on describing the earlier clip.
void PlayOn(int32_t handle, int clip, int flag)
{
    if (!Has(CurrentGolferModelHandle) || !Has(handle))
        return;
    LibraryEntries.StopGolferAnimation_(CurrentGolferModelHandle);
    LibraryEntries.StartGolferAnimation_(CurrentGolferModelHandle, handle, clip, 1, 0x12, flag != 0 ? 1 : 0);
    LastGroupHandle = handle;
    LastClip = clip;
}

// (x, height, z) of a library offset in (first, second, third) order, scaled and turned.
void WorldOffset(float a, float b, float c, int heading16, float out[3])
{
    // Library units back to game units, then doubled, to go with the 2.0 that the placing calls
    // pass: an offset of 8192 becomes 880.
    const float k = (440.0f / 8192.0f) * 2.0f;
    // The library's second value becomes x, its third the height and its first z, before the turn
    // about the vertical axis.
    const FloatVector v{b * k, c * k, a * k};
    Matrix34 m;
    MakeRotationY(-(heading16 + 0x2000), m);
    FloatVector r;
    TransformPoints(&v, &r, m, 1);
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.z;
}

}  // namespace

const char* AnimationGroupName(int group)
{
    return group >= 0 && group < ANIMATION_GROUP_COUNT ? GROUPS[group].name : nullptr;
}

int AnimationGroupPriority(int group)
{
    return group >= 0 && group < ANIMATION_GROUP_COUNT ? GROUPS[group].priority : 0;
}

int GolferModelNumber(const GolferProfile& profile)
{
    // The masked and shifted value indexes tables of four without a check, so the mask must leave
    // 0 to 3. With build 2, a profile with both look bits clear gets model 5, and one with either
    // bit set gets model 9.
    const int build = (profile.textureBits & TEXTURE_MODEL_MASK) >> 2;
    const bool female = (profile.lookBits & (LOOK_MALE | LOOK_BIT5)) == 0;
    return female ? FEMALE_MODELS[build] : MALE_MODELS[build];
}

void CreateAnimationStore(int count)
{
    // The old store goes first, along with the groups it holds. A count of zero or less therefore
    // just leaves no store, and RequestAnimationGroup then works with the extra slot alone.
    DestroyAnimationStore();
    if (count <= 0)
        return;
    AnimationStore = new AnimationStoreEntry[count];
    AnimationStoreCount = count;
    for (int i = 0; i < count; ++i)
        AnimationStore[i] = {GROUP_NONE, -1};
}

void EmptyAnimationStore()
{
    ExtraGroup = GROUP_NONE;
    ExtraHandle = -1;
    for (int i = 0; i < AnimationStoreCount; ++i) {
        AnimationStoreEntry& e = AnimationStore[i];
        if (e.group != GROUP_NONE && Has(e.handle))
            Removed(e.handle);
        e = {GROUP_NONE, -1};
    }
}

void DestroyAnimationStore()
{
    // The entries must be emptied while the array still exists, because they hold the handles to
    // remove. Afterwards the null pointer and zero count make a second call harmless.
    EmptyAnimationStore();
    delete[] AnimationStore;
    AnimationStore = nullptr;
    AnimationStoreCount = 0;
}

// Compares plain numbers, so GROUP_NONE would match a free entry; pass a real group number.
AnimationStoreEntry* FindStoreEntry(int group)
{
    for (int i = 0; i < AnimationStoreCount; ++i)
        if (AnimationStore[i].group == group)
            return &AnimationStore[i];
    return nullptr;
}

// Takes the first free entry, else the last one whose priority number is at least the new group's,
// else the last entry. With TW (4), NS (2) and PRAC (3) held, a request for GW (4) replaces TW,
// while one for SP (2) suits all three and replaces PRAC. The entry comes back empty and its old
// group is already out of the library, so the caller must fill it after loading.
AnimationStoreEntry* ClaimStoreEntry(int group)
{
    if (AnimationStoreCount <= 0)
        return nullptr;
    AnimationStoreEntry* taken = nullptr;
    for (int i = 0; i < AnimationStoreCount && !taken; ++i)
        if (AnimationStore[i].group == GROUP_NONE)
            taken = &AnimationStore[i];
    if (!taken)
        for (int i = 0; i < AnimationStoreCount; ++i)
            if (AnimationGroupPriority(group) <= AnimationGroupPriority(AnimationStore[i].group))
                taken = &AnimationStore[i];
    if (!taken)
        taken = &AnimationStore[AnimationStoreCount - 1];
    if (taken->group != GROUP_NONE && Has(taken->handle))
        Removed(taken->handle);
    *taken = {GROUP_NONE, -1};
    return taken;
}

void RequestAnimationGroup(int group)
{
    if (group < 0 || group >= ANIMATION_GROUP_COUNT)
        return;
    uint8_t* slotGroup = &StdGroup;
    int32_t* slotHandle = &StdHandle;
    AnimationStoreEntry* claimed = nullptr;
    if (group != GROUP_STD) {
        if (AnimationStoreEntry* held = FindStoreEntry(group)) {
            // A group still in the store only needs the extra slot pointed at it. Nothing is
            // loaded or started, and the current clip runs on until a play call.
            ExtraGroup = held->group;
            ExtraHandle = held->handle;
            return;
        }
        claimed = ClaimStoreEntry(group);
        // Without a store (before the golfers are set up) the extra slot holds its group
        // alone, so it goes before another is loaded: a stream of received idle animations
        // must not pile groups up in the library.
        if (!claimed && Has(ExtraHandle))
            Removed(ExtraHandle);
        // Otherwise the old handle belongs to a store entry, which removed it if it had to.
        ExtraGroup = GROUP_NONE;
        ExtraHandle = -1;
        // Claiming an entry may have removed the very group the model was playing. Standard clip 0
        // gives it a loaded group for the time of the wait and the load.
        PlayStandardAnimation(0, 1);
        slotGroup = &ExtraGroup;
        slotHandle = &ExtraHandle;
    }
    if (Has(*slotHandle) && *slotGroup != group) {
        Removed(*slotHandle);
        *slotHandle = -1;
        *slotGroup = GROUP_NONE;
    }
    // The extra path has just set its handle to -1, so a return here means the standard group was
    // already loaded. It is not loaded again and its clip is not restarted.
    if (Has(*slotHandle))
        return;
    WaitForIdleSpeech();
    *slotHandle = LibraryEntries.LoadAnimationGroup_(AnimationGroupName(group), 1);
    *slotGroup = static_cast<uint8_t>(group);
    PlayStandardAnimation(0, 1);
    // The entry takes over the new handle. Without this the next request for the group would not
    // find it, and emptying the store would leave it in the library.
    if (claimed)
        *claimed = {static_cast<uint8_t>(group), *slotHandle};
}

void PlayStandardAnimation(int clip, int flag)
{
    PlayOn(StdHandle, clip, flag);
}

void PlayExtraAnimation(int clip, int flag)
{
    PlayOn(ExtraHandle, clip, flag);
}

// Leaves LastGroupHandle and LastClip alone, so the offsets of the stopped clip can still be asked
// for.
void StopCurrentAnimation()
{
    if (Has(CurrentGolferModelHandle) && Has(StdHandle))
        LibraryEntries.StopGolferAnimation_(CurrentGolferModelHandle);
}

// Shows one frame of the extra group without noting it as played; the offset functions keep to the
// clip last started.
void SetCurrentGolferFrame(int clip, int frame)
{
    if (Has(CurrentGolferModelHandle) && Has(ExtraHandle))
        LibraryEntries.SetGolferFrame_(CurrentGolferModelHandle, ExtraHandle, clip, frame);
}

int ExtraAnimationFrames(int clip)
{
    if (!Has(CurrentGolferModelHandle) || !Has(ExtraHandle))
        return 0;
    return LibraryEntries.AnimationFrames_(ExtraHandle, clip);
}

bool IsGolferAnimating()
{
    return Has(CurrentGolferModelHandle) && LibraryEntries.GolferAnimationPlaying_(CurrentGolferModelHandle) != 0;
}

int32_t LastAnimationClip()
{
    return LastClip;
}

int32_t CurrentGolferModel()
{
    return CurrentGolferModelHandle;
}

void GetClubEndOffset(float out[3], int heading16)
{
    // Zeroed first, so that a caller without a model or a played clip adds nothing to the golfer's
    // position. GetHandOffset does the same but asks only for a played group, not for a model.
    out[0] = out[1] = out[2] = 0.0f;
    if (!Has(CurrentGolferModelHandle) || !Has(LastGroupHandle))
        return;
    float a = 0, b = 0, c = 0;
    LibraryEntries.GetModelEndOfClubOffset_(CurrentGolferModelHandle, LastGroupHandle, LastClip, 0, &a, &b, &c);
    WorldOffset(a, b, c, heading16, out);
}

void GetHandOffset(float out[3], int heading16)
{
    out[0] = out[1] = out[2] = 0.0f;
    if (!Has(LastGroupHandle))
        return;
    float a = 0, b = 0, c = 0;
    LibraryEntries.GetLowestHandOffset_(LastGroupHandle, LastClip, &a, &b, &c);
    WorldOffset(a, b, c, heading16, out);
}

void SetCurrentGolferPosition(int16_t x, int16_t height, int16_t z, int16_t heading)
{
    if (!Has(CurrentGolferModelHandle))
        return;
    // The library angle has 0x4000 steps per turn, runs the other way and starts at 0x2800:
    // heading 0 gives 0x2800 and heading 1024, a quarter turn, gives 0x1800. The mask brings
    // negative results back into the turn.
    LibraryEntries.SetGolferPositionWithZ_(CurrentGolferModelHandle, LibraryX(x), LibraryZ(z),
                                           static_cast<float>((height * 8192.0) / 440.0),
                                           (0x2800 - (4 * heading)) & 0x3FFF, 2.0f);
    for (int i = 0; i < WALKING_GOLFER_SLOTS; ++i) {
        WalkingGolfer* w = WalkingGolfers[i];
        if (!w)
            continue;
        // The current golfer's actor is only told its place and heading. UpdateWalker would place
        // the same model again without a height and could change its animation. The other actors
        // are stepped here, so each call also moves them on.
        if (i == CurrentGolferIndex) {
            SetWalkerPosition(w, x, z);
            // The actor's heading: the way the golfer faces, in the actor's own angle.
            SetWalkerHeading(w, (0x4000 - (16 * heading)) & 0xFFFF);
        } else {
            UpdateWalker(w);
        }
    }
}

void ShowTrophyTable()
{
    if (!Has(TrophyTable)) {
        TrophyTable = LibraryEntries.CreateStaticModel_("Table");
        if (!Has(TrophyTable)) {
            TrophyTable = -1;
            return;
        }
    }
    float u = 0, v = 0, w = 0;
    // Reads the offset from the extra slot, so the trophy group must have been requested before
    // this. The second value shifts the table in x and the third in z, both doubled.
    LibraryEntries.GetTrophyOffset_(ExtraHandle, 0, 0, &u, &v, &w);
    LibraryEntries.SetGolferPosition_(TrophyTable, LibraryX(PinPosition.x) + (2.0f * v),
                                      LibraryZ(PinPosition.z) + (2.0f * w), 0x1000, 30.0f);
}

void HideTrophyTable()
{
    if (Has(TrophyTable))
        LibraryEntries.DestroyStaticModel_(TrophyTable);
    TrophyTable = -1;
}

// Stores new models, walking groups and a new standard handle over the old values without freeing
// them, which is why an earlier set must be destroyed first. Players without a valid roster entry
// get model number 0 and an all-zero profile.
int CreateGolfers(const PlayerRecord* players, const GolferProfile* roster, int count)
{
    // The records and actors hold four golfers, whatever the count asks.
    const int n = count < 0 ? 0 : (count > GOLFER_RECORD_COUNT ? GOLFER_RECORD_COUNT : count);
    WalkingGolferCount = n;
    static const GolferProfile NO_PROFILE{};
    for (int i = 0; i < n; ++i) {
        const int index = players ? players[i].golfer : -1;
        const bool known = roster && index >= 0 && index < ROSTER_SIZE;
        const GolferProfile& profile = known ? roster[index] : NO_PROFILE;
        GolferRecord& g = GolferRecords[i];
        g.sex = (profile.lookBits & (LOOK_MALE | LOOK_BIT5)) == 0 ? 1 : 0;
        for (int k = 0; k < GOLFER_LOOKS; ++k)
            g.appearance[k] = static_cast<int32_t>(profile.looks[k]);
        const int number = known ? GolferModelNumber(profile) : 0;
        const bool ceremony = RoundFinished && (TourMode || ChampionshipMode);
        if (ceremony) {
            // Both forms give a variant from 1 to 4: stage 5 gives 2, and tour event 6 or -6 gives
            // 3, since the remainder is taken after the sign is dropped.
            const int variant = ChampionshipMode ? (CompetitionState.ChampionshipStage % 4) + 1
                                                 : (std::abs(static_cast<int>(CompetitionState.TourEvent)) % 4) + 1;
            g.model = LibraryEntries.CreateAGolfer_(number, variant);
        } else {
            g.model = LibraryEntries.CreateGolfer_(number);
        }
        g.walkGroup = LibraryEntries.LoadAnimationGroup_("GOLFER", 0);
        if (Has(g.model))
            static_cast<void>(LibraryEntries.LoadGolferTextureSet_(g.model, g.appearance));
        g.x = 14080;
        g.z = 14080;
        g.heading = 0;
        LibraryEntries.ResetGolfTimer_();
        if (Has(g.model)) {
            LibraryEntries.StartGolferAnimation_(g.model, g.walkGroup, 0, 1, 0x12, 1);
            LibraryEntries.StopGolferAnimation_(g.model);
            LibraryEntries.SetGolferPosition_(g.model, LibraryX(g.x), LibraryZ(g.z), g.heading, 2.0f);
        }
        // The slot's old actor is deleted before its pointer is overwritten, or it would be lost.
        DestroyWalkingGolfer(i);
        WalkingGolfers[i] = CreateWalkingGolfer(&g, players ? &players[i] : nullptr, known ? &roster[index] : nullptr);
    }
    CurrentGolferModelHandle = -1;
    StdGroup = ExtraGroup = GROUP_NONE;
    StdHandle = ExtraHandle = -1;
    LastGroupHandle = -1;
    LastClip = 0;
    DestroyAnimationStore();
    CreateAnimationStore(ANIMATION_STORE_SIZE);
    CurrentGolferIndex = 0;
    // Set before the standard group is requested, because playing its first clip needs the model
    // handle.
    CurrentGolferModelHandle = n > 0 && Has(GolferRecords[0].model) ? GolferRecords[0].model : -1;
    if (Has(CurrentGolferModelHandle))
        LibraryEntries.SetGolferPosition_(CurrentGolferModelHandle, 0.0f, 524288.0f, 0, 2.0f);
    RequestAnimationGroup(GROUP_STD);
    PlayStandardAnimation(0, 1);
    return 0;
}

void RemoveGolferAnimations()
{
    if (Has(StdHandle))
        Removed(StdHandle);
    StdHandle = -1;
    if (Has(ExtraHandle) || AnimationStoreCount > 0)
        EmptyAnimationStore();
    // With no current handle, the next SetCurrentGolfer fetches the model again, even for the same
    // index.
    CurrentGolferModelHandle = -1;
    for (int i = 0; i < WalkingGolferCount; ++i) {
        const GolferRecord& g = GolferRecords[i];
        if (Has(g.model) && Has(g.walkGroup))
            LibraryEntries.SetGolferFrame_(g.model, g.walkGroup, 0, 0);
    }
}

void DestroyGolfers()
{
    // WalkingGolferCount bounds the loop below and the one in RemoveGolferAnimations, so it goes
    // to zero only at the very end.
    DestroyAnimationStore();
    RemoveGolferAnimations();
    for (int i = 0; i < WalkingGolferCount; ++i) {
        GolferRecord& g = GolferRecords[i];
        // Walking groups bypass Removed because PlayOn is only given the standard and extra
        // handles; the last-played record cannot name one of these.
        if (Has(g.walkGroup))
            LibraryEntries.RemoveAnimationGroup_(g.walkGroup);
        g.walkGroup = -1;
        if (Has(g.model)) {
            LibraryEntries.DestroyGolferTextureSet_(g.model);
            LibraryEntries.DestroyGolfer_(g.model);
        }
        g.model = -1;
        DestroyWalkingGolfer(i);
    }
    WalkingGolferCount = 0;
}

void SetCurrentGolfer(int index)
{
    if (index < 0 || index >= GOLFER_RECORD_COUNT)
        index = CurrentGolferIndex;
    if (index != CurrentGolferIndex) {
        const GolferRecord& previous = GolferRecords[CurrentGolferIndex];
        // The golfer being left goes back to clip 0 of his own walking group, since emptying the
        // store below may remove the extra group he was playing.
        if (Has(previous.model) && Has(previous.walkGroup))
            LibraryEntries.StartGolferAnimation_(previous.model, previous.walkGroup, 0, 1, 0x12, 1);
        CurrentGolferModelHandle = -1;
    }
    if (!Has(CurrentGolferModelHandle))
        CurrentGolferModelHandle = Has(GolferRecords[index].model) ? GolferRecords[index].model : -1;
    CurrentGolferIndex = index;
    // The standard group is shared and stays loaded from golfer to golfer. When it is already
    // there, this starts no clip on the new golfer; that is left to the caller.
    RequestAnimationGroup(GROUP_STD);
    EmptyAnimationStore();
}

void LoadGolferModel()
{
    SetCurrentGolfer(CurrentPlayer);
}

// Deletes the store's array but makes no library call: the handles are just forgotten, so models
// and groups that exist stay in the library.
void ResetGolferModels()
{
    delete[] AnimationStore;
    AnimationStore = nullptr;
    AnimationStoreCount = 0;
    for (GolferRecord& g : GolferRecords)
        g = GolferRecord{0, {}, -1, -1, 14080, 14080, 0};
    CurrentGolferIndex = 0;
    CurrentGolferModelHandle = -1;
    StdGroup = ExtraGroup = GROUP_NONE;
    StdHandle = ExtraHandle = -1;
    LastGroupHandle = -1;
    LastClip = 0;
    TrophyTable = -1;
}

// Recording stand-ins for the library's golfer entries: every call with its arguments,
// handles counted up from 100, and what GolferAnimationPlaying_ answers set by the test.
#pragma once

#include <string>
#include <vector>

#include "platform/display/library_entries.h"

// Swaps captureless lambdas into LibraryEntries, so the state they share sits in the inline
// globals below. BindGolferRecorders must run before the code under test; from then on the
// recording lambdas append to Calls in call order, and Count and Loaded read that list back. Tests
// clear Calls between steps to look at one step alone. The entries for offsets, static models and
// the timer leave no record.
struct Call {
    std::string name;
    std::string text;
    std::vector<int> args;
};

inline std::vector<Call> Calls;
// One counter serves animation groups, golfers and static models, so handles of different kinds
// never coincide until the next bind restarts it.
inline int NextHandle = 100;
inline bool Playing = false;  // what GolferAnimationPlaying_ answers
inline int FailModelsFrom = 1000;  // counts down at each CreateGolfer_, which fails below 995

// Matches the whole name, so a misspelt one gives 0 rather than an error.
inline int Count(const std::string& name)
{
    int n = 0;
    for (const Call& c : Calls)
        n += c.name == name ? 1 : 0;
    return n;
}

// Keeps load order and repeats: a group loaded twice is listed twice.
inline std::vector<std::string> Loaded()
{
    std::vector<std::string> names;
    for (const Call& c : Calls)
        if (c.name == "LoadAnimationGroup_")
            names.push_back(c.text);
    return names;
}

inline void BindGolferRecorders()
{
    Calls.clear();
    Playing = false;
    NextHandle = 100;
    FailModelsFrom = 1000;
    LibraryEntries.LoadAnimationGroup_ = [](const char* name, int flag) {
        Calls.push_back({"LoadAnimationGroup_", name, {flag}});
        return NextHandle++;
    };
    LibraryEntries.RemoveAnimationGroup_ = [](int g) { Calls.push_back({"RemoveAnimationGroup_", "", {g}}); };
    LibraryEntries.CreateGolfer_ = [](int m) {
        Calls.push_back({"CreateGolfer_", "", {m}});
        // The countdown comes before the test: from 997 two calls succeed (996, 995) and the third
        // fails at 994. A failed call is still recorded but uses up no handle.
        return --FailModelsFrom < 995 ? -1 : NextHandle++;
    };
    LibraryEntries.CreateAGolfer_ = [](int m, int v) {
        Calls.push_back({"CreateAGolfer_", "", {m, v}});
        return NextHandle++;
    };
    LibraryEntries.DestroyGolfer_ = [](int m) { Calls.push_back({"DestroyGolfer_", "", {m}}); };
    LibraryEntries.DestroyGolferTextureSet_ = [](int m) { Calls.push_back({"DestroyGolferTextureSet_", "", {m}}); };
    LibraryEntries.LoadGolferTextureSet_ = [](int m, const int32_t* looks) {
        // Only the first look value is kept, with -1 marking a null pointer.
        Calls.push_back({"LoadGolferTextureSet_", "", {m, looks ? looks[0] : -1}});
        return 0;
    };
    LibraryEntries.SetGolferPosition_ = [](int m, float x, float z, int h, float s) {
        // Arguments are ints, so positions lose their fraction and the last value is kept in
        // tenths: 1.5 becomes 15.
        Calls.push_back({"SetGolferPosition_", "", {m, int(x), int(z), h, int(s * 10)}});
    };
    LibraryEntries.SetGolferPositionWithZ_ = [](int m, float x, float z, float hh, int h, float s) {
        Calls.push_back({"SetGolferPositionWithZ_", "", {m, int(x), int(z), int(hh), h, int(s * 10)}});
    };
    LibraryEntries.StartGolferAnimation_ = [](int m, int g, int c, int a, int b, int f) {
        Calls.push_back({"StartGolferAnimation_", "", {m, g, c, a, b, f}});
    };
    LibraryEntries.StopGolferAnimation_ = [](int m) { Calls.push_back({"StopGolferAnimation_", "", {m}}); };
    LibraryEntries.SetGolferFrame_ = [](int m, int g, int c, int f) {
        Calls.push_back({"SetGolferFrame_", "", {m, g, c, f}});
    };
    LibraryEntries.GolferAnimationPlaying_ = [](int m) {
        // Polls are recorded too, so they shift the indices of later calls.
        Calls.push_back({"GolferAnimationPlaying_", "", {m}});
        return Playing ? 1 : 0;
    };
    LibraryEntries.WaterGolfer_ = [](int m, float h, int on) { Calls.push_back({"WaterGolfer_", "", {m, int(h), on}}); };
    LibraryEntries.GetModelEndOfClubOffset_ = [](int, int, int, int, float* a, float* b, float* c) { *a = *b = *c = 0; };
    LibraryEntries.GetLowestHandOffset_ = [](int, int, float* a, float* b, float* c) { *a = *b = *c = 0; };
    LibraryEntries.CreateStaticModel_ = [](const char*) { return NextHandle++; };
    LibraryEntries.DestroyStaticModel_ = [](int) {};
    LibraryEntries.GetTrophyOffset_ = [](int, int, int, float* a, float* b, float* c) { *a = *b = *c = 0; };
    LibraryEntries.ResetGolfTimer_ = [] {};
}


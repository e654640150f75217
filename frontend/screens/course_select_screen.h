// The course selection screens, the last of the flow: the course and first hole, the
// hole's par and length, the course logo and a fly-by of the hole (or, on displays of
// 8 bits per pixel or less, a still map of it). PLAY starts the game.
//
// The base serves the pairs games and the competitions; practice adds the practice
// kind with its shots or repeats, the round games add the nine to play, and the mixed
// event's screen follows a fixed course per hole.
#pragma once

#include "frontend/shell/front_end_screen.h"

#include <cstddef>
#include <cstdint>

struct FramedBox;
struct MoviePlayer;
struct OptionSelector;
struct SpriteSet;

// The target shots and the practice repeats the practice screen offers, its first choice
// the one it starts on.
inline constexpr int TARGET_SHOT_CHOICE_COUNT = 4;
inline constexpr int32_t TARGET_SHOT_CHOICES[TARGET_SHOT_CHOICE_COUNT] = {25, 50, 75, 100};
inline constexpr int PRACTICE_REPEAT_CHOICE_COUNT = 5;
inline constexpr int32_t PRACTICE_REPEAT_CHOICES[PRACTICE_REPEAT_CHOICE_COUNT] = {5, 10, 15, 20, 25};

// What the practice screen leaves in the options for a value the options held: the value
// when it is one of the choices, else the first choice.
int16_t PracticeScreenChoice(const int32_t* choices, int count, int16_t held);

inline constexpr int FLYBY_X = 359;
inline constexpr int FLYBY_Y = 115;
// The course selector at (30, 188) ends 4 pixels left of the fly-by.
inline constexpr int COURSE_SELECTOR_WIDTH = FLYBY_X - 30 - 4;
inline constexpr int MIXED_EVENT_HOLES = 18;
extern const uint8_t MIXED_EVENT_COURSES[MIXED_EVENT_HOLES];

// The fly-by movie of a hole (1-based) below the graphics root, in the folder
// "GFX2.8\AVI\<course>" as "maps00<hh>.avi"; the practice and target courses use folder 0
// with hole 5 and hole 1.
void BuildFlybyName(char* out, size_t outSize, const char* root, int course, int hole, int practiceCourse,
                    int targetCourse);

class CourseSelectScreen : public FrontEndScreen {
public:
    explicit CourseSelectScreen(const ScreenDescriptor& descriptor);
    ~CourseSelectScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    void StoreChosenCourse();
    void ShowHoleInfo();
    void LoadHoleMapBitmap();
    void BuildFlybyFileName(char* out, size_t outSize) const;

    uint32_t moviePending = 0;
    int32_t specialCourseA = -1;  // the practice course (kind 1)
    int32_t specialCourseB = -1;  // the target course (kind 2)
    uint32_t firstCourseIndex = 0;
    int normalCourseCount = 0;    // options before the special courses
    int courseOptionCount = 0;
    SpriteSet* selectorSprites = nullptr;  // "multisel"
    SpriteSet* boxSprites = nullptr;       // "stats"
    SpriteSet* logoSprites = nullptr;      // "corslogo"
    SpriteSet* holeMapSprites = nullptr;   // 8 bits per pixel or less only
    FramedBox* infoBox = nullptr;
    MoviePlayer* flybyMovie = nullptr;
    char parText[15] = {};
    char lengthText[15] = {};
    OptionSelector* courseSelector = nullptr;
    OptionSelector* holeSelector = nullptr;

protected:
    bool IsSpecialCourse(int number) const;
    // Opens the fly-by of the selected hole; video memory may be asked for on a reopen.
    void OpenFlyby(bool reopen);
    // The first update opens the fly-by; a movie run back to its start is replaced.
    void UpdateFlyby(bool allowVideoMemory);
    // After a course, hole or kind change: the new map, or the movie run backwards.
    void ChangeShownHole();
    static bool LowColour();

private:
    void FreeParts();
};

class PracticeCourseSelectScreen : public CourseSelectScreen {
public:
    explicit PracticeCourseSelectScreen(const ScreenDescriptor& d) : CourseSelectScreen(d) {}
    ~PracticeCourseSelectScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;
    void SyncPracticeSelectors();

    OptionSelector* kindSelector = nullptr;
    OptionSelector* shotsSelector = nullptr;
    OptionSelector* repeatsSelector = nullptr;

private:
    void FreeSelectors();
};

class RoundCourseSelectScreen : public CourseSelectScreen {
public:
    explicit RoundCourseSelectScreen(const ScreenDescriptor& d) : CourseSelectScreen(d) {}
    ~RoundCourseSelectScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    OptionSelector* nineSelector = nullptr;
};

class MixedCourseSelectScreen : public CourseSelectScreen {
public:
    explicit MixedCourseSelectScreen(const ScreenDescriptor& d) : CourseSelectScreen(d) {}
    void Enter() override;
    void Update(char* hint, int hintLength) override;

    uint8_t holeCourses[MIXED_EVENT_HOLES] = {};
};

// For the screens' own controls: a selector with the screens' frames and fonts.
OptionSelector* MakeCourseScreenSelector(int x, int y, int width, const char* label, const char* hint,
                                         const char* const* texts, const int32_t* values, int count);

// The course selection screens of practice (the practice kind with its shots or
// repeats), of the round games (the nine to play) and of the mixed-course event.
#include "frontend/screens/course_select_screen.h"

#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "simulation/course/course_list.h"

namespace {

// Values of the practice kind word.
constexpr int32_t KIND_NORMAL = 0;
// The kind travels through GameOptions.targetBalls, which on this screen holds one of these three
// values rather than a number of balls.
constexpr int32_t KIND_TARGET = 1;    // the target course, with its shots
constexpr int32_t KIND_PRACTICE = 2;  // the practice course, with its repeats

}  // namespace

// Looks the held value up in the list. With the target shots, 50 comes back as 50, while 30 is no
// choice and becomes 25.
int16_t PracticeScreenChoice(const int32_t* choices, int count, int16_t held)
{
    for (int i = 0; i < count; i++)
        if (choices[i] == held)
            return held;
    // An empty list has no first choice, so the held value comes back unchanged.
    return static_cast<int16_t>(count > 0 ? choices[0] : held);
}

PracticeCourseSelectScreen::~PracticeCourseSelectScreen()
{
    FreeSelectors();
}

// Runs from Leave and from the destructor, so a screen destroyed without leaving still gives up
// its three selectors.
void PracticeCourseSelectScreen::FreeSelectors()
{
    DestroyScreenControl(kindSelector, OptionSelectorDestroy);
    DestroyScreenControl(shotsSelector, OptionSelectorDestroy);
    DestroyScreenControl(repeatsSelector, OptionSelectorDestroy);
}

void PracticeCourseSelectScreen::Enter()
{
    // The base goes first because the steps below work on its course and hole selectors and
    // compare against its special course numbers.
    CourseSelectScreen::Enter();
    const char* kindTexts[3] = {FrontEndText(10, 7), FrontEndText(10, 8), FrontEndText(10, 9)};
    // The values do not follow the numeric order: the second text stands for 2 and the third for
    // 1. The kind is therefore selected and read by value, not by position.
    const int32_t kindValues[3] = {KIND_NORMAL, KIND_PRACTICE, KIND_TARGET};
    kindSelector = MakeCourseScreenSelector(74, 122, 150, FrontEndText(1, 0), FrontEndText(10, 15), kindTexts,
                                            kindValues, 3);
    const char* shotTexts[4] = {FrontEndText(10, 19), FrontEndText(10, 20), FrontEndText(10, 21),
                                FrontEndText(10, 22)};
    shotsSelector = MakeCourseScreenSelector(221, 122, 150, FrontEndText(10, 17), FrontEndText(10, 18), shotTexts,
                                             TARGET_SHOT_CHOICES, TARGET_SHOT_CHOICE_COUNT);
    const char* repeatTexts[5] = {FrontEndText(10, 28), FrontEndText(10, 29), FrontEndText(10, 30),
                                  FrontEndText(10, 31), FrontEndText(10, 32)};
    // Takes the same place as the shots selector. Draw shows one of the two at most, depending on
    // the kind.
    repeatsSelector = MakeCourseScreenSelector(221, 122, 155, FrontEndText(10, 26), FrontEndText(10, 27),
                                               repeatTexts, PRACTICE_REPEAT_CHOICES, PRACTICE_REPEAT_CHOICE_COUNT);
    // The starting kind follows from the course the screen was entered with, not from the stored
    // kind word.
    int32_t kind = KIND_NORMAL;
    if (CourseNumber == specialCourseB)
        kind = KIND_TARGET;
    else if (CourseNumber == specialCourseA)
        kind = KIND_PRACTICE;
    OptionSelectorSelectValue(kindSelector, kind);
    // Sets which selectors are locked and which course is shown for this kind. The shots and
    // repeats get their stored values afterwards, since this step changes their state but not
    // their choice.
    SyncPracticeSelectors();
    OptionSelectorSelectValue(shotsSelector, GameOptions.targetShots);
    OptionSelectorSelectValue(repeatsSelector, GameOptions.practiceRepeats);
    // Update reselects the kind from this word before it steps the selector, so a stale value here
    // would override the kind just worked out from the course.
    GameOptions.targetBalls = static_cast<int16_t>(OptionSelectorGetValue(kindSelector));
}

// Brings the other selectors into line with the kind. The focused state serves as the lock,
// because a focused selector does not step, and the normal state releases it.
void PracticeCourseSelectScreen::SyncPracticeSelectors()
{
    const int32_t kind = OptionSelectorGetValue(kindSelector);
    if (kind == KIND_NORMAL) {
        ControlSetFocused(shotsSelector);
        ControlSetFocused(repeatsSelector);
        // Cutting the count to the normal courses keeps the special ones, which stand behind them
        // in the list, out of reach.
        OptionSelectorSetCount(courseSelector, normalCourseCount);
        // Coming from target or practice, CourseNumber still names a special course that the
        // shortened list lacks. The selector then goes back to the first course index and that
        // choice is stored.
        if (IsSpecialCourse(CourseNumber)) {
            if (courseSelector)
                courseSelector->index = static_cast<int32_t>(firstCourseIndex);
            StoreChosenCourse();
        } else {
            OptionSelectorSelectValue(courseSelector, CourseNumber);
        }
        ShowHoleInfo();
        ControlSetNormal(courseSelector);
        ControlSetNormal(holeSelector);
        return;
    }
    const bool target = kind == KIND_TARGET;
    if (target) {
        ControlSetNormal(shotsSelector);
        ControlSetFocused(repeatsSelector);
    } else {
        ControlSetFocused(shotsSelector);
        ControlSetNormal(repeatsSelector);
    }
    // The count must grow before the selection, or the special course would lie beyond the end of
    // the list.
    OptionSelectorSetCount(courseSelector, courseOptionCount);
    OptionSelectorSelectValue(courseSelector, target ? specialCourseB : specialCourseA);
    // The special courses are shown with hole value 0, and both selectors are locked below so that
    // neither can be moved away.
    OptionSelectorSelectValue(holeSelector, 0);
    ShowHoleInfo();
    ControlSetFocused(courseSelector);
    ControlSetFocused(holeSelector);
}

void PracticeCourseSelectScreen::Update(char* hint, int hintLength)
{
    CourseSelectScreen::Update(hint, hintLength);
    // The stored word is the master copy of the kind between updates. The value is read again
    // before stepping so that a change made in this update can be noticed.
    OptionSelectorSelectValue(kindSelector, GameOptions.targetBalls);
    const int32_t before = OptionSelectorGetValue(kindSelector);
    OptionSelectorUpdate(kindSelector);
    SyncPracticeSelectors();
    const int32_t kind = OptionSelectorGetValue(kindSelector);
    // Comes after the sync, so the new map or movie belongs to the course the new kind has just
    // selected.
    if (kind != before)
        ChangeShownHole();
    if (kind == KIND_TARGET)
        OptionSelectorUpdate(shotsSelector);
    else if (kind == KIND_PRACTICE)
        OptionSelectorUpdate(repeatsSelector);
    PassSelectorHint(kindSelector, hint, hintLength);
    PassSelectorHint(shotsSelector, hint, hintLength);
    PassSelectorHint(repeatsSelector, hint, hintLength);
    // Overwrites whatever course the base update left. It is also how the next sync recognises a
    // return from a special course to the normal kind.
    if (kind == KIND_TARGET)
        CourseNumber = static_cast<uint8_t>(specialCourseB);
    else if (kind == KIND_PRACTICE)
        CourseNumber = static_cast<uint8_t>(specialCourseA);
    GameOptions.targetBalls = static_cast<int16_t>(kind);
    GameOptions.targetShots = static_cast<int16_t>(OptionSelectorGetValue(shotsSelector));
    GameOptions.practiceRepeats = static_cast<int16_t>(OptionSelectorGetValue(repeatsSelector));
}

void PracticeCourseSelectScreen::Draw()
{
    CourseSelectScreen::Draw();
    OptionSelectorDraw(kindSelector, selectorSprites);
    const int32_t kind = OptionSelectorGetValue(kindSelector);
    if (kind == KIND_TARGET)
        OptionSelectorDraw(shotsSelector, selectorSprites);
    else if (kind == KIND_PRACTICE)
        OptionSelectorDraw(repeatsSelector, selectorSprites);
}

void PracticeCourseSelectScreen::Leave()
{
    // The kind has to be read before the selectors are freed, as it decides the course number the
    // game is left with.
    const int32_t kind = OptionSelectorGetValue(kindSelector);
    if (kind == KIND_TARGET)
        CourseNumber = static_cast<uint8_t>(specialCourseB);
    else if (kind == KIND_PRACTICE)
        CourseNumber = static_cast<uint8_t>(specialCourseA);
    FreeSelectors();
    CourseSelectScreen::Leave();
}

RoundCourseSelectScreen::~RoundCourseSelectScreen()
{
    DestroyScreenControl(nineSelector, OptionSelectorDestroy);
}

void RoundCourseSelectScreen::Enter()
{
    CourseSelectScreen::Enter();
    const char* texts[3] = {FrontEndText(10, 10), FrontEndText(10, 11), FrontEndText(10, 12)};
    const int32_t values[3] = {0, 1, 2};
    nineSelector = MakeCourseScreenSelector(127, 125, 150, FrontEndText(10, 13), FrontEndText(10, 14), texts, values, 3);
    // The choice is restored from NineSelection on entry, and Update writes it back there on every
    // pass, so Leave has nothing to store.
    OptionSelectorSelectValue(nineSelector, NineSelection);
}

void RoundCourseSelectScreen::Update(char* hint, int hintLength)
{
    CourseSelectScreen::Update(hint, hintLength);
    OptionSelectorUpdate(nineSelector);
    NineSelection = static_cast<uint8_t>(OptionSelectorGetValue(nineSelector));
    PassSelectorHint(nineSelector, hint, hintLength);
}

void RoundCourseSelectScreen::Draw()
{
    CourseSelectScreen::Draw();
    OptionSelectorDraw(nineSelector, selectorSprites);
}

void RoundCourseSelectScreen::Leave()
{
    DestroyScreenControl(nineSelector, OptionSelectorDestroy);
    CourseSelectScreen::Leave();
}

void MixedCourseSelectScreen::Enter()
{
    // Fills the screen's own table of courses by hole, indexed from 0, which Update uses to follow
    // the hole selector.
    for (int h = 0; h < MIXED_EVENT_HOLES; h++)
        holeCourses[h] = MIXED_EVENT_COURSES[h];
    CourseSelectScreen::Enter();
    // The course follows from the hole here, so its selector is locked and changes by selection
    // from code alone.
    ControlSetFocused(courseSelector);
    OptionSelectorSelectValue(courseSelector, holeCourses[0]);
    // Once for its latched look; a focused selector does not step.
    OptionSelectorUpdate(courseSelector);
    OptionSelectorSelectValue(holeSelector, 0);
    ShowHoleInfo();
    // The base loaded the map of the course it came in with; hole 1 has its own.
    if (LowColour())
        LoadHoleMapBitmap();
}

// Does not call the base update. It repeats the parts this screen needs and leaves the locked
// course selector unstepped.
void MixedCourseSelectScreen::Update(char* hint, int hintLength)
{
    // Taken before the selector steps, to be compared with the value after it.
    const int hole = OptionSelectorGetValue(holeSelector);
    OptionSelectorUpdate(holeSelector);
    FramedBoxUpdate(infoBox);
    PassSelectorHint(holeSelector, hint, hintLength);
    UpdateFlyby(false);
    const int now = OptionSelectorGetValue(holeSelector);
    if (now == hole)
        return;
    // The hole's own course first, so that its map is the one shown.
    if (now >= 0 && now < MIXED_EVENT_HOLES)
        OptionSelectorSelectValue(courseSelector, holeCourses[now]);
    // Moving from value 3 to 4, for example, has by now selected holeCourses[4], so the hole's
    // details and then its map or movie are looked up with course and hole in agreement.
    ShowHoleInfo();
    ChangeShownHole();
}

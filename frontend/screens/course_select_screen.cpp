/*
 * Lets the player choose a course and a hole and shows that hole. Enter orders the course list
 * into selector options and restores the saved choice. Update compares the selectors before and
 * after they run and, on a change, stores the course, refreshes par and length and switches the
 * picture. That picture is a fly-by movie, or a hole map when the display has 8 bits per pixel or
 * fewer. A change runs a ready movie backwards first, and UpdateFlyby opens the next one on a
 * later update.
 */
#include "frontend/screens/course_select_screen.h"

#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "host/window/surface.h"
#include "media/movies/movie_player.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/install_paths.h"
#include "platform/display/sprite_sets.h"
#include "session/game_setup.h"
#include "simulation/course/course_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

const uint8_t MIXED_EVENT_COURSES[MIXED_EVENT_HOLES] = {5, 1, 3, 4, 2, 1, 5, 4, 1, 3, 8, 5, 2, 3, 4, 8, 2, 5};

namespace {

constexpr int MAX_HOLES = 18;

// Null when there is no course list or no selector; ShowHoleInfo then falls back to one hole with
// par and length 0.
const Course* SelectedCourse(const OptionSelector* selector)
{
    return Courses && selector ? CourseListFind(Courses, static_cast<uint32_t>(OptionSelectorGetValue(selector)))
                               : nullptr;
}

}  // namespace

// Course 3, hole 7 gives GFX2.8\AVI\3\maps0007.avi after the root, which must bring its own
// separator; the practice course gives folder 0 and maps0005.avi. The hole counts from 1 here. A
// name too long for out is cut to outSize - 1 characters.
void BuildFlybyName(char* out, size_t outSize, const char* root, int course, int hole, int practiceCourse,
                    int targetCourse)
{
    // The special courses share folder 0: the practice ground's movie is hole 5's, the
    // target field's hole 1's.
    int folder = course;
    if (course == practiceCourse) {
        folder = 0;
        hole = 5;
    } else if (course == targetCourse) {
        folder = 0;
        hole = 1;
    }
    // One step from the root: a root holding '%' is only ever copied.
    std::snprintf(out, outSize, "%sGFX2.8\\AVI\\%d\\maps00%02d.avi", root ? root : "", folder, hole);
}

// Returns a selector the caller owns, or null when it cannot be allocated or created; after a
// failed create the part is freed here. The course and hole selectors share these frame numbers,
// which is why Draw hands both the same sprite set.
OptionSelector* MakeCourseScreenSelector(int x, int y, int width, const char* label, const char* hint,
                                         const char* const* texts, const int32_t* values, int count)
{
    OptionSelectorRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = static_cast<uint16_t>(width);
    r.height = 40;
    CopyControlText(r.label, sizeof r.label, label);
    CopyControlText(r.hint, sizeof r.hint, hint);
    r.leftEndFrame = 1;
    r.rightEndFrame = 3;
    r.middleFrame = 4;
    r.leftHoverFrame = 7;
    r.leftPressedFrame = 5;
    r.leftNormalFrame = 16;
    r.leftFocusedFrame = 16;
    r.rightHoverFrame = 8;
    r.rightPressedFrame = 6;
    r.rightNormalFrame = 17;
    r.rightFocusedFrame = 17;
    OptionSelector* selector = NewControlPart<OptionSelector>();
    if (selector && !OptionSelectorCreate(selector, &r, texts, values, count)) {
        FreeControlPart(selector);
        return nullptr;
    }
    return selector;
}

CourseSelectScreen::CourseSelectScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

CourseSelectScreen::~CourseSelectScreen()
{
    FreeParts();
}

// Decides between hole map and movie. With no display it is false, which picks the movie.
bool CourseSelectScreen::LowColour()
{
    return TheDisplay && TheDisplay->bitsPerPixel <= 8;
}

// Compares with the first practice and the first target course that Enter found; -1 in either
// field means the list has none of that kind.
bool CourseSelectScreen::IsSpecialCourse(int number) const
{
    return number == specialCourseA || number == specialCourseB;
}

void CourseSelectScreen::Enter()
{
    // The options: the normal courses by number, then the target course, then the
    // practice course.
    std::vector<Course*> normal, target, practice;
    for (Course* c = Courses ? Courses->head : nullptr; c; c = c->next) {
        // Names are upper-cased in place in the shared list, so a second visit finds them done.
        // The cast to unsigned char is needed because toupper is undefined for most negative
        // values.
        if (c->name)
            for (char* p = c->name; *p; p++)
                *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (c->kind == COURSE_KIND_PRACTICE)
            practice.push_back(c);
        else if (c->kind == COURSE_KIND_TARGET)
            target.push_back(c);
        else
            normal.push_back(c);
    }
    // The sort is stable, so courses with equal numbers keep their order in the list.
    std::stable_sort(normal.begin(), normal.end(), [](const Course* a, const Course* b) { return a->number < b->number; });
    // Normal courses must come first, because limiting the selector to normalCourseCount options
    // is what hides the special ones. Courses 3, 1, 2 with target 9 and practice 10 become 1, 2,
    // 3, 9, 10, and a count of 3 leaves off the last two.
    std::vector<Course*> ordered = normal;
    ordered.insert(ordered.end(), target.begin(), target.end());
    ordered.insert(ordered.end(), practice.begin(), practice.end());
    specialCourseA = practice.empty() ? -1 : static_cast<int32_t>(practice.front()->number);
    specialCourseB = target.empty() ? -1 : static_cast<int32_t>(target.front()->number);
    normalCourseCount = static_cast<int>(normal.size());
    courseOptionCount = static_cast<int>(ordered.size());
    firstCourseIndex = 0;
    std::vector<const char*> courseTexts;
    std::vector<int32_t> courseValues;
    for (const Course* c : ordered) {
        courseTexts.push_back(c->name ? c->name : "");
        courseValues.push_back(static_cast<int32_t>(c->number));
    }
    holeMapSprites = nullptr;
    // Puts off opening the fly-by to the first update; the selectors that name its file are not
    // made yet.
    moviePending = 1;

    LoadScreenBackdrop(this);
    selectorSprites = LoadScreenSprites("multisel");
    boxSprites = LoadScreenSprites("stats");
    logoSprites = LoadScreenSprites("corslogo");
    FramedBoxRecord box{};
    box.x = 175;
    box.y = 262;
    box.width = 200;
    box.rows = 2;
    box.topLeftFrame = 2;
    box.topRightFrame = 4;
    box.bottomRightFrame = 5;
    box.bottomLeftFrame = 6;
    box.edgeFrame = 3;
    infoBox = MakeScreenControl<FramedBox>(box, FramedBoxCreate);
    // Narrower than 350 so that its right end and arrows stop short of the fly-by and
    // the hole map at FLYBY_X instead of running under them.
    courseSelector = MakeCourseScreenSelector(30, 188, COURSE_SELECTOR_WIDTH, FrontEndText(10, 0), FrontEndText(10, 1),
                                              courseTexts.data(), courseValues.data(), courseOptionCount);
    static const char* const HOLE_TEXTS[MAX_HOLES] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                                      "10", "11", "12", "13", "14", "15", "16", "17", "18"};
    // Option values count from 0 while the labels count from 1; the map and movie names add the 1
    // back.
    static const int32_t HOLE_VALUES[MAX_HOLES] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
    holeSelector = MakeCourseScreenSelector(58, 255, 100, FrontEndText(10, 2), FrontEndText(10, 3), HOLE_TEXTS,
                                            HOLE_VALUES, MAX_HOLES);

    // The saved course is selected while the full list is in place, since a special one lies
    // beyond the normal count. In practice a special course keeps the full list, and a normal one
    // gets it cut to the normal courses.
    OptionSelectorSelectValue(courseSelector, CourseNumber);
    if (GameType == GameTypePractice) {
        if (!IsSpecialCourse(CourseNumber))
            OptionSelectorSetCount(courseSelector, normalCourseCount);
    } else {
        // A special course left from practice comes back to the first normal course on
        // the first update, which makes it the chosen course.
        OptionSelectorSetCount(courseSelector, normalCourseCount);
        StoreChosenCourse();
    }
    // The saved hole goes in before ShowHoleInfo, which falls back to the first hole if the course
    // has too few.
    OptionSelectorSelectValue(holeSelector, HoleNumber);
    ShowHoleInfo();
    if (GameType != GameTypeStrokePlay && GameType != GameTypeMatchPlay && GameType != GameTypeSkins)
        NineSelection = 0;
    if (LowColour())
        LoadHoleMapBitmap();
}

// CourseNumber is stored as a byte, so a course number must lie within 0 to 255 to survive the
// cast. Without a selector it keeps its value.
void CourseSelectScreen::StoreChosenCourse()
{
    if (courseSelector)
        CourseNumber = static_cast<uint8_t>(OptionSelectorGetValue(courseSelector));
}

// Fits the hole selector to the chosen course, then derives the texts and HoleNumber from it. The
// count is held to 1 to 18 because there are 18 labels. Arriving at a nine-hole course with value
// 12 selects 0, the first hole. HoleNumber is stored counting from 0.
void CourseSelectScreen::ShowHoleInfo()
{
    const Course* course = SelectedCourse(courseSelector);
    const int holes = course ? std::clamp<int>(static_cast<int>(course->holeCount), 1, MAX_HOLES) : 1;
    OptionSelectorSetCount(holeSelector, holes);
    int hole = OptionSelectorGetValue(holeSelector);
    if (hole >= holes) {
        OptionSelectorSelectValue(holeSelector, 0);
        hole = 0;
    }
    // Without a course or a slot for the hole, par and length are shown as 0.
    const HoleSlot* slot = course ? CourseGetHoleSlot(course, static_cast<uint32_t>(hole)) : nullptr;
    std::snprintf(parText, sizeof parText, "%d", slot ? slot->par : 0);
    std::snprintf(lengthText, sizeof lengthText, "%d YDS", slot ? slot->length : 0);
    HoleNumber = static_cast<uint8_t>(hole);
}

// Course 4 with hole value 6 loads map\mp0407. The two special courses have one map each, whatever
// the hole.
void CourseSelectScreen::LoadHoleMapBitmap()
{
    const int course = OptionSelectorGetValue(courseSelector);
    char name[32];
    if (course == specialCourseB)
        std::snprintf(name, sizeof name, "map\\mp0001");
    else if (course == specialCourseA)
        std::snprintf(name, sizeof name, "map\\mp0002");
    else
        std::snprintf(name, sizeof name, "map\\mp%02d%02d", course, OptionSelectorGetValue(holeSelector) + 1);
    // The old set is freed before its pointer is overwritten; otherwise nothing would be left to
    // free it by.
    FreeScreenSprites(holeMapSprites);
    holeMapSprites = LoadScreenSprites(name);
}

void CourseSelectScreen::BuildFlybyFileName(char* out, size_t outSize) const
{
    BuildFlybyName(out, outSize, GetDataRoot(DATA_GFX2), OptionSelectorGetValue(courseSelector),
                   OptionSelectorGetValue(holeSelector) + 1, specialCourseA, specialCourseB);
}

void CourseSelectScreen::OpenFlyby(bool reopen)
{
    const bool systemMemory = TheDisplay && (GetSurfaceCaps(TheDisplay->backBuffer) & HOST_SURFACE_SYSTEM_MEMORY);
    // A back buffer in system memory decides first. Otherwise the first opening requests no
    // particular memory, and a reopening asks for video memory.
    uint32_t caps = 0;
    if (systemMemory)
        caps = HOST_SURFACE_SYSTEM_MEMORY;
    else if (reopen)
        caps = HOST_SURFACE_VIDEO_MEMORY;
    char path[600];
    BuildFlybyFileName(path, sizeof path);
    flybyMovie = OpenMovie(path, MovieDirectDraw, caps);
    SetMoviePosition(flybyMovie, FLYBY_X, FLYBY_Y);
    // A movie that is not ready stays in flybyMovie without being played; ChangeShownHole replaces
    // it at the next change.
    if (IsMovieReady(flybyMovie)) {
        RewindMovie(flybyMovie);
        flybyMovie->loop = 0;
        ResumeMovie(flybyMovie, 1);
    }
}

// Completes the change that ChangeShownHole began. The file name is built from the selectors when
// the new movie opens, so several changes during one backward run load just the last choice.
void CourseSelectScreen::UpdateFlyby(bool allowVideoMemory)
{
    if (moviePending) {
        OpenFlyby(false);
        moviePending = 0;
        return;
    }
    // A hole change ran the old movie backwards; at its first frame the new one opens.
    if (flybyMovie && flybyMovie->direction == -1 && flybyMovie->currentFrame == 0) {
        CloseMovie(flybyMovie);
        flybyMovie = nullptr;
        OpenFlyby(allowVideoMemory);
    }
}

// A ready movie is merely turned round here; it stays open and drawn until UpdateFlyby finds it
// back at frame 0.
void CourseSelectScreen::ChangeShownHole()
{
    if (LowColour())
        LoadHoleMapBitmap();
    else if (IsMovieReady(flybyMovie))
        ResumeMovie(flybyMovie, -1);
    else if (flybyMovie) {
        // One that never opened cannot run back to its start: the next one opens now.
        CloseMovie(flybyMovie);
        flybyMovie = nullptr;
        OpenFlyby(true);
    }
}

void CourseSelectScreen::Update(char* hint, int hintLength)
{
    // Both values are read before the selectors run, so the comparison below catches whatever
    // their updates change.
    const int course = OptionSelectorGetValue(courseSelector);
    const int hole = OptionSelectorGetValue(holeSelector);
    OptionSelectorUpdate(courseSelector);
    OptionSelectorUpdate(holeSelector);
    FramedBoxUpdate(infoBox);
    PassSelectorHint(courseSelector, hint, hintLength);
    PassSelectorHint(holeSelector, hint, hintLength);
    // Runs before the change test, so the pending first movie has been asked for by the time
    // ChangeShownHole looks at flybyMovie.
    UpdateFlyby(true);
    const bool courseChanged = OptionSelectorGetValue(courseSelector) != course;
    if (courseChanged || OptionSelectorGetValue(holeSelector) != hole) {
        if (courseChanged) {
            StoreChosenCourse();
            OptionSelectorSelectValue(holeSelector, 0);
        }
        // Must come before ChangeShownHole: it may move the hole selector back to the first hole,
        // and the map or movie is named from that selector.
        ShowHoleInfo();
        ChangeShownHole();
    }
}

void CourseSelectScreen::Draw()
{
    // Movie and map share the place at FLYBY_X, FLYBY_Y, and one of them at most is drawn.
    if (!LowColour()) {
        if (IsMovieReady(flybyMovie))
            UpdateMovie(flybyMovie, TheDisplay ? TheDisplay->backBuffer : nullptr);
    } else if (const SpriteFrame* frame = ControlFrame(holeMapSprites, 0)) {
        ReportTextBox("hole map", FLYBY_X, FLYBY_Y, frame->width, frame->height);
        DrawSprite(frame, FLYBY_X, FLYBY_Y);
    }
    OptionSelectorDraw(courseSelector, selectorSprites);
    OptionSelectorDraw(holeSelector, selectorSprites);
    FramedBoxDraw(infoBox, boxSprites);
    if (infoBox) {
        SetFont(FrontEndFonts[FONT9]);
        const int x = infoBox->x, y = infoBox->y;
        PrintStringAt(FrontEndText(10, 5), x + 15, y + 23);
        PrintStringAt(FrontEndText(10, 6), x + 15, y + 39);
        // The values are set against the right side, 10 pixels inside the box: x 175 and width 200
        // give 365. The alignment goes back to 0 afterwards for whatever is drawn next.
        SetTextAlignment(2);
        PrintStringAt(lengthText, x + infoBox->width - 10, y + 23);
        PrintStringAt(parText, x + infoBox->width - 10, y + 39);
        SetTextAlignment(0);
    }
    // The logo set holds the first eight courses.
    if (CourseNumber >= 1 && CourseNumber < 9 && !IsSpecialCourse(CourseNumber))
        DrawControlFrame(logoSprites, static_cast<unsigned>(CourseNumber - 1), 470, 25);
}

// Called by Leave and again by the destructor. The movie pointer is nulled so that the second call
// does not close the same movie.
void CourseSelectScreen::FreeParts()
{
    FreeScreenSprites(selectorSprites);
    FreeScreenSprites(boxSprites);
    FreeScreenSprites(logoSprites);
    FreeScreenSprites(holeMapSprites);
    CloseMovie(flybyMovie);
    flybyMovie = nullptr;
    DestroyScreenControl(courseSelector, OptionSelectorDestroy);
    DestroyScreenControl(holeSelector, OptionSelectorDestroy);
    DestroyScreenControl(infoBox, FramedBoxDestroy);
}

void CourseSelectScreen::Leave()
{
    FreeParts();
}

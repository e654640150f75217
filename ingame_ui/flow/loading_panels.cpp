/*
 * Builds the loading notices as panels that measure themselves in Open and print the stored texts
 * in Draw, so Open has to come first. ShowPanelWithoutInput takes a panel through opening, two
 * drawn frames and closing without reading input. Course and hole are looked up from the session's
 * globals each time they are needed.
 */
#include "ingame_ui/flow/loading_panels.h"

#include <algorithm>
#include <cstdio>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "platform/display/cursor.h"
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/target_stats.h"
#include "simulation/course/course_list.h"

namespace {

// Null when no course list is loaded, so callers test the result.
const Course* LoadingCourse()
{
    return Courses ? CourseListFind(Courses, CourseNumber) : nullptr;
}

// The short notice: a target-challenge or a special practice course has no hole rows.
bool WithoutHoleRows(const Course* course)
{
    return (TargetStatsHolder && *TargetStatsHolder) || (course && course->kind == COURSE_KIND_PRACTICE);
}

}  // namespace

void LoadingPanel::Open()
{
    PanelInit(this);
    text = InGameText(29, DemoMode ? 35 : 27);
    const PanelMetrics m = CurrentPanelMetrics();
    w = TextWidthIn(0, text) + (2 * m.mx);
    h = LineOf(0);
    PanelFitToScreen(this);
}

void LoadingPanel::Draw()
{
    DrawPanelBox(this);
    PrintIn(0, ALIGN_CENTRE, text, PanelCentreX(this), y + h);
    PanelDrawWidgets(this);
}

void EventLoadingPanel::Open()
{
    PanelInit(this);
    const Course* course = LoadingCourse();
    courseName = "";
    caption = "";
    loadingText = InGameText(29, 27);
    // The order decides the caption: a play-off outranks the tour and championship modes, and
    // those count only in stroke play. Anything else is named by GameType, used directly as the
    // text's entry.
    if (CompetitionState.PlayoffHoles != 0)
        caption = InGameText(29, 2);
    else if (GameType == GameTypeStrokePlay && TourMode)
        caption = InGameText(9, 7);
    else if (GameType == GameTypeStrokePlay && ChampionshipMode)
        caption = InGameText(9, 6);
    else
        caption = InGameText(9, GameType);
    if (course && course->name)
        courseName = course->name;
    const PanelMetrics m = CurrentPanelMetrics();
    // The height follows the rows in Draw: the last hole row sits at l2 + 5 * my, which leaves one
    // my below it. Without hole rows the loading text at l3 is the last line. Moving a row means
    // changing both places.
    h = WithoutHoleRows(course) ? (m.l3 + m.my) : (m.l2 + (6 * m.my));
    w = std::max({TextWidthIn(0, caption), TextWidthIn(3, caption), TextWidthIn(3, courseName),
                  TextWidthIn(3, loadingText)});
    w += 2 * m.mx;
    PanelFitToScreen(this);
}

// Without a course the hole number still appears, but the course name, par and length are left
// out.
void EventLoadingPanel::Draw()
{
    DrawPanelBox(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    const Course* course = LoadingCourse();
    PrintIn(0, ALIGN_CENTRE, caption, cx, y + m.to);
    if (course)
        PrintIn(5, ALIGN_CENTRE, courseName, cx, y + m.l2);
    PrintIn(3, ALIGN_CENTRE, loadingText, cx, y + m.l3);
    if (!WithoutHoleRows(course)) {
        // Labels end half of mx left of the centre and values start half of mx right of it, which
        // keeps the columns mx apart whatever their widths.
        const int xl = cx - (m.mx / 2), xv = cx + (m.mx / 2);
        const int rows[3] = {y + m.l2 + (3 * m.my), y + m.l2 + (4 * m.my), y + m.l2 + (5 * m.my)};
        PrintIn(3, ALIGN_RIGHT, InGameText(14, 8), xl, rows[0]);
        PrintIn(3, ALIGN_RIGHT, InGameText(14, 7), xl, rows[1]);
        PrintIn(3, ALIGN_RIGHT, InGameText(20, 20), xl, rows[2]);
        char value[16];
        // HoleNumber counts from 0, so hole 0 is shown as 1.
        std::snprintf(value, sizeof value, "%d", HoleNumber + 1);
        PrintIn(3, ALIGN_LEFT, value, xv, rows[0]);
        if (const HoleSlot* slot = course ? CourseGetHoleSlot(course, HoleNumber) : nullptr) {
            std::snprintf(value, sizeof value, "%d", slot->par);
            PrintIn(3, ALIGN_LEFT, value, xv, rows[1]);
            std::snprintf(value, sizeof value, "%d", slot->length);
            PrintIn(3, ALIGN_LEFT, value, xv, rows[2]);
        }
    }
    PanelDrawWidgets(this);
}

void ShowPanelWithoutInput(Panel* panel)
{
    if (LibraryEntries.NoFogging_)
        LibraryEntries.NoFogging_();
    ShowMouseCursor(0);
    panel->Open();
    for (int i = 0; i < 2; ++i) {
        ClearScreen();
        Begin2DDrawing();
        panel->Draw();
        End2DDrawing();
        PresentFrame();
    }
    // The qualified name calls the base Close directly, so a derived panel's own Close does not
    // run here. A panel that frees things in its override must also do so in its destructor.
    panel->Panel::Close();
    ShowMouseCursor(1);
}

void ShowLoadingPanel()
{
    // The panel lives on the stack, which suffices because the call returns only after it has been
    // drawn and closed.
    LoadingPanel panel;
    ShowPanelWithoutInput(&panel);
}

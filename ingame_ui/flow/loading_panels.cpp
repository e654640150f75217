#include "ingame_ui/flow/loading_panels.h"

#include <algorithm>
#include <cstdio>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_text.h"
#include "platform/cursor.h"
#include "platform/drawing.h"
#include "platform/library_entries.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/target_stats.h"
#include "simulation/course/course_list.h"

namespace {

const Course* LoadingCourse()
{
    return Courses ? CourseListFind(Courses, CourseNumber) : nullptr;
}

// The short notice: a target-challenge or a special practice course has no hole rows.
bool WithoutHoleRows(const Course* course)
{
    return (TargetStatsHolder && *TargetStatsHolder) || (course && course->kind == COURSE_KIND_PRACTICE);
}

void DrawBox(const Panel* panel)
{
    DrawFramedBox(panel->x, panel->y, panel->w, panel->h, static_cast<uint8_t>(panel->flags & PANEL_STYLE_MASK));
}

}  // namespace

void LoadingPanel::Open()
{
    PanelInit(this);
    text = InGameText(29, DemoMode ? 35 : 27);
    const PanelMetrics m = CurrentPanelMetrics();
    w = FontTextWidth(0, text) + (2 * m.mx);
    h = FontLineHeight(0);
    PanelFitToScreen(this);
}

void LoadingPanel::Draw()
{
    DrawBox(this);
    DrawPanelText(text, 0, PanelCentreX(this), y + h, TEXT_CENTRE);
    PanelDrawWidgets(this);
}

void EventLoadingPanel::Open()
{
    PanelInit(this);
    const Course* course = LoadingCourse();
    courseName = "";
    caption = "";
    loadingText = InGameText(29, 27);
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
    h = WithoutHoleRows(course) ? (m.l3 + m.my) : (m.l2 + (6 * m.my));
    w = std::max({FontTextWidth(0, caption), FontTextWidth(3, caption), FontTextWidth(3, courseName),
                  FontTextWidth(3, loadingText)});
    w += 2 * m.mx;
    PanelFitToScreen(this);
}

void EventLoadingPanel::Draw()
{
    DrawBox(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    const Course* course = LoadingCourse();
    DrawPanelText(caption, 0, cx, y + m.to, TEXT_CENTRE);
    if (course)
        DrawPanelText(courseName, 5, cx, y + m.l2, TEXT_CENTRE);
    DrawPanelText(loadingText, 3, cx, y + m.l3, TEXT_CENTRE);
    if (!WithoutHoleRows(course)) {
        const int xl = cx - (m.mx / 2), xv = cx + (m.mx / 2);
        const int rows[3] = {y + m.l2 + (3 * m.my), y + m.l2 + (4 * m.my), y + m.l2 + (5 * m.my)};
        DrawPanelText(InGameText(14, 8), 3, xl, rows[0], TEXT_RIGHT);
        DrawPanelText(InGameText(14, 7), 3, xl, rows[1], TEXT_RIGHT);
        DrawPanelText(InGameText(20, 20), 3, xl, rows[2], TEXT_RIGHT);
        char value[16];
        std::snprintf(value, sizeof value, "%d", HoleNumber + 1);
        DrawPanelText(value, 3, xv, rows[0], TEXT_LEFT);
        if (const HoleSlot* slot = course ? CourseGetHoleSlot(course, HoleNumber) : nullptr) {
            std::snprintf(value, sizeof value, "%d", slot->par);
            DrawPanelText(value, 3, xv, rows[1], TEXT_LEFT);
            std::snprintf(value, sizeof value, "%d", slot->length);
            DrawPanelText(value, 3, xv, rows[2], TEXT_LEFT);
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
    panel->Panel::Close();
    ShowMouseCursor(1);
}

void ShowLoadingPanel()
{
    LoadingPanel panel;
    ShowPanelWithoutInput(&panel);
}

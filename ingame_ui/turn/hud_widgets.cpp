/*
 * Turns the live game state into the text and pictures of the heads-up display. A Refresh reads
 * the globals, formats into a bounded buffer and hands the result to the widget, so what is shown
 * is the state at the last Refresh. Small helpers stand between the globals and the text tables
 * and supply a fallback for a null pointer or an index out of range. Input takes the other
 * direction: a HandleInput returns 1 when it takes a press, after acting on the turn menu, the
 * camera or the shot settings.
 */
#include "ingame_ui/turn/hud_widgets.h"

#include "ingame_ui/turn/distance_text.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel.h"
#include "ingame_ui/turn/turn_calls.h"
#include "ingame_ui/turn/turn_menu.h"
#include "ingame_ui/kit/ui_keys.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/stroke_rules.h"
#include "session/target_stats.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/physics/launch.h"
#include "simulation/shot/play_shot.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int LIE_GREEN = 4;
constexpr int PANEL_CLUB_SELECT = 3;
constexpr int PANEL_HOLE_INFO = 8;
constexpr int PANEL_AIM = 0;
constexpr int PANEL_WATCH = 13;

// Every HUD text is built in a buffer of this size.
using HudText = char[WIDGET_TEXT_MAX + 1];

// The result is a static buffer that the next call overwrites, so use it before asking for another
// name. Without a golfer it is an empty string.
const char* HudGolferName()
{
    const GolferProfile* golfer = ShotGolfer();
    if (!golfer)
        return "";
    // A name read from a file may lack its terminator.
    static char name[GOLFER_NAME_SIZE];
    for (int i = 0; i < GOLFER_NAME_SIZE; i++)
        name[i] = golfer->name[i];
    // Overwrites the last byte whatever it holds, so at most GOLFER_NAME_SIZE - 1 characters are
    // shown.
    name[GOLFER_NAME_SIZE - 1] = '\0';
    return name;
}

// With no course loaded the kind counts as normal, so callers need no null check of their own.
int CurrentCourseKind()
{
    return CurrentCourse ? static_cast<int>(CurrentCourse->kind) : static_cast<int>(COURSE_KIND_NORMAL);
}

bool InPlayoff()
{
    return CompetitionState.PlayoffHoles > 0;
}

int HolePar()
{
    return CurrentHoleSlot ? CurrentHoleSlot->par : 0;
}

int HoleLength()
{
    return CurrentHoleSlot ? CurrentHoleSlot->length : 0;
}

// Looked up from the ball's present position on each call, so the same helper serves the lie
// before a shot and the one after it.
int BallLie()
{
    return LieAt(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z));
}

bool BallOnGreen()
{
    return BallLie() == LIE_GREEN;
}

// The hole's number as the badge and the hole number show it.
int ShownHoleNumber()
{
    // HoleNumber counts from 0, so hole 0 is shown as 1. A practice course shows its repeat count
    // instead, with nothing added.
    return CurrentCourseKind() == COURSE_KIND_PRACTICE ? GameOptions.practiceRepeats : HoleNumber + 1;
}

// "name" or "name (sitting)" / "name (plugged)" in the bunkers; no name outside the lies.
void FormatLie(char* buffer, size_t size, int lie, int lieState)
{
    if (lie < -1 || lie > 15) {
        buffer[0] = '\0';
        return;
    }
    // Lies start at -1 and the texts at 0: lie -1 reads text 0 and lie 15 reads text 16.
    const char* name = InGameText(10, lie + 1);
    if (lie >= 6 && lie <= 9)
        std::snprintf(buffer, size, "%s (%s)", name, InGameText(8, lieState == BALL_LIE_SAND ? 8 : 9));
    else
        std::snprintf(buffer, size, "%s", name);
}

// Hover is cleared before the tests, so it goes out as soon as the pointer leaves or there is no
// input. The result is 1 only for a left press inside the widget; hovering alone returns 0.
int ButtonInput(Widget* widget, const InputState* input)
{
    widget->flags &= static_cast<uint8_t>(~WIDGET_HOVERED);
    if (!input || !WidgetContainsPoint(widget, input->mouseX, input->mouseY))
        return 0;
    widget->flags |= WIDGET_HOVERED;
    return KeyWentDown(input, HOST_KEY_MOUSE_LEFT) ? 1 : 0;
}

// "up" for the side ahead, "down" for the side behind, level for none.
void FormatMatchDifference(char* buffer, size_t size, const char* name, int difference, bool sideA)
{
    if (difference == 0) {
        std::snprintf(buffer, size, "%s %s", name, InGameText(20, 11));
        return;
    }
    // The difference is side A's score less side B's, so side B reads the sign the other way
    // round. With -2, side B gets the name, 2 and the "up" text, while side A gets 2 and "down".
    const bool up = (sideA && difference > 0) || (!sideA && difference < 0);
    std::snprintf(buffer, size, "%s %d %s", name, std::abs(difference), InGameText(23, up ? 2 : 3));
}

// An index outside the field scores 0.
int FieldScore(int index)
{
    return (index >= 0 && index < FIELD_CAPACITY) ? CompetitionState.Field[index].score : 0;
}

}  // namespace

bool OnTargetCourse()
{
    return TargetStatsHolder && *TargetStatsHolder;
}

void HudTextWidget::SetFormatted(const char* format, ...)
{
    HudText text;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    TextWidgetSetText(this, text);
}

void HudTextWidget::SetFromLanguageFormat(const char* format, int value)
{
    HudText text;
    // The language texts used as formats are checked for their one %d when bound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    std::snprintf(text, sizeof text, format, value);
#pragma GCC diagnostic pop
    TextWidgetSetText(this, text);
}

// The panel mode decides first; the spin state matters only for modes the switch does not name. A
// spin state other than 1 or 2 gives the plain aim frame, which ModeButton::HandleInput relies on.
int ModeButtonFrame(int panelMode, int spinState)
{
    switch (panelMode) {
    case PanelModeMenu:
        return FRAME_MODE_MENU;
    case PanelModeCamera:
        return FRAME_MODE_CAMERA;
    case PanelModeTakeShot:
        return FRAME_MODE_TAKE_SHOT;
    case PanelModePractice:
        return FRAME_MODE_PRACTICE;
    case PanelModeWatch:
        return FRAME_MODE_WATCH;
    default:
        break;
    }
    if (spinState == 1)
        return FRAME_MODE_AIM_SPIN_1;
    if (spinState == 2)
        return FRAME_MODE_AIM_SPIN_2;
    return FRAME_MODE_AIM;
}

// The game type picks the layout, and an unknown type falls back to the bare name. A missing
// player counts as score 0 and no money, so some text is written whenever the buffer has room.
void FormatMatchStatus(char* buffer, unsigned size)
{
    if (!buffer || size == 0)
        return;
    const char* name = HudGolferName();
    const PlayerRecord* player = ShotPlayer();
    const int score = player ? player->score : 0;
    switch (GameType) {
    case GameTypeStrokePlay: {
        char suffix[64] = "";
        const GolferProfile* golfer = ShotGolfer();
        if (CompetitionState.StrokeScoring == 1 && !TourMode) {
            // The net score goes in brackets before the plain one: score 3 with handicap 5 gives a
            // net of -2, so the name is followed by " (-2) +3". Zero has its own text in both
            // places, since %+d would print "+0".
            const int net = score - (golfer ? golfer->handicap : 0);
            if (net == 0)
                std::snprintf(suffix, sizeof suffix, " (%s)", InGameText(23, 0));
            else
                std::snprintf(suffix, sizeof suffix, " (%+d)", net);
        }
        if (score == 0)
            std::snprintf(buffer, size, "%s%s %s", name, suffix, InGameText(23, 0));
        else
            std::snprintf(buffer, size, "%s%s %+d", name, suffix, score);
        break;
    }
    case GameTypeMatchPlay: {
        int difference = 0;
        if (TourMode) {
            // The cursor comes from a saved game: outside the field reads as level.
            const int first = CompetitionState.PlayingPair * 2;
            // Pair n plays at field entries 2n and 2n + 1, so pair 3 compares entries 6 and 7.
            // Both must lie inside the field, or the difference stays 0.
            if (first >= 0 && first + 1 < FIELD_CAPACITY)
                difference = FieldScore(first) - FieldScore(first + 1);
        } else {
            difference = Players[0].score - Players[1].score;
        }
        FormatMatchDifference(buffer, size, name, difference, CurrentPlayer == 0);
        break;
    }
    case GameTypeSkins:
        std::snprintf(buffer, size, "%s $%ld", name, static_cast<long>(player ? player->skinsMoney : 0));
        break;
    case GameTypeFourball:
    case GameTypeFoursomes:
        // Players 0 and 1 form side A, and each side's score is read from its first player, 0 or
        // 2. CurrentPlayer then tells from which side the difference is worded.
        FormatMatchDifference(buffer, size, name, Players[0].score - Players[2].score,
                              CurrentPlayer == 0 || CurrentPlayer == 1);
        break;
    default:
        std::snprintf(buffer, size, "%s", name);
        break;
    }
}

void HoleSummaryWidget::Refresh()
{
    // The practice test comes first, so a practice course shows only its par even if a play-off
    // count is set.
    if (CurrentCourseKind() == COURSE_KIND_PRACTICE)
        SetFormatted("%s %d", InGameText(14, 7), HolePar());
    else if (InPlayoff())
        SetFormatted("%s %d %d %s %s %d", InGameText(29, 17), CompetitionState.PlayoffHoles, HoleLength(),
                     InGameText(19, 0), InGameText(14, 7), HolePar());
    else
        SetFormatted("%d %s %s %d", HoleLength(), InGameText(19, 0), InGameText(14, 7), HolePar());
}

int HoleSummaryWidget::HandleInput(const InputState* input)
{
    if (!ButtonInput(this, input))
        return 0;
    // The result is not looked at: the press counts as taken whether or not the panel opens.
    TurnMenuOpenPanel(CurrentTurnMenu, PANEL_HOLE_INFO);
    return 1;
}

void MatchStatusWidget::Refresh()
{
    HudText text;
    FormatMatchStatus(text, sizeof text);
    TextWidgetSetText(this, text);
}

void HoleNumberWidget::Refresh()
{
    // In a play-off the number is the play-off count. The badge does not make this switch and
    // keeps showing ShownHoleNumber.
    const int number = InPlayoff() ? CompetitionState.PlayoffHoles : ShownHoleNumber();
    SetFormatted("%s %d", InGameText(14, 8), number);
}

void CaptionWidget::Refresh()
{
    SetFormatted("%s", InGameText(14, 10));
}

void ParWidget::Refresh()
{
    SetFormatted("%s %d", InGameText(14, 7), HolePar());
}

void HoleLengthWidget::Refresh()
{
    SetFormatted("%s %d %s", InGameText(14, 9), HoleLength(), InGameText(19, 0));
}

void ClubWidget::Refresh()
{
    // The bag is read as the club set-up reads it: a bad slot or id is no club.
    const uint8_t club = CurrentPlayerClub();
    const char* clubName = club < CLUB_COUNT ? InGameText(40, club) : "";
    const int32_t type = TheShotSettings.shotType;
    // The shot type is range-checked like the club, and either name can be empty without affecting
    // the other.
    const char* typeName = (type >= 0 && type < SHOT_TYPE_COUNT) ? InGameText(33, type) : "";
    SetFormatted("%s %s", clubName, typeName);
}

int ClubWidget::HandleInput(const InputState* input)
{
    flags &= static_cast<uint8_t>(~WIDGET_HOVERED);
    if (!input || !WidgetContainsPoint(this, input->mouseX, input->mouseY))
        return 0;
    // The hover mark depends on the lie here, which is why ButtonInput is not used: on the green
    // the widget stays unlit, yet a press on it still returns 1.
    const bool onGreen = BallOnGreen();
    if (!onGreen)
        flags |= WIDGET_HOVERED;
    if (!KeyWentDown(input, HOST_KEY_MOUSE_LEFT))
        return 0;
    if (!onGreen)
        TurnMenuOpenPanel(CurrentTurnMenu, PANEL_CLUB_SELECT);
    return 1;
}

void LieWidget::Refresh()
{
    HudText text;
    FormatLie(text, sizeof text, BallLie(), TheShotSettings.ballLieState);
    TextWidgetSetText(this, text);
}

void DistanceToPinWidget::Refresh()
{
    const PlayerRecord* player = ShotPlayer();
    char distance[64];
    // A missing player reads as distance 0, which FormatDistance shows in inches. The text carries
    // the shown distance, not the true one, so short putts read as less than they are.
    FormatDistance(player ? player->distance : 0, distance, sizeof distance);
    SetFormatted("%s %s", InGameText(14, 9), distance);
}

void TargetZoneWidget::Refresh()
{
    int zone = TargetZoneHit(TheBallPosition.x, TheBallPosition.z);
    // Zones 0 to 2 select texts 6 to 8. A result outside that range is shown as zone 0, which
    // keeps the index within those three texts.
    if (zone < 0 || zone > 2)
        zone = 0;
    SetFormatted("%s %s", InGameText(36, 9), InGameText(36, 6 + zone));
}

void MulligansWidget::Refresh()
{
    const PlayerRecord* player = ShotPlayer();
    const int left = player ? player->mulligansAllowed - player->mulligansUsed : 0;
    SetFormatted("%s %d", InGameText(11, 0), left);
}

void LandingLieWidget::Refresh()
{
    HudText text;
    // The lie name is found as in LieWidget, but the bunker suffix follows AfterShotLieState and
    // not the state in the shot settings.
    FormatLie(text, sizeof text, BallLie(), AfterShotLieState);
    TextWidgetSetText(this, text);
}

void LastShotWidget::Refresh()
{
    const PlayerRecord* player = ShotPlayer();
    char distance[64];
    FormatDistance(player ? player->lastShotLength : 0, distance, sizeof distance);
    SetFormatted("%s %s", InGameText(29, 16), distance);
}

void StrokeWidget::Refresh()
{
    const PlayerRecord* player = ShotPlayer();
    const int strokes = player ? player->strokes : 0;
    // A target course counts down the shots left, while the other courses name the stroke about to
    // be played: after 2 strokes the text says 3.
    if (OnTargetCourse())
        SetFromLanguageFormat(InGameText(36, 13), GameOptions.targetShots - strokes);
    else
        SetFormatted("%s %d", InGameText(14, 27), strokes + 1);
}

void MoneyWidget::Refresh()
{
    SetFormatted("$%ld", static_cast<long>(SkinsPot));
}

void ResultCaptionWidget::Refresh()
{
    SetFormatted("%s", InGameText(14, 19));
}

void HeightToPinWidget::Refresh()
{
    // Ground at the pin less ground at the ball, so the value is positive when the pin lies
    // higher.
    const int32_t rise = GroundHeightIfLoaded(PinPosition.x, PinPosition.z) -
                         GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    char distance[64];
    // The rise is multiplied by 5 before it is read as 1/256 yards, and is then shortened like any
    // distance. A rise of 40 becomes 200, is halved to 100 and shows as 14 inches; a rise of -40
    // shows as -14.
    FormatDistance(5 * rise, distance, sizeof distance);
    SetFormatted("%s %s", InGameText(14, 26), distance);
}

void HoleBadgeWidget::Refresh()
{
    SetFormatted("%d", ShownHoleNumber());
    flags &= static_cast<uint8_t>(~WIDGET_BOX);
}

void ModeButton::Refresh()
{
    const int frame = ModeButtonFrame(TurnMenuPanelMode(CurrentTurnMenu), TheShotSettings.spinState);
    PictureWidgetSetSprite(this, InGameSprite(frame), nullptr);
}

int ModeButton::HandleInput(const InputState* input)
{
    if (!ButtonInput(this, input))
        return 0;
    const int mode = TurnMenuPanelMode(CurrentTurnMenu);
    // Spin state 0 is passed on purpose, so that the test asks only about the panel mode. With the
    // real spin state an aim panel could give one of the spin frames, and the press would not
    // clear the spin.
    if (ModeButtonFrame(mode, 0) == FRAME_MODE_AIM) {
        TheShotSettings.spinAmount = 0;
        TheShotSettings.spinState = 0;
        // Runs after both spin fields are cleared, so the prediction starts from the new settings.
        TheTurnCalls.runShotPrediction();
    } else if (!TurnMenuOpenPanel(CurrentTurnMenu, PANEL_AIM)) {
        // Tried only when the aim panel was refused.
        TurnMenuOpenPanel(CurrentTurnMenu, PANEL_WATCH);
    }
    return 1;
}

void CameraButton::Refresh()
{
    PictureWidgetSetSprite(this, InGameSprite(FRAME_CAMERA_BUTTON), nullptr);
}

int CameraButton::HandleInput(const InputState* input)
{
    if (!ButtonInput(this, input))
        return 0;
    // From a mode other than the end of the arc the first press goes there, and the next goes
    // behind the golfer, not back to the mode before.
    SetCameraMode(CurrentCameraMode == CAMERA_END_OF_ARC ? CAMERA_BEHIND_GOLFER : CAMERA_END_OF_ARC);
    return 1;
}

void HudPicture::Refresh()
{
    PictureWidgetSetSprite(this, InGameSprite(FRAME_HUD_BADGE), InGameSprite(FRAME_HUD_BADGE_OVERLAY));
}

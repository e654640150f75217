/*
 * Shows one player's hole-by-hole score card and lets the arrow keys or clicks on two arrow
 * sprites step through the players. Open sizes the panel and works out the arrow rectangles, which
 * Update uses for hit tests and Draw for the sprites and the room for the name. Activate sets
 * shownPlayer to the current player, Update moves it, and Draw reads the scores afresh from the
 * session tables each time.
 */
#include "ingame_ui/boards/card_panel.h"

#include <cstdio>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/fonts.h"
#include "platform/text/name_fitting.h"
#include "platform/display/sprite_sets.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/course_list.h"

namespace {

constexpr int FRAME_CARD_LEFT = 98;
constexpr int FRAME_CARD_RIGHT = 99;
constexpr int HOLES_PER_NINE = 9;
constexpr int TEXT_SIZE = 256;

int Players_()
{
    return PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
}

bool Inside(const PanelRect& r, int px, int py)
{
    // Both edges count as inside, so a rectangle 10 wide takes 11 pixel columns.
    return px >= r.x && px <= r.x + r.w && py >= r.y && py <= r.y + r.h;
}

bool LeftPressIn(const InputState* input, const PanelRect& r)
{
    return KeyWentDown(input, HOST_KEY_MOUSE_LEFT) && Inside(r, input->mouseX, input->mouseY);
}

const GolferProfile* GolferOf(int player)
{
    if (player < 0 || player >= Players_())
        return nullptr;
    const int golfer = Players[player].golfer;
    return golfer < ROSTER_SIZE ? &GolferRoster[golfer] : nullptr;
}

void PrintNumber(int value, int x, int y)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    PrintStringAt(text, x, y);
}

}  // namespace

// Writes the score with its sign, or the even-par word for 0, and the net score in brackets when
// asked: -3 with net -5 gives "-3 (-5)". Output longer than size is cut off and still terminated.
void FormatCardScore(char* out, int size, int score, bool withNet, int net)
{
    char gross[32];
    if (score == 0)
        std::snprintf(gross, sizeof gross, "%s", InGameText(23, 0));
    else
        std::snprintf(gross, sizeof gross, "%+d", score);
    if (!withNet) {
        std::snprintf(out, static_cast<size_t>(size), "%s", gross);
        return;
    }
    if (net == 0)
        std::snprintf(out, static_cast<size_t>(size), "%s (%s)", gross, InGameText(23, 0));
    else
        std::snprintf(out, static_cast<size_t>(size), "%s (%+d)", gross, net);
}

void CardPanel::Open()
{
    PanelInit(this);
    leftSprite = InGameSprite(FRAME_CARD_LEFT);
    rightSprite = InGameSprite(FRAME_CARD_RIGHT);
    h = UiLayout[LineTwoOffset] + (9 * UiLayout[TextMarginY]);
    w = 22 * UiLayout[TextMarginX];
    mode = PanelModeMenu;
    // Replaces the style bits alone; the other flags already set are kept.
    flags = static_cast<uint16_t>((flags & ~PANEL_STYLE_MASK) | BOX_FRAME | BOX_CENTRE | PanelFlagMenuHotKeys |
                                  PanelFlagSlideMenu);
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
    // GetLineHeight is not told a font, so the one to measure has to be selected first.
    SelectGameFont(-1, 0, 0);
    const int line = GetLineHeight();
    // A missing sprite gives an arrow of zero size.
    const int lw = leftSprite ? leftSprite->width : 0, lh = leftSprite ? leftSprite->height : 0;
    const int rw = rightSprite ? rightSprite->width : 0, rh = rightSprite ? rightSprite->height : 0;
    // Centres each arrow half a text line above the line-two offset: with a line of 20 and an
    // arrow 10 high, its top is 15 above. This uses x, y and w, so it must follow
    // PanelFitToScreen.
    leftArrow = {x + UiLayout[TextMarginX], y + UiLayout[LineTwoOffset] - (line / 2) - (lh / 2), lw, lh};
    rightArrow = {x + (w / 2), y + UiLayout[LineTwoOffset] - (line / 2) - (rh / 2), rw, rh};
}

void CardPanel::Activate()
{
    Panel::Activate();
    shownPlayer = CurrentPlayer;
}

int CardPanel::Update(const InputState* input)
{
    const int count = Players_();
    if (count > 0) {
        // A current player from outside the session starts the card at the first one.
        if (shownPlayer < 0 || shownPlayer >= count)
            shownPlayer = 0;
        // Stepping wraps at both ends: with four players, left from 0 goes to 3 and right from 3
        // goes to 0. A single player stays at 0.
        if (KeyWentDown(input, HOST_KEY_LEFT) || LeftPressIn(input, leftArrow))
            shownPlayer = shownPlayer == 0 ? count - 1 : shownPlayer - 1;
        if (KeyWentDown(input, HOST_KEY_RIGHT) || LeftPressIn(input, rightArrow))
            shownPlayer = shownPlayer + 1 >= count ? 0 : shownPlayer + 1;
    }
    return PanelUpdateDefault(this, input);
}

void CardPanel::Draw()
{
    const int mx = UiLayout[TextMarginX];
    const int my = UiLayout[TextMarginY];
    const int line2 = UiLayout[LineTwoOffset];
    DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
    SelectGameFont(-1, 0, 0);
    SetTextAlignment(1);
    PrintStringAt(InGameText(14, 23), x + (w / 2), y + UiLayout[TitleOffset]);
    SetTextAlignment(0);
    if (CompetitionState.PlayoffHoles)
        PrintStringAt(InGameText(29, 17), x + mx, y + UiLayout[TitleOffset]);

    const int count = Players_();
    // Checked again here because Activate copies CurrentPlayer without a range check and Draw may
    // come before the next Update.
    const bool shown = count > 0 && shownPlayer >= 0 && shownPlayer < count;
    SelectGameFont(-1, 0, 0);
    const int nameX = leftArrow.x + leftArrow.w;
    const int nameWidth = rightArrow.x - nameX;
    if (leftSprite && leftSprite->width) {
        DrawSpriteStretchedKeyed(leftSprite, leftArrow.x, leftArrow.y, leftArrow.w, leftArrow.h);
        if (rightSprite)
            DrawSpriteStretchedKeyed(rightSprite, rightArrow.x, rightArrow.y, rightArrow.w, rightArrow.h);
    }
    const GolferProfile* golfer = shown ? GolferOf(shownPlayer) : nullptr;
    if (golfer && nameWidth > 0) {
        // One byte more than the profile's field and zeroed, so a name that fills the whole field
        // is still terminated.
        char name[GOLFER_NAME_SIZE + 1] = {};
        for (int i = 0; i < GOLFER_NAME_SIZE && golfer->name[i]; ++i)
            name[i] = golfer->name[i];
        PrintStringAt(AbbreviateName(name, static_cast<uint16_t>(nameWidth)), nameX, y + line2);
    }

    SelectGameFont(-4, 0, 0);
    SetTextAlignment(2);
    const char* heading = InGameText(29, 7);
    PrintStringAt(heading, x + w - mx, y + line2);
    const int hw = GetTextWidth(heading);
    if (shown) {
        const PlayerRecord& player = Players[shownPlayer];
        // The net score appears outside the tour and with StrokeScoring at 1. It is the score less
        // the handicap: +5 with a handicap of 8 prints as "+5 (-3)".
        const bool withNet = !TourMode && CompetitionState.StrokeScoring == 1;
        const int handicap = golfer ? golfer->handicap : 0;
        char score[TEXT_SIZE];
        FormatCardScore(score, sizeof score, player.score, withNet, player.score - handicap);
        SetTextAlignment(1);
        // The heading ends at the right margin, so half its width to the left of that is its
        // middle, and the score is centred under it.
        PrintStringAt(score, x + w - mx - (hw / 2), y + line2 + my);
    }

    SetTextAlignment(0);
    const int front = y + line2 + my;
    const int back = y + line2 + (5 * my);
    PrintStringAt(InGameText(20, 7), x + mx, front);
    PrintStringAt(InGameText(20, 8), x + mx, back);
    SetTextAlignment(1);
    for (int nine = 0; nine < 2; ++nine) {
        const int base = nine == 0 ? front : back;
        for (int i = 0; i < HOLES_PER_NINE; ++i) {
            const int hole = (nine * HOLES_PER_NINE) + i;
            // Columns stand two margins apart, from 2 * mx to 18 * mx, inside a panel that Open
            // asks to be 22 margins wide.
            const int cx = x + (2 * mx * (i + 1));
            // Selected anew for each hole, since the strokes of the hole before may have left
            // another font set.
            SelectGameFont(-4, 0, 0);
            PrintNumber(hole + 1, cx, base + my);
            // A course with fewer holes has no slot, hence no par and no strokes, here.
            const HoleSlot* slot = CourseListGetHoleSlot(Courses, CourseNumber, static_cast<uint32_t>(hole));
            if (!slot)
                continue;
            PrintNumber(slot->par, cx, base + (2 * my));
            const int strokes = golfer ? golfer->holeScores[hole] : 0;
            if (strokes > 0) {
                // Strokes below, above and at par get fonts 5, 4 and 3, passed on as -6, -5 and
                // -4; at par that is the font of the other figures. Zero strokes leave the place
                // blank.
                const int font = strokes < slot->par ? 5 : (strokes > slot->par ? 4 : 3);
                SelectGameFont(static_cast<int8_t>(-font - 1), 0, 0);
                PrintNumber(strokes, cx, base + (3 * my));
            }
        }
    }
    PanelDrawWidgets(this);
}

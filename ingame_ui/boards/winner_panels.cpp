/*
 * Stages the ceremony for an event's winner. Open settles the winner first, because the box sizes,
 * the golfer model and the speech all depend on it, then lays out the two boxes and starts scene,
 * speech and crowd sounds. Update keeps the sound, the golfer's action and the table going from
 * frame to frame. The scene flag links the steps: it is set when a hole is loaded, and without it
 * Update and Close leave golfer and table alone. The two subclasses differ just in the event name
 * they hand to DrawWith.
 */
#include "ingame_ui/boards/winner_panels.h"

#include "ingame_ui/boards/board_data.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "media/commentary/commentary.h"
#include "media/sound/sound_manager.h"
#include "platform/display/display.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "simulation/course/hole_map.h"
#include "simulation/course/terrain_query.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/shot/flight_watch.h"
#include "simulation/view/camera.h"

namespace {

constexpr int CELEBRATE = 7;
constexpr int CROWD_VOLUME = 191;
// By this measure a yard is 44 units.
constexpr int CROWD_DISTANCE = 1760;  // 40 yards
constexpr int WINNER_CATEGORY = 33;
constexpr int TROPHY_LIBRARY = -3;

struct SpeechRow {
    int phrase;
    int order;  // 1 name first, 2 phrase first, 0 the phrase alone
};

// Championship mode is tested before tour mode and so wins if both are set. With neither, as in
// the demo, the phrase is spoken without a name.
SpeechRow SpeechFor()
{
    if (ChampionshipMode)
        return CompetitionState.ChampionshipStage == 0 ? SpeechRow{9, 1} : SpeechRow{12, 2};
    if (TourMode) {
        // Indexed by EventTableIndex, so the rows must keep its order: index 2 speaks phrase 7,
        // then the name. If EVENT_TABLE_SIZE grew without a new row here, the added entry would be
        // zero and give the phrase alone.
        static const SpeechRow TOUR[EVENT_TABLE_SIZE] = {{5, 2}, {3, 1}, {7, 2}, {6, 1}, {15, 1}};
        return TOUR[EventTableIndex()];
    }
    return {0, 0};
}

const char* ChampionshipName()
{
    return InGameText(18, CompetitionState.ChampionshipStage);
}

const char* TourEventName()
{
    return InGameText(6, EventTableIndex());
}

// The name the strip is drawn with: the championship's for its winner, else the tour
// event's (the demo's too).
const char* StripName()
{
    return ChampionshipMode ? ChampionshipName() : TourEventName();
}

}  // namespace

int EventWinner()
{
    const int golfer = CompetitionState.Leaderboard[0].golfer;
    if (BoardGolferValid(golfer))
        return golfer;
    return BoardGolferValid(Players[0].golfer) ? Players[0].golfer : -1;
}

// Reads panel->winner, so the winner must be set before the call. The phrase category is set anew
// before each part: names use 18 when they open the sentence and 19 when they close it, while the
// phrases have their own.
void WinnerSpeech(WinnerPanel* panel)
{
    const SpeechRow row = SpeechFor();
    SetCommentator(-1);
    if (row.order == 1) {
        SetPhraseCategory(18);
        SayPlayerName(panel->winner);
        SetPhraseCategory(WINNER_CATEGORY);
        SayPhrase(row.phrase);
    } else if (row.order == 2) {
        SetPhraseCategory(WINNER_CATEGORY);
        SayPhrase(row.phrase);
        SetPhraseCategory(19);
        SayPlayerName(panel->winner);
    } else {
        SetPhraseCategory(WINNER_CATEGORY);
        SayPhrase(0);
    }
}

void WinnerPanel::Open()
{
    PanelInit(this);
    // Without a display the screen counts as 0 by 0.
    const int screenW = TheDisplay ? TheDisplay->width : 0;
    const int screenH = TheDisplay ? TheDisplay->height : 0;
    x = 0;
    y = 0;
    // The panel covers the whole screen just while the button is added; the strip's own size
    // replaces w and h below.
    w = screenW;
    h = screenH;
    // The button sits at the bottom of the screen and stays there.
    PanelAddNormalButton(this);
    winner = EventWinner();
    const int TO = UiLayout[TitleOffset];
    const int MX = UiLayout[TextMarginX];
    // With TO 30 and a line of 20 the strip is 40 high and its text is printed at 30, leaving 10
    // beneath it.
    h = (2 * TO) - LineOf(0);
    w = TextWidthIn(0, StripName()) + (2 * MX);
    // Two lines: the caption at TO and the name one LineOf(0) lower. With TO 30, LineOf(0) 20 and
    // LineOf(3) 16 the box is 64 high and the name sits at 50.
    lowerBoxH = (2 * TO) - LineOf(3) + LineOf(0);
    const int captionW = TextWidthIn(3, InGameText(29, 1));
    const int nameW = TextWidthIn(0, BoardGolferName(winner));
    lowerBoxW = (captionW > nameW ? captionW : nameW) + (2 * MX);
    lowerBoxX = (screenW - lowerBoxW) / 2;
    lowerBoxY = screenH - lowerBoxH - (UiLayout[MarginY] / 2);
    lowerBoxStyle = 2;
    mode = PanelModeMenu;
    // Sets the bits of 0x902, keeps the top four bits and clears the rest: 0x1045 becomes 0x1902.
    flags = static_cast<uint16_t>((flags | 0x902) & 0xF902);
    PanelFitToScreen(this);
    // Set after the fit, which may move the panel, so that the strip lies half a margin from the
    // top as the lower box does from the bottom.
    y = UiLayout[MarginY] / 2;

    const int px = PinPosition.x;
    const int pz = PinPosition.z;
    // The trophy scene at the pin of the hole still loaded; without a hole there is no pin.
    scene = CurrentHoleMap != nullptr;
    if (scene)
        ShowScene(px, pz);
    WinnerSpeech(this);
    PlayEffect3D(25, CROWD_VOLUME, px + CROWD_DISTANCE, 0, pz + CROWD_DISTANCE);
    PlayEffect3D(26, CROWD_VOLUME, px - CROWD_DISTANCE, 0, pz);
    PlayEffect3D(27, CROWD_VOLUME, px, 0, pz);
    PlayEffect3D(28, CROWD_VOLUME, px, 0, pz - CROWD_DISTANCE);
    ShotHoled = 1;
    BallVisible = 0;
    if (scene)
        StartGolferAction(CELEBRATE);
}

// The camera is set and the old golfers are removed before the winner is checked, so with no valid
// winner the pin is shown without a golfer.
void WinnerPanel::ShowScene(int px, int pz)
{
    SetupShotCamera(static_cast<int16_t>(px), static_cast<int16_t>(pz), 1024, 2);
    DestroyGolfers();
    if (!BoardGolferValid(winner))
        return;
    // Players stays as the game left it: the model is made from a copy.
    PlayerRecord shown = Players[0];
    // The cast follows the validity check above, so -1 never reaches it.
    shown.golfer = static_cast<uint8_t>(winner);
    (void)CreateGolfers(&shown, GolferRoster, 1);
    // One golfer was created, so its index is 0; it has to exist and be current before it is
    // placed and set in motion.
    SetCurrentGolfer(0);
    SetCurrentGolferPosition(static_cast<int16_t>(px), static_cast<int16_t>(GroundHeightIfLoaded(px, pz)),
                             static_cast<int16_t>(pz), 0);
    StartGolferAction(CELEBRATE);
    ShowTrophyTable();
}

void WinnerPanel::Close()
{
    if (scene)
        HideTrophyTable();
    // Cleared so that a second Close does not hide the table again.
    scene = false;
    Panel::Close();
}

int WinnerPanel::Update(const InputState* input)
{
    // The trophy sound follows the winner speech and starts again each time it ends.
    if (GetCommentaryState() == 1) {
        SetCommentator(TROPHY_LIBRARY);
        SetPhraseCategory(0);
        SayPhrase(0);
    }
    if (scene) {
        (void)UpdateGolferAction(input);
        ShowTrophyTable();
    }
    return PanelUpdateDefault(this, input);
}

// Open measured the strip for the name StripName picks by mode, while the name drawn here depends
// on the subclass. The two agree when the amateur panel is used in championship mode and the other
// panel outside it.
void WinnerPanel::DrawWith(const char* eventName)
{
    // Each box is drawn just before its own texts (the two do not meet).
    DrawFramedBox(x, y, w, h, 2);
    const int TO = UiLayout[TitleOffset];
    PrintIn(0, ALIGN_CENTRE, eventName, PanelCentreX(this), y + TO);
    DrawFramedBox(lowerBoxX, lowerBoxY, lowerBoxW, lowerBoxH, static_cast<uint8_t>(lowerBoxStyle));
    const int lowerCx = lowerBoxX + (lowerBoxW / 2);
    PrintIn(3, ALIGN_CENTRE, InGameText(29, 1), lowerCx, lowerBoxY + TO);
    PrintIn(0, ALIGN_CENTRE, BoardGolferName(winner), lowerCx, lowerBoxY + TO + LineOf(0));
    PanelDrawWidgets(this);
}

void ProWinnerPanel::Draw()
{
    DrawWith(TourEventName());
}

void AmateurWinnerPanel::Draw()
{
    DrawWith(ChampionshipName());
}

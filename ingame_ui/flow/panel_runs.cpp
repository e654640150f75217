/*
 * Runs the panels of the game flow and keeps a record of them. Most functions make the competition
 * changes their panel shows, build the panel on the stack and pass it to Ran, which logs the run,
 * tells the observer and then runs the panel with the answer set by SetPanelRunAnswer. The loading
 * and optimising panels are shown by other means and logged afterwards through Ran with a null
 * panel. The optimise prompt and the replay menu go straight to RunPanel, so they leave no log
 * entry and get no answer.
 */
#include "ingame_ui/flow/panel_runs.h"

#include <cstddef>
#include <vector>

#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/boards/boards.h"
#include "ingame_ui/boards/event_panels.h"
#include "ingame_ui/boards/result_panels.h"
#include "ingame_ui/boards/tour_panels.h"
#include "ingame_ui/boards/winner_panels.h"
#include "ingame_ui/kit/panel.h"
#include "frontend/shell/ball_snapshot.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/flow/loading_panels.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/turn_calls.h"
#include "media/commentary/commentary.h"
#include "platform/display/drawing.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "simulation/course/hole_map.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "media/commentary/event_commentary.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"
#include "simulation/shot/play_shot.h"

namespace {

std::vector<PanelRun> g_log;
PanelRunObserver g_observer = nullptr;
int g_answer = 0;

// The run is logged and told to the observer, then the panel runs.
void Ran(Panel* panel, const char* name, int arg = 0)
{
    // The observer gets this local copy, not the vector's element, so it may read or reset the log
    // without losing the run it was handed. The entry is already in the log when it is called.
    const PanelRun run = {name, arg};
    g_log.push_back(run);
    if (g_observer)
        g_observer(run);
    if (panel)
        RunPanelAnswered(panel, g_answer);
}

}  // namespace

void SetPanelRunAnswer(int frames)
{
    // A negative count is taken as 0, which leaves closing the panel to the player.
    g_answer = frames < 0 ? 0 : frames;
}

void RunScoreCardPanel()
{
    ScoreCardPanel panel;
    Ran(&panel, "ScoreCardPanel");
}

void RunMatchResultPanel(int side)
{
    MatchResultPanel panel;
    MatchResultPanelInit(&panel, side);
    Ran(&panel, "MatchResultPanel", side);
}

void RunLeaderboard(int flag)
{
    PlayLeaderboardCommentary();
    LeaderboardPanel panel;
    // The flag goes to the log only; the panel is not handed it.
    Ran(&panel, "LeaderboardPanel", flag);
}

void RunMatchBoard(int flag)
{
    // The matches are settled before the board is built, so the board opens on decided results.
    // The wait at the end holds the caller until the commentary started here is idle.
    SettleMatches();
    PlayLeaderboardCommentary();
    MatchBoardPanel panel;
    Ran(&panel, "MatchBoardPanel", flag);
    WaitForIdleCommentary();
}

void RunPairingsPanel()
{
    PairingsPanel panel;
    Ran(&panel, "PairingsPanel");
}

void RunEventResultPanel()
{
    // The standings come before the prizes, and both before the panel, which then opens on the
    // finished result.
    BuildMatchPlayStandings();
    PayEventPrizes();
    EventResultPanel panel;
    Ran(&panel, "EventResultPanel");
}

void RunMissedCutPanel()
{
    MissedCutPanel panel;
    Ran(&panel, "MissedCutPanel");
}

void RunRankingsPanel()
{
    RankingsPanel panel;
    Ran(&panel, "RankingsPanel");
}

void RunTourCompletedPanel()
{
    ExchangeSeasonGolfers();
    TourCompletedPanel panel;
    Ran(&panel, "TourCompletedPanel");
}

void RunCompetitionOverPanel()
{
    CompetitionOverPanel panel;
    Ran(&panel, "CompetitionOverPanel");
}

void RunDayCompletedPanel()
{
    DayCompletedPanel panel;
    Ran(&panel, "DayCompletedPanel");
}

void RunTourEventPanel()
{
    PlayRoundIntroCommentary();
    TourEventPanel panel;
    Ran(&panel, "TourEventPanel");
}

void RunTourUpdatePanel()
{
    TourUpdatePanel panel;
    Ran(&panel, "TourUpdatePanel");
    // The promotions follow the notice, so the panel still runs with the amateurs as they were.
    PromoteScratchAmateurs();
}

// The session never asks for this panel in the demo or in practice: its end of round
// skips the end-of-round results there, so the demo's winner scene and practice's plain
// panel are not reached in a game. The choice is kept whole all the same, so that the
// panel asked for follows the game's flags whoever calls.
uint8_t RunFinalResultPanel()
{
    Panel* panel = nullptr;
    const char* name = "Panel";
    // The mode flags are tested before the game type, so a tour round of stroke play ends in
    // ProWinnerPanel, not ScoreResultPanel. ChampionshipMode wins when both it and TourMode are
    // set.
    if (ChampionshipMode) {
        panel = new AmateurWinnerPanel;
        name = "AmateurWinnerPanel";
    } else if (TourMode || DemoMode) {
        panel = new ProWinnerPanel;
        name = "ProWinnerPanel";
    } else if (GameType == GameTypeStrokePlay || GameType == GameTypeSkins) {
        panel = new ScoreResultPanel;
        name = "ScoreResultPanel";
    } else if (GameType == GameTypeMatchPlay) {
        panel = new MatchPlayResultPanel;
        name = "MatchPlayResultPanel";
    } else if (GameType == GameTypeFourball || GameType == GameTypeFoursomes) {
        panel = new PairsResultPanel;
        name = "PairsResultPanel";
    } else {
        // An unlisted game type still runs and logs a plain Panel, so each call leaves one entry.
        panel = new Panel;
    }
    Ran(panel, name);
    delete panel;
    return 0;
}

void ShowEventLoadingPanel()
{
    EventLoadingPanel panel;
    ShowPanelWithoutInput(&panel);
    Ran(nullptr, "EventLoadingPanel");
}

uint8_t RunCardPanel()
{
    CardPanel card;
    Ran(&card, "CardPanel");
    return 0;
}

void RunOptimise()
{
    OptimisingPanel panel;
    // The panel is opened and activated by hand because no modal loop runs here; Deactivate and
    // PanelClose below undo the two steps in reverse order.
    PanelOpen(&panel);
    panel.Activate();
    // The loop below presents nothing, so the caption is put on screen first, into both
    // buffers.
    for (int i = 0; i < 2; ++i) {
        // With no hole loaded there is no view to draw behind the caption, so the screen is
        // cleared instead.
        if (!CurrentHoleMap)
            ClearScreen();
        Begin2DDrawing();
        if (CurrentHoleMap)
            DrawGameView(0);
        panel.Draw();
        End2DDrawing();
        PresentFrame();
    }
    // Both library entries must be present, or the search is skipped and the caption is closed at
    // once. The loop draws at least once and ends when Optimising_ returns 0.
    if (LibraryEntries.StartOptimise_ && LibraryEntries.Optimising_) {
        LibraryEntries.StartOptimise_();
        do {
            panel.Draw();
        } while (LibraryEntries.Optimising_() != 0);
    }
    panel.Deactivate();
    PanelClose(&panel);
    Ran(nullptr, "Optimise");
}

void AskOptimiseAtStart()
{
    // The camera, the ball snapshot and the golfer's action are set up first, so the prompt runs
    // over a prepared turn.
    SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -2, 0);
    SnapshotBallPosition(&GolferSpot);
    (void)TheTurnCalls.updateGolferAction(nullptr);
    TheTurnCalls.startGolferAction(1);
    StartOptimisePromptPanel prompt;
    RunPanel(&prompt);
    GameOptions.optimisePrompt = 0;
    StoreLibraryFlags();
}

uint8_t RunReplayMenu()
{
    if (FixedCameraMode)
        return 1;
    ReplayMenuPanel panel;
    RunPanel(&panel);
    // The menu's choice travels through the global index, not through the panel, so it is read
    // after RunPanel returns.
    return ReplayViewScriptIndex != REPLAY_VIEW_NONE ? 1 : 0;
}

void SetPanelRunObserver(PanelRunObserver observer)
{
    g_observer = observer;
}

int PanelRunCount()
{
    return static_cast<int>(g_log.size());
}

PanelRun PanelRunAt(int i)
{
    // The entry is returned by value, so it stays usable after ResetPanelRunLog.
    if (i < 0 || i >= PanelRunCount())
        return {"", 0};
    return g_log[static_cast<std::size_t>(i)];
}

void ResetPanelRunLog()
{
    // The answer set with SetPanelRunAnswer survives the reset, as the observer does.
    g_log.clear();
}

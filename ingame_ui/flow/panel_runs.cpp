#include "ingame_ui/flow/panel_runs.h"

#include <cstddef>
#include <vector>

#include "frontend/shell/ball_snapshot.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/flow/message_panels.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/turn_calls.h"
#include "media/commentary/commentary.h"
#include "platform/drawing.h"
#include "platform/library_entries.h"
#include "session/game_options.h"
#include "simulation/course/hole_map.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/physics/shot_records.h"
#include "simulation/view/camera.h"
#include "simulation/view/world_view.h"
#include "media/commentary/event_commentary.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"

namespace {

std::vector<PanelRun> g_log;
PanelRunObserver g_observer = nullptr;
int g_answer = 0;

// Standing in until the panels are built: the run is logged and nothing is shown.
void Ran(const char* name, int arg = 0)
{
    const PanelRun run = {name, arg};
    g_log.push_back(run);
    if (g_observer)
        g_observer(run);
}

}  // namespace

void RunScoreCardPanel()
{
    Ran("ScoreCardPanel");
}

void RunMatchResultPanel(int side)
{
    Ran("MatchResultPanel", side);
}

void RunLeaderboard(int flag)
{
    PlayLeaderboardCommentary();
    Ran("LeaderboardPanel", flag);
}

void RunMatchBoard(int flag)
{
    SettleMatches();
    PlayLeaderboardCommentary();
    Ran("MatchBoardPanel", flag);
    while (GetCommentaryState() != 1) {
    }
}

void RunPairingsPanel()
{
    Ran("PairingsPanel");
}

void RunEventResultPanel()
{
    BuildMatchPlayStandings();
    PayEventPrizes();
    Ran("EventResultPanel");
}

void RunMissedCutPanel()
{
    Ran("MissedCutPanel");
}

void RunRankingsPanel()
{
    Ran("RankingsPanel");
}

void RunTourCompletedPanel()
{
    ExchangeSeasonGolfers();
    Ran("TourCompletedPanel");
}

void RunCompetitionOverPanel()
{
    Ran("CompetitionOverPanel");
}

void RunDayCompletedPanel()
{
    Ran("DayCompletedPanel");
}

void RunTourEventPanel()
{
    PlayRoundIntroCommentary();
    Ran("TourEventPanel");
}

void RunTourUpdatePanel()
{
    Ran("TourUpdatePanel");
    PromoteScratchAmateurs();
}

uint8_t RunFinalResultPanel()
{
    const char* panel = "Panel";
    if (ChampionshipMode)
        panel = "AmateurWinnerPanel";
    else if (TourMode || DemoMode)
        panel = "ProWinnerPanel";
    else if (GameType == GameTypeStrokePlay || GameType == GameTypeSkins)
        panel = "ScoreResultPanel";
    else if (GameType == GameTypeMatchPlay)
        panel = "MatchPlayResultPanel";
    else if (GameType == GameTypeFourball || GameType == GameTypeFoursomes)
        panel = "PairsResultPanel";
    Ran(panel);
    return 0;
}

void ShowEventLoadingPanel()
{
    Ran("EventLoadingPanel");
}

uint8_t RunCardPanel()
{
    if (g_answer == 0) {
        CardPanel card;
        RunPanel(&card);
    }
    Ran("CardPanel");
    return 0;
}

void RunOptimise()
{
    OptimisingPanel panel;
    PanelOpen(&panel);
    panel.Activate();
    // The loop below presents nothing, so the caption is put on screen first, into both
    // buffers.
    for (int i = 0; i < 2; ++i) {
        if (!CurrentHoleMap)
            ClearScreen();
        Begin2DDrawing();
        if (CurrentHoleMap)
            DrawGameView(0);
        panel.Draw();
        End2DDrawing();
        PresentFrame();
    }
    if (LibraryEntries.StartOptimise_ && LibraryEntries.Optimising_) {
        LibraryEntries.StartOptimise_();
        do {
            panel.Draw();
        } while (LibraryEntries.Optimising_() != 0);
    }
    panel.Deactivate();
    PanelClose(&panel);
    Ran("Optimise");
}

void AskOptimiseAtStart()
{
    SetupShotCamera(static_cast<int16_t>(TheBallPosition.x), static_cast<int16_t>(TheBallPosition.z), -2, 0);
    SnapshotBallPosition(&GolferSpot);
    (void)TheTurnCalls.updateGolferAction(nullptr);
    TheTurnCalls.startGolferAction(1);
    StartOptimisePromptPanel prompt;
    RunPanel(&prompt);
    GameOptions.optimisePrompt = 0;
    StoreLibraryFlags();
}

void SetPanelRunAnswer(int answer)
{
    g_answer = answer;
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
    if (i < 0 || i >= PanelRunCount())
        return {"", 0};
    return g_log[static_cast<std::size_t>(i)];
}

void ResetPanelRunLog()
{
    g_log.clear();
}

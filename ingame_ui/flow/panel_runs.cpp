#include "ingame_ui/flow/panel_runs.h"

#include <cstddef>
#include <vector>

#include "ingame_ui/flow/ingame_view.h"
#include "ingame_ui/flow/message_panels.h"
#include "media/commentary/commentary.h"
#include "media/commentary/event_commentary.h"
#include "session/competition/event_results.h"
#include "session/game_setup.h"
#include "simulation/shot/play_shot.h"

namespace {

std::vector<PanelRun> g_log;
PanelRunObserver g_observer = nullptr;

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

uint8_t RunReplayMenu()
{
    if (FixedCameraMode)
        return 1;
    ReplayMenuPanel panel;
    RunPanel(&panel);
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
    if (i < 0 || i >= PanelRunCount())
        return {"", 0};
    return g_log[static_cast<std::size_t>(i)];
}

void ResetPanelRunLog()
{
    g_log.clear();
}

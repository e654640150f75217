#include "ingame_ui/panel_runs.h"

// Standing in until the score card is built: nothing is shown.
void RunScoreCardPanel()
{
}

// Standing in until the match result panel is built: nothing is shown.
void RunMatchResultPanel(int /*side*/)
{
}

// Standing in until the leaderboard is built: nothing is shown.
void RunLeaderboard(int /*flag*/)
{
}

// Standing in until the match board is built: nothing is shown and no match is settled.
void RunMatchBoard(int /*flag*/)
{
}

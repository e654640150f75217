// The commentary of the competition boards and of a round's start and end.
#pragma once

// Speech over the leaderboard or match board about to be shown.
void PlayLeaderboardCommentary();
// The opening speech of a round.
void PlayRoundIntroCommentary();
// The closing remark of a plain game's round.
void PlayEndOfRoundCommentary();
// The remark on the score of the hole just holed.
void PlayScoreCommentary();
// The remark on the hole's winner in the match games.
void PlayEndOfHoleCommentary();

#include "media/commentary/event_commentary.h"

// Standing in until the commentary of the boards is built: nothing is said.
void PlayLeaderboardCommentary()
{
}

// Standing in until the commentary of the boards is built: nothing is said.
void PlayRoundIntroCommentary()
{
}

// Standing in until the commentary of the boards is built: nothing is said.
void PlayEndOfRoundCommentary()
{
}

// Standing in until the commentary in play is built: nothing is said.
void PlayScoreCommentary()
{
}

// Standing in until the commentary in play is built: nothing is said.
void PlayEndOfHoleCommentary()
{
}

/*
 * Prints commentary lines by two hooks: an observer called for each phrase, and a wrapper put in
 * place of the shot commentary chooser.
 */
#include "tools/holerun/commentary_lines.h"

#include <cstdio>

#include "media/commentary/commentary.h"
#include "media/commentary/shot_commentary.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/shot_calls.h"

namespace {

void OnPhrase(void*, int category, int phrase, int, int)
{
    std::printf("comment hole %d player %d category %d phrase %d\n", HoleNumber + 1, CurrentPlayer, category, phrase);
}

const CommentaryObserver PHRASE_LINES = {nullptr, nullptr, nullptr, nullptr, OnPhrase, nullptr, nullptr};

// The record's fields as they stand; the unset ones print as -1.
void ChooseAndReport()
{
    // The real choice must run first: this function takes its place in the shot calls, and the
    // record printed below is the one it leaves.
    ChooseShotCommentary();
    const ShotCommentaryRecord& r = TheShotCommentary;
    std::printf("shotcomment hole %d player %d rating %d position %d first %d %d %d %d %d second %d %d %d "
                "reaction %d %d celebration %d\n",
                HoleNumber + 1, CurrentPlayer, r.shotRating, r.positionRating, r.firstCommentator, r.firstCategory,
                r.phraseAtPoint5, r.phraseInFlight, r.phraseOnLanding, r.secondCommentator, r.secondCategory,
                r.secondPhrase, r.swingGroup, r.firstSwingClip, r.retrievalClip);
}

}  // namespace

void SetCommentaryLines(bool on)
{
    // Turning off clears the observer and puts ChooseShotCommentary itself back, not whatever hook
    // stood there before.
    SetCommentaryObserver(on ? &PHRASE_LINES : nullptr);
    TheShotCalls.chooseShotCommentary = on ? ChooseAndReport : ChooseShotCommentary;
}

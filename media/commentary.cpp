#include "media/commentary.h"

CommentaryStandIn CommentaryForTest;

// Standing in until commentary is built: no streamer, so idle unless a test says otherwise.
int GetCommentaryState()
{
    if (CommentaryForTest.busyPolls < 0)
        return 3;
    if (CommentaryForTest.busyPolls > 0) {
        --CommentaryForTest.busyPolls;
        return 3;
    }
    return 1;
}

// Standing in: no speech plays.
void StopSpeech()
{
    ++CommentaryForTest.stopCalls;
}

// Standing in: no speech library is open.
void CloseSpeech()
{
}

void SetCommentator(int commentator)
{
    CommentaryForTest.commentator = commentator;
}

void SetPhraseCategory(int category)
{
    CommentaryForTest.category = category;
}

void SayPhrase(int phrase)
{
    ++CommentaryForTest.sayCalls;
    CommentaryForTest.lastPhrase = phrase;
}

int GetPhraseDuration(int)
{
    return CommentaryForTest.phraseDuration;
}

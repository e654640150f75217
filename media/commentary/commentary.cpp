#include "media/commentary/commentary.h"

#include "platform/random.h"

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

int PickNonRepeating(int lo, int hi, uint8_t* history)
{
    const int range = hi - lo + 1;
    if (range <= 0)
        return lo;
    const int remembered = range - 2;
    int value = 0;
    for (;;) {
        value = lo + (Random() % range);
        bool recent = false;
        for (int i = 0; i < remembered; ++i) {
            if (history[i] == value) {
                recent = true;
                break;
            }
        }
        if (!recent)
            break;
    }
    if (remembered <= 0) {
        history[0] = static_cast<uint8_t>(value);
        return value;
    }
    for (int i = 0; i + 1 < remembered; ++i)
        history[i] = history[i + 1];
    history[remembered - 1] = static_cast<uint8_t>(value);
    return value;
}

namespace {

// A whole game's calls stay small; a longer run keeps only its start.
constexpr size_t CALL_LOG_LIMIT = 65536;

void Note(char kind, int value)
{
    if (CommentaryForTest.calls.size() < CALL_LOG_LIMIT)
        CommentaryForTest.calls += kind + std::to_string(value) + ' ';
}

}  // namespace

void SetCommentator(int commentator)
{
    CommentaryForTest.commentator = commentator;
    Note('C', commentator);
}

void SetPhraseCategory(int category)
{
    CommentaryForTest.category = category;
    Note('K', category);
}

void SayPhrase(int phrase)
{
    ++CommentaryForTest.sayCalls;
    CommentaryForTest.lastPhrase = phrase;
    Note('P', phrase);
}

// Standing in until speech is built: the call is only recorded.
void SayPlayerName(int golfer)
{
    ++CommentaryForTest.nameCalls;
    CommentaryForTest.lastName = golfer;
    Note('N', golfer);
}

int GetPhraseDuration(int)
{
    return CommentaryForTest.phraseDuration;
}

// Standing in until the speech is built: nothing is said between shots.
void IdleCommentary(const InputState*)
{
}

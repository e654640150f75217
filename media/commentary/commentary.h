// Spoken commentary: the speech streamer's state and its library, and the random
// choice without repeats that varies every remark.
#pragma once

#include <cstdint>
#include <string>

struct InputState;

// The speech state: 1 idle, 2 loading or queue not empty, 3 playing; 1 without a streamer.
int GetCommentaryState();

// The idle remarks between shots: with null the wait starts again, else a frame's input.
void IdleCommentary(const InputState* input);

// Stops speech and empties the queue.
void StopSpeech();

// Stops speech and closes the speech library, waiting for a load in progress.
void CloseSpeech();

// A random value lo..hi (lo + Random() mod the range) that is none of the range - 2
// most recent picks of this history; the pick then joins the history. Two values
// always remain possible, so a range of one or two values checks nothing. A history
// holds at least range - 2 bytes (one byte for smaller ranges) and starts as 255
// followed by zeros. Values above 255 are not remembered exactly; callers stay below.
int PickNonRepeating(int lo, int hi, uint8_t* history);

// Opens a speech library while commentary is on: -1 the commentator the option chooses,
// -2 the course's own library of hole introductions, another value that commentator.
void SetCommentator(int commentator);
// The phrase category of the following calls.
void SetPhraseCategory(int category);
// Queues phrase n of the current category while commentary is on.
void SayPhrase(int phrase);
// Queues the name of a golfer of the roster in the current category; nothing for a
// golfer outside it.
void SayPlayerName(int golfer);
// Length in ms of phrase n of the current category; 0 when there is none.
int GetPhraseDuration(int phrase);

// For tests, while commentary stands in: what it answers and what it was asked.
struct CommentaryStandIn {
    int phraseDuration;  // GetPhraseDuration answers this
    int busyPolls;       // GetCommentaryState answers 3 this many times, then 1; -1 never idle
    int stopCalls;       // StopSpeech calls
    int sayCalls;        // SayPhrase calls
    int lastPhrase;
    int commentator;     // last SetCommentator argument
    int category;        // last SetPhraseCategory argument
    // Every SetCommentator, SetPhraseCategory, SayPhrase and SayPlayerName call in order:
    // "C<commentator> K<category> P<phrase> N<golfer> ", each followed by a space.
    std::string calls;
    int nameCalls;       // SayPlayerName calls
    int lastName;        // its last golfer
};
extern CommentaryStandIn CommentaryForTest;

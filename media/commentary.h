// Spoken commentary: the speech streamer's state and its library.
#pragma once

// The speech state: 1 idle, 2 loading or queue not empty, 3 playing; 1 without a streamer.
int GetCommentaryState();

// Stops speech and empties the queue.
void StopSpeech();

// Stops speech and closes the speech library, waiting for a load in progress.
void CloseSpeech();

// Opens a speech library while commentary is on: -1 the commentator the option chooses,
// -2 the course's own library of hole introductions, another value that commentator.
void SetCommentator(int commentator);
// The phrase category of the following calls.
void SetPhraseCategory(int category);
// Queues phrase n of the current category while commentary is on.
void SayPhrase(int phrase);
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
};
extern CommentaryStandIn CommentaryForTest;

// Spoken commentary: the speech streamer's state and its library, and the random
// choice without repeats that varies every remark.
#pragma once

#include <cstdint>

// The speech state: 1 idle, 2 loading or queue not empty, 3 playing; 1 without a streamer.
int GetCommentaryState();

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

// Spoken commentary: the speech streamer's state and its library.
#pragma once

// The speech state: 1 idle, 2 loading or queue not empty, 3 playing; 1 without a streamer.
int GetCommentaryState();

// Stops speech and empties the queue.
void StopSpeech();

// Stops speech and closes the speech library, waiting for a load in progress.
void CloseSpeech();

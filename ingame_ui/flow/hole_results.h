// The screens that end a hole for the player who has just finished it: the stroke
// result's banner (the score's name and the strokes) and the match games' result box
// (the hole's winner, or halved), each over the ball with Continue and Replay for a
// human; a computer's closes after three seconds and never before the golfer and the
// commentary are done.
#pragma once

#include <cstddef>
#include <cstdint>

// A computer's result screen stays at least this long (game ms).
inline constexpr uint32_t HOLE_RESULT_COMPUTER_MS = 3000;

// The entry of in-game section 16 naming s strokes on a par p hole.
int ScoreNameEntry(int strokes, int par);
// The banner's text: the name alone for a hole in one, else "name strokes"; at most
// size - 1 characters.
void FormatScoreBanner(char* out, size_t size, int strokes, int par);

// The stroke result of the current player.
void ShowStrokeHoleResult();

// The end-of-hole screen of the match games; with local nonzero the other machines are
// told first.
void ShowMatchHoleResult(int local);

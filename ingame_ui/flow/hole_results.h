// The screens that end a hole for the player who has just finished it.
#pragma once

// The stroke-play result of the current player: the score's name and the strokes.
void ShowStrokeHoleResult();

// The panels only the game session opens: the score card of a one-player round, the
// optimise prompt and the overhead hole map.
#pragma once

// The score card after a one-player stroke-play round.
void RunCardPanel();

// Lets the 3D library optimise its settings for the display mode; clears optimisePrompt.
void AskOptimiseAtStart();

// Prepares the overhead hole map of the current hole.
void SetupHoleMap();

// The screens and panels only the game session opens: the hole introduction, the match
// hole result, a one-text message and the overhead hole map. The score card of a
// one-player round and the optimise prompt are panel runs (panel_runs.h).
#pragma once

// The start-of-hole screen; returns when the hole starts or the game is left. Clears
// AimAtPinRequest, sets AimFromTeeRequest and clears WeatherChanged.
void HoleIntroScreen();

// The end-of-hole screen of match play and skins; with local nonzero the other machines
// are told first.
void ShowMatchHoleResult(int local);

// Runs a message panel holding one text until it closes.
void RunMessagePanel(const char* text);

// Prepares the overhead hole map of the current hole.
void SetupHoleMap();

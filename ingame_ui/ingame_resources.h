// The in-game fonts, sprites and loading panel.
#pragma once

void LoadInGameFonts();
void FreeInGameFonts();
void LoadInGameSprites();
void FreeInGameSprites();

// Draws the loading panel once into both screen buffers.
void ShowLoadingPanel();

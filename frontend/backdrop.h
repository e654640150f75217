// The current front-end backdrop.
#pragma once

// Frees the current backdrop and loads the named sprite set as the new one.
void LoadBackdrop(const char* name);

// Draws the backdrop at the origin, or a black 320 by 200 rectangle without one.
void DrawBackdrop();

// Frees the backdrop; nothing when none is loaded.
void FreeBackdrop();

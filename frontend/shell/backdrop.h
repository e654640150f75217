// The current front-end backdrop: one picture drawn at the start of every front-end
// frame, loaded as a sprite set. Exactly one is loaded at a time.
#pragma once

struct SpriteSet;

// The loaded backdrop, or null.
extern SpriteSet* CurrentBackdrop;

// Frees the current backdrop and loads the named sprite set as the new one; a set that
// cannot be loaded leaves none (the loader has reported it).
void LoadBackdrop(const char* name);

// Draws the backdrop at the origin, or fills 320 by 200 pixels with colour 0 without one.
void DrawBackdrop();

// Frees the backdrop and forgets it; nothing when none is loaded.
void FreeBackdrop();

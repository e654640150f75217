// The software cursor drawn on the front-end display and the system cursor's confinement.
#pragma once

struct SpriteFrame;

// 1 clears CursorHidden, 0 sets it.
void ShowMouseCursor(int show);

// Stores the cursor frame (or null) when the display has its own back buffer.
void SetCursorImage(SpriteFrame* frame);
void SetInputCursorImage(SpriteFrame* frame);

// Clears the cursor frame and frees the cursor sprite set of the input record.
void FreeCursorImage();

// FreeCursorImage, then loads "gfx2\mouse" and makes its first frame the cursor.
void ReloadCursorImage();

// Both confine the system cursor to the whole screen.
void ClipCursorToScreen();
void UnclipCursor();

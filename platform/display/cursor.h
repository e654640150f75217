// The software cursor: a sprite drawn onto the front-end back buffer where the system
// cursor is, each time a frame is presented; on the in-game display the 3D library
// draws its own. Also the conversion between screen and client positions.
#pragma once

struct HostSurface;
struct SpriteFrame;
struct SpriteRect;

// 1 clears CursorHidden, 0 sets it.
void ShowMouseCursor(int show);

// Stores the cursor frame (or null) when the display has its own back buffer.
void SetCursorImage(SpriteFrame* frame);
void SetInputCursorImage(SpriteFrame* frame);

// Clears the cursor frame and frees the cursor sprite set of the input record.
void FreeCursorImage();

// FreeCursorImage, then loads "gfx2\mouse" and makes its first frame the cursor.
void ReloadCursorImage();

// Draws the cursor frame onto the target with its top-left corner at (x, y), cut at
// the target's left and top edges and at clipRight and clipBottom.
void DrawCursor(HostSurface* target, int x, int y, int clipRight, int clipBottom);

// The parts of a w x h frame at source that a draw at (x, y) keeps inside
// (0, 0)-(clipRight, clipBottom): 0 when nothing is left.
int ClipCursorRects(int x, int y, int w, int h, const SpriteRect& source, int clipRight, int clipBottom,
                    SpriteRect* from, SpriteRect* to);

// Confinement of the system cursor to the screen: the window manager's on Linux.
void ClipCursorToScreen();
void UnclipCursor();

// Convert a point in place between screen and client positions of the main window
// (no offset without a display, or in full-screen and frameless displays).
void ClientToScreenPos(int* x, int* y);
void ScreenToClientPos(int* x, int* y);

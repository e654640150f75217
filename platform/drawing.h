// Frame presentation and the 2D drawing of the front-end and in-game displays.
#pragma once

// Shows the finished frame and pumps messages.
void PresentFrame();

// PresentFrame, then ClearScreen.
void PresentAndClear();

// Clears the back buffer to black.
void ClearScreen();

// Bracket the 2D drawing of an in-game frame.
void Begin2DDrawing();
void End2DDrawing();

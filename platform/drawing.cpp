#include "platform/drawing.h"

#include "platform/main_window.h"

// Standing in until frame presentation is built: nothing is drawn, messages are pumped.
void PresentFrame()
{
    PumpMessages();
}

void PresentAndClear()
{
    PresentFrame();
    ClearScreen();
}

// Standing in: there is no back buffer yet.
void ClearScreen()
{
}

// Standing in: no library is bound yet.
void Begin2DDrawing()
{
}

// Standing in: no library is bound yet.
void End2DDrawing()
{
}

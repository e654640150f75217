#include "platform/cursor.h"

#include "platform/display.h"

// Standing in until the cursor module is built: only the hidden flag is kept.
void ShowMouseCursor(int show)
{
    if (!TheDisplay)
        return;
    if (show == 1)
        TheDisplay->flags &= ~static_cast<uint32_t>(CursorHidden);
    else if (show == 0)
        TheDisplay->flags |= CursorHidden;
}

// Standing in: no cursor image is drawn yet.
void SetCursorImage(SpriteFrame* /*frame*/)
{
}

// Standing in: no cursor image is drawn yet.
void SetInputCursorImage(SpriteFrame* frame)
{
    SetCursorImage(frame);
}

// Standing in: no cursor image is loaded yet.
void FreeCursorImage()
{
}

// Standing in: no cursor image is loaded yet.
void ReloadCursorImage()
{
}

// Standing in: the host confines nothing yet.
void ClipCursorToScreen()
{
}

// Standing in: the host confines nothing yet.
void UnclipCursor()
{
}

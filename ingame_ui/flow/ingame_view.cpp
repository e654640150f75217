/*
 * Holds the two view switches and draws the demo's caption in a box sized to its text.
 */
#include "ingame_ui/flow/ingame_view.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "session/game_setup.h"
#include "session/session_driver.h"

uint8_t FixedCameraMode = 0;
uint8_t HoleMapActive = 0;

void DrawDemoCaption()
{
    if (!DemoMode || QuitGameRequested || !TheDisplay)
        return;
    SelectGameFont(-1, 0, 0);
    const char* text = InGameText(30, 0);
    const int w = GetTextWidth(text) + (2 * UiLayout[WidgetMargin]);
    // With a line height of 18 the box is 20 high and starts at y = 40, so its bottom meets the
    // text position at 60.
    const int h = GetLineHeight() + 2;
    const int screenW = TheDisplay->width;
    // The box's bottom edge stays 60 pixels from the top whatever the resolution.
    DrawFramedBox((screenW / 2) - (w / 2), 60 - h, w, h, BOX_PLAIN);
    SetTextAlignment(1);
    PrintStringAt(text, screenW / 2, 60);
    // Alignment is shared drawing state, so it goes back to 0 for whatever is printed next.
    SetTextAlignment(0);
}

/*
 * Gives panels their default behaviour and runs one as a modal loop until it is answered.
 * RunPanelAnswered opens the panel, then repeats reading input, updating and drawing, and finally
 * deactivates and closes it. An Update result of 0 means the panel is finished. The panel owns its
 * widget group, which is freed on close, on destruction or when a button replaces it.
 */
#include "ingame_ui/kit/panel.h"

#include <cstdio>
#include <typeinfo>

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ui_frame.h"
#include "ingame_ui/kit/ui_keys.h"
#include "ingame_ui/kit/widgets.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "session/session_driver.h"
#include "simulation/course/hole_map.h"
#include "simulation/swing/swing_meter.h"
#include "simulation/view/world_view.h"

Panel::~Panel()
{
    PanelDeleteWidgetGroup(this);
}

void Panel::Open()
{
    // The order matters: PanelInit sets a 1000 by 1000 rectangle, which PanelFitToScreen then cuts
    // down and centres.
    PanelInit(this);
    PanelFitToScreen(this);
}

void Panel::Close()
{
    PanelFreeWidgets(this);
}

void Panel::Activate()
{
    // Clears input left from before the panel opened, so that it does not answer the panel.
    ClearInput();
}

void Panel::Draw()
{
    PanelDrawWidgets(this);
}

int Panel::Update(const InputState* input)
{
    return PanelUpdateDefault(this, input);
}

void PanelOpen(Panel* panel)
{
    // isOpen makes repeated calls harmless: a second Open would reset the widget pointer without
    // freeing the group.
    if (!panel || panel->isOpen)
        return;
    panel->Open();
    panel->isOpen = 1;
}

void PanelClose(Panel* panel)
{
    if (!panel || !panel->isOpen)
        return;
    panel->Close();
    panel->isOpen = 0;
}

void PanelInit(Panel* panel)
{
    panel->x = 0;
    panel->y = 0;
    panel->w = 1000;
    panel->h = 1000;
    panel->mode = PanelModeMenu;
    panel->widgets = nullptr;
    // Sets the bits of 0x903, keeps the top four and clears the rest: 0x1010 becomes 0x1903.
    panel->flags = static_cast<uint16_t>((panel->flags | 0x903) & 0xF903);
}

void PanelFitToScreen(Panel* panel)
{
    const int screenW = TheDisplay ? TheDisplay->width : 0;
    const int screenH = TheDisplay ? TheDisplay->height : 0;
    // On a 640 by 480 screen with margins of 30, a 1000 by 1000 panel becomes 580 by 420 at (30,
    // 30). A smaller panel keeps its size and is only centred.
    const int maxH = screenH - (2 * UiLayout[MarginY]);
    const int maxW = screenW - (2 * UiLayout[MarginX]);
    if (panel->h > maxH)
        panel->h = maxH;
    if (panel->w > maxW)
        panel->w = maxW;
    panel->x = (screenW - panel->w) / 2;
    panel->y = (screenH - panel->h) / 2;
}

void PanelAddNormalButton(Panel* panel)
{
    PanelDeleteWidgetGroup(panel);
    NormalButton* button = new NormalButton;
    // Refreshed before placing, because the position is worked out from the button's width and
    // height. The panel's rectangle must be final by now; the button does not follow later
    // changes.
    button->Refresh();
    WidgetSetPos(button, panel->x + ((panel->w - button->w) / 2), panel->y + panel->h - button->h);
    Widget* const list[] = {button, nullptr};
    panel->widgets = WidgetGroupCreate(new WidgetGroup, list);
}

void PanelDeleteWidgetGroup(Panel* panel)
{
    if (!panel->widgets)
        return;
    WidgetGroupDestroyAll(panel->widgets);
    delete panel->widgets;
    // Cleared so that the destructor can run after Close without freeing the group twice.
    panel->widgets = nullptr;
}

void PanelFreeWidgets(Panel* panel)
{
    PanelDeleteWidgetGroup(panel);
}

void PanelDrawWidgets(const Panel* panel)
{
    WidgetGroupDrawAll(panel->widgets);
}

// Widgets get the input first, and one that reports a result finishes the panel. Otherwise a left
// press is judged by the box test, so one outside the panel gives 0 and closes it.
int PanelUpdateDefault(Panel* panel, const InputState* input)
{
    if (panel->widgets && WidgetGroupInput(panel->widgets, input) != 0)
        return 0;
    if (KeyWentDown(input, HOST_KEY_MOUSE_LEFT))
        return PointInFramedBox(input->mouseX, input->mouseY, panel->x, panel->y, panel->w, panel->h,
                                static_cast<uint8_t>(panel->flags & PANEL_STYLE_MASK));
    return 1;
}

namespace {

// The panel's class as the compiler names it, without the length in front ("MessagePanel").
const char* PanelClassName(const Panel* panel)
{
    // Some compilers put the length in front, as in "12MessagePanel"; the digits are skipped.
    const char* name = typeid(*panel).name();
    while (*name >= '0' && *name <= '9')
        ++name;
    return name;
}

void DrawWorldOnly()
{
    Begin2DDrawing();
    DrawGameView(0);
    End2DDrawing();
    PresentFrame();
}

}  // namespace

namespace {
PanelAnswerHook g_answerHook = nullptr;
}  // namespace

void SetPanelAnswerHook(PanelAnswerHook hook)
{
    g_answerHook = hook;
}

void RunPanel(Panel* panel)
{
    // Without a hook the frame count is 0, which means waiting for the player.
    RunPanelAnswered(panel, g_answerHook ? g_answerHook(panel) : 0);
}

void RunPanelAnswered(Panel* panel, int frames)
{
    HideSwingMeter();
    PanelOpen(panel);
    panel->Activate();
    int presented = 0;
    // A panel nobody answers for it waits for its player.
    char waitName[INPUT_WAIT_NAME_MAX + 1];
    std::snprintf(waitName, sizeof waitName, "the panel %s", PanelClassName(panel));
    while (!QuitGameRequested) {
        InputState* input = frames > 0 ? ReadInput() : ReadInputFor(waitName);
        // With 3 frames, the fourth pass reads input and leaves before the panel sees it.
        if (frames > 0 && presented >= frames)
            break;
        bool done = false;
        // When the interface frame takes the input, the panel is neither updated nor closed by
        // keys, but it is still drawn.
        const bool takenOver = !(panel->flags & PanelFlagNoUiPump) && RunUiFrame(input) != 0;
        if (!takenOver) {
            // The panel's Update sees Enter and Escape before they close it.
            const int r = panel->Update(input);
            done = r == 0 || KeyWentDown(input, HOST_KEY_RETURN) || KeyWentDown(input, HOST_KEY_ESCAPE);
        }
        if (done)
            break;
        if (!CurrentHoleMap)
            ClearScreen();
        Begin2DDrawing();
        if (CurrentHoleMap)
            DrawGameView(0);
        panel->Draw();
        End2DDrawing();
        PresentFrame();
        ++presented;
    }
    // Also reached when the game is quitting; Deactivate runs while the widgets still exist.
    panel->Deactivate();
    PanelClose(panel);
    // No image of the panel stays on screen.
    if (CurrentHoleMap)
        DrawWorldOnly();
}

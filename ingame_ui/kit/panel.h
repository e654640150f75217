// The panel framework: every box shown over the 3D view during a game is a Panel, run
// modally by RunPanel or driven by the turn menu through the same six operations. The
// table of panel ids points at the program's static panels.
#pragma once

#include <cstdint>

struct InputState;
struct WidgetGroup;

// Bits of Panel::flags; the low byte is the DrawFramedBox style of the panel's box.
constexpr uint16_t PANEL_STYLE_MASK = 0x00FF;
constexpr uint16_t PanelFlagMenuHotKeys = 0x0100;      // the turn menu's hot keys work
constexpr uint16_t PanelFlagHudInputOutside = 0x0200;  // the HUD gets input outside the box only
constexpr uint16_t PanelFlagNoUiPump = 0x0400;         // RunPanel does not call RunUiFrame
constexpr uint16_t PanelFlagSlideMenu = 0x0800;        // the slide-in menu is driven

enum PanelMode : uint8_t {
    PanelModeMenu = 0,
    PanelModeAim = 1,
    PanelModeCamera = 2,
    PanelModeTakeShot = 3,
    PanelModePractice = 4,
    PanelModeWatch = 5,
};

class Panel {
public:
    Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
    virtual ~Panel();

    // PanelInit, then PanelFitToScreen.
    virtual void Open();
    // Frees the widget group.
    virtual void Close();
    // Drops every pending key event.
    virtual void Activate();
    virtual void Deactivate() {}
    // The widgets; a derived Draw draws its own box first.
    virtual void Draw();
    // 1 stays open, 0 closes; the input may be null.
    virtual int Update(const InputState* input);

    int32_t x = 0, y = 0, w = 0, h = 0;  // the inner box in screen pixels
    uint16_t flags = 0;
    uint8_t mode = PanelModeMenu;
    WidgetGroup* widgets = nullptr;  // owned
    uint8_t isOpen = 0;              // set by PanelOpen, cleared by PanelClose
};

// Opens the panel unless it is open already.
void PanelOpen(Panel* panel);
// Closes the panel when it is open; nothing otherwise.
void PanelClose(Panel* panel);

// Box (0, 0, 1000, 1000), mode 0, no widgets; flags (flags | 0x903) & 0xF903.
void PanelInit(Panel* panel);
// Cut to the screen less both margins, then centred.
void PanelFitToScreen(Panel* panel);
// One Normal button centred on the bottom edge inside the box, in a new group.
void PanelAddNormalButton(Panel* panel);
void PanelDeleteWidgetGroup(Panel* panel);
void PanelFreeWidgets(Panel* panel);
void PanelDrawWidgets(const Panel* panel);
// 0 when a widget took the input or on a left press outside the box, else 1.
int PanelUpdateDefault(Panel* panel, const InputState* input);

// Runs one panel until it closes or the game is left; the caller owns the panel.
void RunPanel(Panel* panel);
// RunPanel, but with frames >= 1 the run also ends once the panel has presented that
// many frames, as Enter would end it; 0 waits like RunPanel. Panels run inside it (the
// quit menu) are not affected.
void RunPanelAnswered(Panel* panel, int frames);

// For runs nobody watches (the headless runner): asked for each panel RunPanel runs; a
// result n >= 1 ends the run after n frames, as RunPanelAnswered does. Null (the default)
// or 0: the panel waits for its player.
using PanelAnswerHook = int (*)(const Panel* panel);
void SetPanelAnswerHook(PanelAnswerHook hook);

// The panels by PanelId; null at 23 and 25.
inline constexpr int PANEL_COUNT = 26;
inline constexpr int PANEL_QUIT_MENU = 19;
extern Panel* const PanelTable[PANEL_COUNT];

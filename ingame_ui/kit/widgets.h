// Widgets: the small boxes panels and the HUD put on the screen (a text in a shaded box,
// a picture, the button that closes a panel), and the group that draws them, gives them
// a frame's input and ticks them. A group owns its widgets.
#pragma once

#include <cstdint>

struct InputState;
struct SpriteFrame;

// Bits of Widget::flags.
constexpr uint8_t WIDGET_BOX = 0x1;       // the base Draw draws the plain box
constexpr uint8_t WIDGET_HOVERED = 0x2;   // the pointer is over it
constexpr uint8_t WIDGET_DISABLED = 0x4;  // the group gives it no input

// Texts are drawn through the shared text buffer: longer ones are cut.
constexpr uint32_t WIDGET_TEXT_MAX = 255;

class Widget {
public:
    Widget() = default;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    virtual void Tick() {}
    // 1 when there is an input, the left button went down and the pointer is inside.
    virtual int HandleInput(const InputState* input);
    // The plain shaded box over the rectangle when WIDGET_BOX is set.
    virtual void Draw();
    // Recomputes what the widget shows; nothing in the base.
    virtual void Refresh() {}

    int32_t x = 10, y = 10, w = 10, h = 10;
    uint8_t flags = WIDGET_BOX;
};

// A text left in the box, in in-game font 6 (7 while hovered and enabled).
class TextWidget : public Widget {
public:
    ~TextWidget() override;
    void Draw() override;
    void Refresh() override = 0;
    // The text alone, at (x + WidgetMargin, y).
    void DrawText() const;

    uint32_t capacity = 0;  // characters the buffer holds without its terminator
    char* text = nullptr;   // owned; null until the first text (or when none could be kept)
};

// A sprite stretched over the rectangle, with the hover highlight over it.
class PictureWidget : public Widget {
public:
    void Draw() override;
    void Refresh() override = 0;

    SpriteFrame* sprite = nullptr;
    SpriteFrame* overlay = nullptr;  // kept for the subclasses; not drawn here
};

// The button labelled with in-game text 34.0 at the bottom of a panel.
class NormalButton : public TextWidget {
public:
    void Tick() override {}
    // Hover follows the pointer; 1 on a left press inside.
    int HandleInput(const InputState* input) override;
    // The box set's centre piece, then the label.
    void Draw() override;
    void Refresh() override;
};

struct WidgetGroup {
    uint32_t count = 0;
    Widget** widgets = nullptr;  // owned, as are the widgets
};

void WidgetSetPos(Widget* widget, int x, int y);
int WidgetContainsPoint(const Widget* widget, int px, int py);

// Copies the text (null taken as empty, at most WIDGET_TEXT_MAX characters) and sizes the
// widget to it in font 6; the buffer is replaced only for a longer text. When no buffer
// can be had the widget keeps no text.
void TextWidgetSetText(TextWidget* widget, const char* text);

// Stores the sprite and sizes the widget to it times the UI scale; the overlay is the
// given one or in-game sprite 106.
void PictureWidgetSetSprite(PictureWidget* widget, SpriteFrame* sprite, SpriteFrame* overlay);

// Fills the group from a null-terminated list; the widgets now belong to the group.
WidgetGroup* WidgetGroupCreate(WidgetGroup* group, Widget* const* list);
void WidgetGroupDrawAll(const WidgetGroup* group);
void WidgetGroupTickAll(const WidgetGroup* group);
// The enabled widgets in order get the input; after the first non-zero result the rest
// get none. The last non-zero result, or 0; 0 for no group.
int WidgetGroupInput(const WidgetGroup* group, const InputState* input);
// Destroys every widget and the array; count 0. The caller frees the group itself.
void WidgetGroupDestroyAll(WidgetGroup* group);

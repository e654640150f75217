/*
 * Sizes, draws and feeds input to the small boxes on panels. A text or sprite sets a widget's
 * size, its position is set separately, and a group then takes the widgets over and finally
 * deletes them. Hover is a flag written while input is handled and read while drawing, so the
 * highlight shows the state of the last input pass.
 */
#include "ingame_ui/kit/widgets.h"

#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/ui_keys.h"
#include "platform/display/fonts.h"
#include "platform/core/memory.h"
#include "platform/display/sprite_sets.h"

#include <cstring>

int Widget::HandleInput(const InputState* input)
{
    return (KeyWentDown(input, HOST_KEY_MOUSE_LEFT) && WidgetContainsPoint(this, input->mouseX, input->mouseY)) ? 1
                                                                                                             : 0;
}

void Widget::Draw()
{
    if (flags & WIDGET_BOX)
        DrawFramedBox(x, y, w, h, BOX_PLAIN);
}

TextWidget::~TextWidget()
{
    MemFree(text);
}

void TextWidget::Draw()
{
    Widget::Draw();
    DrawText();
}

void TextWidget::DrawText() const
{
    if (!text)
        return;
    // The group skips disabled widgets, so a hover bit set before disabling can linger; testing
    // both bits keeps such a text unlit.
    const bool lit = (flags & WIDGET_HOVERED) && !(flags & WIDGET_DISABLED);
    SelectGameFont(-7, lit ? 1 : 0, 0);
    SetTextAlignment(0);
    PrintStringAt(text, x + UiLayout[WidgetMargin], y);
}

void PictureWidget::Draw()
{
    if (!sprite)
        return;
    DrawSpriteStretchedKeyed(sprite, x, y, w, h);
    const SpriteFrame* highlight = InGameSprite(FRAME_HOVER);
    if ((flags & WIDGET_HOVERED) && highlight)
        DrawSpriteStretchedKeyed(highlight, x, y, w, h);
}

int NormalButton::HandleInput(const InputState* input)
{
    // Cleared before the null test, so a button also loses its hover when an earlier widget has
    // taken the frame's input.
    flags &= static_cast<uint8_t>(~WIDGET_HOVERED);
    if (!input || !WidgetContainsPoint(this, input->mouseX, input->mouseY))
        return 0;
    flags |= WIDGET_HOVERED;
    return KeyWentDown(input, HOST_KEY_MOUSE_LEFT) ? 1 : 0;
}

void NormalButton::Draw()
{
    if (!text)
        return;
    DrawFramedBox(x, y, w, h, BOX_CENTRE);
    DrawText();
}

void NormalButton::Refresh()
{
    TextWidgetSetText(this, InGameText(34, 0));
}

void WidgetSetPos(Widget* widget, int x, int y)
{
    widget->x = x;
    widget->y = y;
}

int WidgetContainsPoint(const Widget* widget, int px, int py)
{
    // Both edges count as inside: with x 10 and w 10, pointer columns 10 to 20 hit, and widgets
    // that touch share their border.
    return (widget->x <= px && px <= widget->x + widget->w && widget->y <= py && py <= widget->y + widget->h) ? 1
                                                                                                             : 0;
}

void TextWidgetSetText(TextWidget* widget, const char* text)
{
    if (!text)
        text = "";
    // The scan stops one past the limit, so an overlong text is noticed without being read to its
    // end.
    uint32_t n = static_cast<uint32_t>(strnlen(text, WIDGET_TEXT_MAX + 1));
    if (n > WIDGET_TEXT_MAX)
        n = WIDGET_TEXT_MAX;
    // The buffer only grows: after a 6-character text, one of 2 characters reuses it and the
    // capacity stays 6. A failed allocation sets capacity 0, and the null pointer makes the next
    // call try again.
    if (n > widget->capacity || !widget->text) {
        MemFree(widget->text);
        widget->text = static_cast<char*>(MemNew(n + 1));
        widget->capacity = widget->text ? n : 0;
    }
    if (widget->text) {
        std::memcpy(widget->text, text, n);
        widget->text[n] = '\0';
    }
    // Measured in the font DrawText uses when unlit; the width adds one margin on each side of the
    // text.
    SelectGameFont(-7, 0, 0);
    widget->w = GetTextWidth(widget->text) + (2 * UiLayout[WidgetMargin]);
    widget->h = GetLineHeight();
}

void PictureWidgetSetSprite(PictureWidget* widget, SpriteFrame* sprite, SpriteFrame* overlay)
{
    widget->sprite = sprite;
    widget->w = sprite ? UiLayout[ScaleX] * sprite->width : 0;
    widget->h = sprite ? UiLayout[ScaleY] * sprite->height : 0;
    widget->overlay = overlay ? overlay : InGameSprite(FRAME_OVERLAY);
}

WidgetGroup* WidgetGroupCreate(WidgetGroup* group, Widget* const* list)
{
    uint32_t count = 0;
    while (list && list[count])
        count++;
    group->count = count;
    // The group gets its own array, so the caller's list may go away afterwards; the widgets
    // themselves are not copied. An empty or null list still gets a one-slot array with count 0.
    group->widgets = new Widget*[count > 0 ? count : 1];
    for (uint32_t i = 0; i < count; i++)
        group->widgets[i] = list[i];
    return group;
}

void WidgetGroupDrawAll(const WidgetGroup* group)
{
    if (!group)
        return;
    for (uint32_t i = 0; i < group->count; i++) {
        // Saved and restored around each widget, so a text owner changed by one Draw does not
        // carry over to the next.
        const TextOwnerBox owner = CurrentTextOwner();
        group->widgets[i]->Draw();
        RestoreTextOwner(owner);
    }
}

void WidgetGroupTickAll(const WidgetGroup* group)
{
    if (!group)
        return;
    for (uint32_t i = 0; i < group->count; i++)
        group->widgets[i]->Tick();
}

int WidgetGroupInput(const WidgetGroup* group, const InputState* input)
{
    if (!group)
        return 0;
    int result = 0;
    for (uint32_t i = 0; i < group->count; i++) {
        Widget* widget = group->widgets[i];
        if (widget->flags & WIDGET_DISABLED)
            continue;
        const int r = widget->HandleInput(input);
        if (r != 0) {
            result = r;
            // Later widgets are still called, but with null, which lets buttons drop their hover.
            // One that answers non-zero even to null would replace the result.
            input = nullptr;
        }
    }
    return result;
}

void WidgetGroupDestroyAll(WidgetGroup* group)
{
    if (!group)
        return;
    for (uint32_t i = 0; i < group->count; i++)
        delete group->widgets[i];
    delete[] group->widgets;
    group->widgets = nullptr;
    // With count 0 the group can still be drawn, ticked or destroyed again without touching the
    // deleted widgets.
    group->count = 0;
}

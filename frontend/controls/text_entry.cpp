/*
 * Edits one line of text from key codes and draws it centred with a blinking cursor.
 * TextEntryHandleKey changes the text, the cursor and the confirmed flag; the owner then polls the
 * flag and reads the text with trailing spaces cut. The cursor stays between 0 and the text
 * length, which the memory moves and the drawing rely on. Typing replaces the character under the
 * cursor and only lengthens the text at its end.
 */
#include "frontend/controls/text_entry.h"

#include "host/window/keyboard_layout.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"

#include <cstring>
#include <initializer_list>

TextEntry* TextEntryCreate(TextEntry* entry, const TextEntryRecord* record)
{
    if (!TextPanelCreate(entry, record))
        return nullptr;
    entry->cursor = 0;
    entry->confirmed = 0;
    entry->cursorBlinkFont = record->hoverFont;
    entry->textFont = record->pressedFont;
    entry->cursorFont = record->normalFont;
    entry->maxLength = record->maxLength;
    entry->maxWidth = record->maxWidth;
    CopyControlText(entry->text, sizeof entry->text, record->text);
    entry->trimmed[0] = '\0';
    // The record's x is the centre of the entry, so the panel just created from it has to be moved
    // left by half its width: 320 with width 200 gives 220.
    TextEntryMove(entry, record->x, record->y);
    return entry;
}

void TextEntryMove(TextEntry* entry, int x, int y)
{
    if (!entry)
        return;
    entry->centreX = static_cast<uint16_t>(x);
    entry->entryY = static_cast<uint16_t>(y);
    TextPanelMove(entry, x - (entry->width / 2), y);
}

// The cursor goes to the start, so the next typed character replaces the first one. This is also
// what clears confirmed after Return.
void TextEntryReset(TextEntry* entry, const char* text)
{
    if (!entry)
        return;
    CopyControlText(entry->text, sizeof entry->text, text);
    entry->cursor = 0;
    entry->confirmed = 0;
}

namespace {

// Width of a text in a font; the current font is kept.
int WidthIn(Font* font, const char* text)
{
    if (!font)
        return 0;
    Font* const current = GetFont();
    SetFont(font);
    const int width = GetTextWidth(text);
    SetFont(current);
    return width;
}

bool IsBlank(const char* text)
{
    for (; *text; text++)
        if (*text != ' ')
            return false;
    return true;
}

}  // namespace

char TextEntryKeyCharacter(int key)
{
    if (HostIsKeyHeld(HOST_KEY_SHIFT)) {
        for (char c : {'?', '&', '$', ':', '(', ')'}) {
            const int16_t scan = HostKeyForCharacter(c);
            // The low byte is the key and the rest tells the modifiers, which are ignored here
            // since Shift is already held. The test for -1, no such key, keeps its low byte 0xFF
            // from matching key 255.
            if (scan != -1 && (scan & 0xFF) == key)
                return c;
        }
        return 0;
    }
    // Key codes of letters and digits equal their capital ASCII codes, so letters come out as
    // capitals without Shift.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return static_cast<char>(key);
    if (key == HOST_KEY_SPACE)
        return ' ';
    // Compared with the whole answer: only keys that type these without Shift.
    for (char c : {'.', '\'', ';'})
        if (HostKeyForCharacter(c) == key)
            return c;
    return 0;
}

void TextEntryHandleKey(TextEntry* entry, int key)
{
    if (!entry)
        return;
    const size_t length = std::strlen(entry->text);
    switch (key) {
    case HOST_KEY_LEFT:
        if (entry->cursor > 0)
            entry->cursor--;
        return;
    case HOST_KEY_RIGHT:
        if (entry->cursor < length)
            entry->cursor++;
        return;
    case HOST_KEY_DELETE:
        if (entry->cursor < length)
            std::memmove(entry->text + entry->cursor, entry->text + entry->cursor + 1, length - entry->cursor);
        // The moved length - cursor bytes include the closing zero: "ABCD" with the cursor at 1
        // moves "CD" and the zero, giving "ACD". Backspace does the same after stepping back.
        return;
    case HOST_KEY_BACKSPACE:
        if (entry->cursor > 0) {
            entry->cursor--;
            std::memmove(entry->text + entry->cursor, entry->text + entry->cursor + 1, length - entry->cursor);
        }
        return;
    case HOST_KEY_RETURN:
        if (!IsBlank(entry->text))
            entry->confirmed = 1;
        return;
    default:
        break;
    }
    const char c = TextEntryKeyCharacter(key);
    // A maxLength of 8 accepts characters at cursors 0 to 6, so 7 can be typed; 0 accepts none.
    // The second test keeps room for the closing zero.
    if (c == 0 || static_cast<int>(entry->cursor) >= static_cast<int>(entry->maxLength) - 1 ||
        entry->cursor >= sizeof entry->text - 1)
        return;
    // The change is tried on a copy, so a text that turns out too wide leaves the entry untouched.
    // Reaching maxWidth already refuses it, and a maxWidth of 0 means no limit.
    char candidate[CONTROL_TEXT_SIZE];
    std::memcpy(candidate, entry->text, sizeof candidate);
    const bool append = entry->cursor >= length;
    candidate[entry->cursor] = c;
    if (append)
        candidate[entry->cursor + 1] = '\0';
    if (entry->maxWidth != 0 && WidthIn(entry->cursorFont, candidate) >= entry->maxWidth)
        return;
    std::memcpy(entry->text, candidate, sizeof candidate);
    entry->cursor++;
}

// Leading spaces stay and the edited text is not changed. The result points into the entry and is
// overwritten by the next call.
const char* TextEntryTrimText(TextEntry* entry)
{
    if (!entry)
        return "";
    CopyControlText(entry->trimmed, sizeof entry->trimmed, entry->text);
    size_t n = std::strlen(entry->trimmed);
    while (n > 0 && entry->trimmed[n - 1] == ' ')
        entry->trimmed[--n] = '\0';
    return entry->trimmed;
}

const char* TextEntryGetText(TextEntry* entry)
{
    return TextEntryTrimText(entry);
}

int TextEntryIsConfirmed(const TextEntry* entry)
{
    return entry ? static_cast<int>(entry->confirmed) : 0;
}

void TextEntryDraw(const TextEntry* entry)
{
    if (!entry)
        return;
    const int y = entry->entryY + 16;
    const TextOwnerScope owner("text entry", entry->x, entry->y, entry->width, entry->height);
    SetTextAlignment(1);
    SetFont(entry->textFont);
    if (entry->textFont)
        PrintStringAt(entry->text, entry->centreX, y);
    char before[CONTROL_TEXT_SIZE];
    CopyControlText(before, static_cast<size_t>(entry->cursor) + 1, entry->text);
    // The centred text starts half its width left of centreX, and the part before the cursor is
    // added: centre 320, width 100 and 40 before the cursor give 310.
    const int cursorX = entry->centreX - (WidthIn(entry->cursorFont, entry->text) / 2) + WidthIn(entry->textFont, before);
    // The cursor changes font every half second: 1300 ms leaves 300 and takes the blink font, 1700
    // ms leaves 700 and takes the cursor font.
    Font* font = (GetGameTime() % 1000) < 500 ? entry->cursorBlinkFont : entry->cursorFont;
    SetTextAlignment(0);
    SetFont(font);
    if (font)
        PrintStringAt("I", cursorX, y);
}

void TextEntryDrawFramed(const TextEntry* entry, const SpriteSet* set)
{
    if (!entry)
        return;
    TextPanelDrawFrame(entry, set);
    TextEntryDraw(entry);
}

void TextEntryDestroy(TextEntry* entry)
{
    TextPanelDestroy(entry);
}

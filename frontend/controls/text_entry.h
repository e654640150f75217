// A one-line text field with a blinking cursor, edited key by key. It keeps at most
// maxLength - 1 characters narrower than maxWidth pixels, always overwrites, and takes
// only capital letters, digits, spaces and the characters ?&$:()'.; from the keyboard.
#pragma once

#include "frontend/controls/text_panels.h"

struct TextEntryRecord : TextPanelRecord {
    uint8_t maxLength;
    uint16_t maxWidth;  // pixels; 0 = no pixel limit
};

struct TextEntry : TextPanel {
    uint8_t cursor;          // index into the text
    uint32_t confirmed;      // 1 once Enter was pressed on a text that is not blank
    uint16_t centreX, entryY;
    Font* cursorBlinkFont;   // the record's hover font
    Font* textFont;          // its pressed font
    Font* cursorFont;        // its normal font, in which typed text is measured
    uint8_t maxLength;
    uint16_t maxWidth;
    char text[CONTROL_TEXT_SIZE];
    char trimmed[CONTROL_TEXT_SIZE];
};

// Centred on the record's x: the panel goes to (x - width / 2, y). The initial text is cut
// to fit the entry's buffer.
[[nodiscard]] TextEntry* TextEntryCreate(TextEntry* entry, const TextEntryRecord* record);
void TextEntryMove(TextEntry* entry, int x, int y);
// A copy of the text (cut to 255 characters), cursor at 0, not confirmed.
void TextEntryReset(TextEntry* entry, const char* text);
// One virtual-key code: arrows, Delete, Back, Return, or a key that types a character.
void TextEntryHandleKey(TextEntry* entry, int key);
// The text without trailing spaces.
const char* TextEntryGetText(TextEntry* entry);
const char* TextEntryTrimText(TextEntry* entry);
int TextEntryIsConfirmed(const TextEntry* entry);
void TextEntryDraw(const TextEntry* entry);
void TextEntryDrawFramed(const TextEntry* entry, const SpriteSet* set);
void TextEntryDestroy(TextEntry* entry);

// The character a key types with the current Shift state, or 0.
char TextEntryKeyCharacter(int key);

// The front end's modal message: a framed box with a title, up to nine more lines and
// either OK or YES and NO. While it is shown it holds back every other control: its
// update leaves ControlInput.enabled 1 only while the pointer is on one of its buttons.
#pragma once

#include "frontend/controls/text_panels.h"

inline constexpr int PROMPT_LINE_COUNT = 10;
inline constexpr size_t PROMPT_LINE_SIZE = 255;  // at most 254 characters a line

enum PromptKind : uint8_t {
    PROMPT_OK = 0,
    PROMPT_YES_NO = 1,
};

struct PromptBoxRecord : FramedBoxRecord {
    char lines[PROMPT_LINE_COUNT][PROMPT_LINE_SIZE];
    Font* hoverFont;
    Font* focusedFont;
    Font* pressedFont;  // the title
    Font* normalFont;   // the other lines and the buttons
    uint8_t lineCount;  // 1 .. 10
    uint8_t kind;       // PromptKind
};

struct PromptBox : FramedBox {
    uint32_t shown;  // set and cleared by the owner
    char lines[PROMPT_LINE_COUNT][PROMPT_LINE_SIZE];
    TextButton* yesButton;  // owned; front-end texts 12.25, 12.26, 12.33
    TextButton* noButton;
    TextButton* okButton;
    Font* hoverFont;
    Font* focusedFont;
    Font* pressedFont;
    Font* normalFont;
    uint8_t lineCount;
    uint8_t kind;
};

// The buttons are placed once, 25 pixels above the box's bottom: OK at its centre, YES 50
// pixels left of it and NO 50 right.
[[nodiscard]] PromptBox* PromptBoxCreate(PromptBox* box, const PromptBoxRecord* record);
// Takes the lines, kind, position, width and rows (the buttons stay); shown is unchanged.
void PromptBoxShow(PromptBox* box, const PromptBoxRecord* record);
void PromptBoxUpdate(PromptBox* box);
void PromptBoxDraw(const PromptBox* box, const SpriteSet* set);
void PromptBoxDestroy(PromptBox* box);

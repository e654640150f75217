// The after-shot menu: over the ball at rest, continue, replay, rehit or drop from the
// water, gimme and mulligan as the rules allow; a computer's choice is made for it. The
// item table and the small menu at the top right are shared with the hole results and
// the hole introduction.
#pragma once

#include <cstdint>

#include "ingame_ui/kit/menu_list.h"

struct InputState;

enum PostShotItemId : int {
    POST_SHOT_CONTINUE = 0,
    POST_SHOT_REHIT = 1,
    POST_SHOT_DROP = 2,
    POST_SHOT_REPLAY = 3,
    POST_SHOT_SAVE = 4,  // labelled, never offered
    POST_SHOT_MULLIGAN = 5,
    POST_SHOT_GIMMIE = 6,
    POST_SHOT_WALK_ABOUT = 7,
    POST_SHOT_FLYBY = 8,
    POST_SHOT_NONE = 9,  // nothing chosen this frame
};

// Nine items and the end item; built-in labels until a screen assigns its texts.
inline constexpr int POST_SHOT_ITEM_COUNT = 10;
extern MenuItem PostShotItems[POST_SHOT_ITEM_COUNT];

// The computer's screen stays at least this long (game ms).
inline constexpr uint32_t POST_SHOT_COMPUTER_MS = 1500;

// A screen's copy of the items it offers and its list, boxed at the top right.
struct FlowMenu {
    MenuItem items[POST_SHOT_ITEM_COUNT];
    int count = 0;  // items before the end item
    MenuList list{};
    int32_t x = 0, y = 0, w = 0, h = 0;  // the framed box
};

// Copies the items with these ids (in order; at most nine) and lays the list out at the
// top right in fonts 3 and 5, the first row selected.
void FlowMenuBuild(FlowMenu* menu, const int* ids, int count);
// The style-3 box and the rows.
void FlowMenuDraw(FlowMenu* menu);
// The id of the row chosen this frame (the menu sound plays), else POST_SHOT_NONE.
int FlowMenuPick(FlowMenu* menu, const InputState* input);
// Escape, or a left press outside the box, went down this frame.
bool FlowMenuDismissed(const FlowMenu* menu, const InputState* input);
// This frame's choice: the first item's id when dismissed, else FlowMenuPick's.
int FlowMenuChoice(FlowMenu* menu, const InputState* input);
void FlowMenuDestroy(FlowMenu* menu);

// Runs after a stroke of the current player; 1 when the player took a gimme, else 0.
// A holed player gets the stroke hole result instead (and 0).
int PostShotMenu();

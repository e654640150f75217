/*
 * Runs the screen that assigns golfers to the slots of a game, from a list showing either saved
 * player files or ranked golfers. Enter builds the controls; Update then gives the frame to the
 * replace prompt while promptMode is 1, and otherwise to the network, team, slot and list handling
 * in that order. Pressing a slot sets chosenSlot and fills the list to suit its golfer; a click in
 * the list then acts on that slot, at once for a built-in golfer and after a warning for a created
 * one. Panel labels come from GameOptions.OptionSlotGolfers, while SlotGolfers holds the same
 * golfers, possibly in another order.
 */
#include "frontend/screens/player_select_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/controls/list_box.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "host/window/virtual_keys.h"
#include "network/game_messages.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/memory.h"
#include "platform/text/name_fitting.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/saves/save_listing.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int LIST_X = 180;
constexpr int LIST_Y = 200;
constexpr int LIST_WIDTH = 279;

// An index outside the roster gives an empty name, so callers may pass one unchecked.
const char* GolferName(int golfer)
{
    return golfer >= 0 && golfer < ROSTER_SIZE ? GolferRoster[golfer].name : "";
}

// The golfer's name fitted to the width in FONT9, or the empty-slot text.
std::string FittedName(int golfer, int width)
{
    if (golfer == EMPTY_SLOT)
        return FrontEndText(9, 7);
    // AbbreviateName is given a width but no font, so FONT9 has to be selected first.
    SetFont(FrontEndFonts[FONT9]);
    const char* fitted = AbbreviateName(GolferName(golfer), static_cast<uint16_t>(width));
    return fitted ? fitted : "";
}

// The inverse of GolferAtRank: it gives the list row of a golfer, or -1 for one not in the
// ranking.
int RankingPosition(int golfer)
{
    for (int k = 0; k < RANKED_GOLFERS; k++)
        if (CompetitionState.RankingList[k] == golfer)
            return k;
    return -1;
}

int GolferAtRank(int row)
{
    return row >= 0 && row < RANKED_GOLFERS ? CompetitionState.RankingList[row] : EMPTY_SLOT;
}

// Peeks without removing the key, so a key goes on matching until the queue is cleared or changed.
// The count test keeps the peek off an empty queue.
bool NewestTypedIs(int key)
{
    const int count = ByteQueueCount(&TypedKeys);
    return count > 0 && *ByteQueuePeekBack(&TypedKeys, 1) == key;
}

// A null button counts as not pressed, which spares the callers a check.
bool Pressed(const TextButton* button)
{
    return button && button->state == CONTROL_PRESSED;
}

int PlayersInGame()
{
    return std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 0, MAX_PLAYERS);
}

}  // namespace

PlayerSelectScreen::PlayerSelectScreen(const ScreenDescriptor& descriptor, uint8_t slots, uint32_t pairs)
    : FrontEndScreen(descriptor), slotCount(slots), teamMode(pairs)
{
    // The first index is the number of slots minus one, the second is the slot. With two slots,
    // row 1 puts them at (121, 119) and (339, 119); the zero corners are unused.
    static const Corner LAYOUT[PLAYER_SLOTS][PLAYER_SLOTS] = {
        {{238, 119}, {0, 0}, {0, 0}, {0, 0}},
        {{121, 119}, {339, 119}, {0, 0}, {0, 0}},
        {{121, 119}, {339, 119}, {223, 160}, {0, 0}},
        {{121, 119}, {121, 160}, {339, 119}, {339, 160}},
    };
    std::copy(&LAYOUT[0][0], &LAYOUT[0][0] + (PLAYER_SLOTS * PLAYER_SLOTS), &slotLayout[0][0]);
}

PlayerSelectScreen::~PlayerSelectScreen()
{
    FreeParts();
    // FreeParts does not release this listing, so it outlives Leave and is freed here.
    OwnedPointerFree(&playerFiles);
}

bool PlayerSelectScreen::StrokePlay() const
{
    return GameType == GameTypeStrokePlay;
}

void PlayerSelectScreen::Enter()
{
    // Every type but stroke play shows exactly the players of the game; a settings file
    // may claim more than four, so the count is held to the slots there are.
    if (!StrokePlay())
        slotCount = static_cast<uint8_t>(std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 1, PLAYER_SLOTS));
    promptMode = 0;
    chosenSlot = -1;
    LoadScreenBackdrop(this);
    panelSprites = LoadScreenSprites("namesel");
    boxSprites = LoadScreenSprites("stats");
    if (NetworkHosting) {
        (void)PollNetwork();
        // A host can't continue until Update has found all players present.
        continueAllowed = 0;
    } else {
        continueAllowed = 1;
    }

    const PromptBoxRecord box = PromptRecord(145, 350, PROMPT_YES_NO);
    promptBox = MakeScreenControl<PromptBox>(box, PromptBoxCreate);
    // The box is given its text first and shown is cleared afterwards, so it starts hidden.
    ShowQuitNetworkQuestion();
    if (promptBox)
        promptBox->shown = 0;

    TextPanelRecord quit{};
    // The width follows the text, with 24 to spare for the ends.
    quit.width = static_cast<uint16_t>(TextWidthIn(FrontEndFonts[FONT9], FrontEndText(15, 9)) + 24);
    quit.height = 21;
    quit.x = 480;
    quit.y = 257;
    CopyControlText(quit.hint, sizeof quit.hint, FrontEndText(15, 22));
    CopyControlText(quit.text, sizeof quit.text, FrontEndText(15, 9));
    SetSmallControlFonts(quit);
    quit.leftEndFrame = 13;
    quit.rightEndFrame = 15;
    quit.middleFrame = 14;
    quitPanel = MakeScreenControl<TextPanel>(quit, TextPanelCreate);

    for (int j = 0; j < slotCount; j++) {
        TextPanelRecord r{};
        // Relies on slotCount being 1 to 4; a count of 0 would index the row before the table.
        r.x = slotLayout[slotCount - 1][j].x;
        r.y = slotLayout[slotCount - 1][j].y;
        r.width = 160;
        r.height = 21;
        r.id = static_cast<int16_t>(j);
        CopyControlText(r.hint, sizeof r.hint, FrontEndText(9, 0));
        CopyControlText(r.text, sizeof r.text, FittedName(GameOptions.OptionSlotGolfers[j], 140).c_str());
        SetSmallControlFonts(r);
        r.leftEndFrame = 13;
        r.rightEndFrame = 15;
        r.middleFrame = 14;
        slotPanels[j] = MakeScreenControl<TextPanel>(r, TextPanelCreate);
    }

    ListBoxRecord list{};
    list.x = LIST_X;
    list.y = LIST_Y;
    list.width = LIST_WIDTH;
    CopyControlText(list.hint, sizeof list.hint, FrontEndText(9, 2));
    SetSmallControlFonts(list);
    list.topFrame = 1;
    list.bottomFrame = 5;
    list.upNormalFrame = 4;
    list.upPressedFrame = 2;
    list.upHoverFrame = 3;
    list.upX = 115;
    list.upY = 0;
    list.downNormalFrame = 7;
    list.downPressedFrame = 9;
    list.downHoverFrame = 8;
    list.downX = 125;
    list.downY = 150;
    list.visibleRows = 7;
    list.textX = 95;
    list.numbered = 1;
    list.numberX = 40;
    golferList = NewControlPart<ListBox>();
    // Starts with no rows; ListPlayerFiles fills the list at the end of Enter. If creation fails
    // the pointer becomes null, which SetList and UpdateGolferList test for.
    if (golferList && !ListBoxCreate(golferList, &list, nullptr, 0)) {
        FreeControlPart(golferList);
        golferList = nullptr;
    }

    if (teamMode) {
        ListHotSpotRecord team{};
        team.x = 293;
        team.y = 129;
        team.width = 41;
        team.height = 42;
        CopyControlText(team.hint, sizeof team.hint, FrontEndText(9, 3));
        team.normalFrame = 10;
        team.hoverFrame = 11;
        team.pressedFrame = 12;
        teamButton = MakeScreenControl<ListHotSpot>(team, ListHotSpotCreate);
    }

    ControlSetFocused(golferList);
    listRepeatTime = GetGameTime() + 150;
    // Player 0 starts out marked as present and the others as absent. This has to come before
    // ShowPlayerSlots, which sets markers itself.
    presentMarkers[0] = 0;
    for (int p = 1; p < PLAYER_SLOTS; p++)
        presentMarkers[p] = -1;
    presentCount = CountLocalPlayerRecords();
    // Writes over the labels that the panels were created with, so the panels must exist by now.
    if (NetworkHosting)
        ShowPlayerSlots();
    ListPlayerFiles();
    replaceResult = 0;
}

void PlayerSelectScreen::Update(char* hint, int hintLength)
{
    // The replace prompt takes the whole frame: joins, leaves, slots and list wait until it
    // closes.
    if (promptMode == 1) {
        UpdatePrompt();
        return;
    }
    if (NetworkHosting) {
        // RefreshJoinedPlayers accepts PLAYER_HUMAN in place of an index below HumanPlayerCount,
        // so the flag is set here while the golfer's record has yet to arrive.
        for (int p = 0; p < MAX_PLAYERS; p++)
            if (IsCreatedGolfer(Players[p].golfer) && !(Players[p].netFlags & NET_RECORD_PRESENT))
                Players[p].flags |= PLAYER_HUMAN;
        // The quit question does not use promptMode, so the rest of the update still runs while it
        // is up.
        if (promptBox && promptBox->shown) {
            PromptBoxUpdate(promptBox);
            if (Pressed(promptBox->yesButton) || NewestTypedIs('Y')) {
                QuitNetworkGameConfirmed();
                promptBox->shown = 0;
            } else if (Pressed(promptBox->noButton) || NewestTypedIs('N')) {
                promptBox->shown = 0;
            }
        }
        TextPanelUpdate(quitPanel);
        if (quitPanel && (quitPanel->state == CONTROL_HOVER || quitPanel->state == CONTROL_PRESSED))
            CopyHint(hint, hintLength, quitPanel->hint);
        if (quitPanel && quitPanel->state == CONTROL_PRESSED) {
            ShowQuitNetworkQuestion();
            // Drops keys typed earlier; otherwise an old Y would answer the question as soon as it
            // appears.
            ByteQueueClear(&TypedKeys);
            if (promptBox)
                promptBox->shown = 1;
        }
        // Must run before DropLeftPlayers, which also stores the current count in presentCount. In
        // the other order the counts would already match here and a new player's name would not be
        // shown.
        RefreshJoinedPlayers();
        continueAllowed = AllPlayersPresent() ? 1 : 0;
        DropLeftPlayers();
    }
    // A host can rotate the partners only once all players are present.
    if (teamMode && (!NetworkHosting || AllPlayersPresent()))
        RotateTeamSlots(hint, hintLength);
    UpdateSlotPanels(hint, hintLength);
    UpdateGolferList(hint, hintLength);
}

void PlayerSelectScreen::UpdatePrompt()
{
    PromptBoxUpdate(promptBox);
    if (!promptBox)
        return;
    const bool buttonPressed =
        Pressed(promptBox->yesButton) || Pressed(promptBox->noButton) || Pressed(promptBox->okButton);
    const bool keyTyped =
        NewestTypedIs('Y') || NewestTypedIs('N') || NewestTypedIs('O') || NewestTypedIs(HOST_KEY_RETURN);
    if (ControlInput.enabled == 0 && !buttonPressed && !keyTyped)
        return;  // nothing else reacts while the box is up
    ControlInput.enabled = 1;
    if (!buttonPressed && !keyTyped)
        return;
    // A button counts only in the kind of box it belongs to, but a typed key counts in either.
    // Return on the warning sets ok, which the warning's branch doesn't read, so nothing happens.
    const bool yes = (promptBox->kind == PROMPT_YES_NO && Pressed(promptBox->yesButton)) || NewestTypedIs('Y');
    const bool no = (promptBox->kind == PROMPT_YES_NO && Pressed(promptBox->noButton)) || NewestTypedIs('N');
    const bool ok = (promptBox->kind == PROMPT_OK && Pressed(promptBox->okButton)) || NewestTypedIs('O') ||
                    NewestTypedIs(HOST_KEY_RETURN);
    // A nonzero result means the notice or the failure message is up, and only ok closes it. Zero
    // means the warning, which waits for yes or no.
    if (replaceResult != 0) {
        if (ok) {
            promptMode = 0;
            continueAllowed = 1;
            promptBox->shown = 0;
        }
        return;
    }
    // Yes wins if both arrive together. After no, chosenSlot is kept, so the slot is still
    // selected for another pick from the list.
    if (no && !yes) {
        promptMode = 0;
        continueAllowed = 1;
        promptBox->shown = 0;
        return;
    }
    if (yes)
        ReplacePlayer();
}

// Replaces the profile behind the chosen slot's created golfer; the slot keeps the same roster
// index. It runs when the warning is answered with yes, and leaves promptMode at 1 so that
// UpdatePrompt also handles the result box.
void PlayerSelectScreen::ReplacePlayer()
{
    if (chosenSlot < 0 || chosenSlot >= PLAYER_SLOTS)
        return;
    const int slot = chosenSlot;
    const int golfer = GameOptions.OptionSlotGolfers[slot];
    if (!IsCreatedGolfer(golfer) || golfer >= ROSTER_SIZE)
        return;
    const int row = ListBoxChosenRow(golferList);
    if (row >= 1) {
        // Only a row that the current listing gave has a file behind it.
        int result = SAVE_NOT_FOUND;
        const SaveDescription* listed = ListedSaves(&playerFiles);
        // Row 0 is the new player, so file rows are one ahead of the listing: row 3 reads
        // listed[2]. A row past the count, or no listing, leaves SAVE_NOT_FOUND as the result.
        if (playerFileCount >= row && listed) {
            const SaveDescription& entry = listed[row - 1];
            int32_t size = 0;
            OwnedPointer holder;
            // The second argument numbers the created golfers from 1: the golfer at
            // FirstCreatedGolfer() + 1 gives 2.
            result = LoadDataFile(&holder, (golfer - FirstCreatedGolfer()) + 1, entry.fileName, &size);
        }
        replaceResult = static_cast<uint8_t>(result);
    } else {
        InitGolferProfile(golfer);
        if (NetworkHosting)
            NetSendGolferProfile(golfer);
        replaceResult = SAVE_DONE;
    }
    ByteQueueClear(&TypedKeys);
    promptMode = 1;
    continueAllowed = 0;
    // The same box changes from the yes/no warning to a notice with OK.
    ShowReplacePrompt(replaceResult == SAVE_DONE ? 1 : 2);
    ControlSetFocused(golferList);
    if (replaceResult == SAVE_DONE)
        GolferRoster[golfer].namePhrase = static_cast<uint16_t>(slot);
    // The index in the slot is unchanged but the name behind it may be new, so the label is fitted
    // again.
    SetSlotLabel(slot, 140);
    chosenSlot = -1;
}

// 0 the warning, 1 the done notice, 2 the failed load.
void PlayerSelectScreen::ShowReplacePrompt(int which)
{
    // Keys typed before the box appeared must not answer it.
    ByteQueueClear(&TypedKeys);
    if (!promptBox)
        return;
    PromptBoxRecord r = PromptRecord(120, 400, which == 0 ? PROMPT_YES_NO : PROMPT_OK);
    const char* lines[4];
    if (which == 0) {
        lines[0] = "WARNING";
        lines[1] = "THIS WILL REPLACE THE CURRENT PLAYER.";
        lines[2] = "";
        lines[3] = "ARE YOU SURE?";
    } else {
        lines[0] = "";
        lines[1] = "";
        lines[2] = which == 1 ? FrontEndText(12, 56) : PLAYER_FILE_LOAD_FAILED;
        lines[3] = "";
    }
    for (int i = 0; i < 4; i++)
        CopyControlText(r.lines[i], PROMPT_LINE_SIZE, lines[i]);
    r.lineCount = 4;
    PromptBoxShow(promptBox, &r);
    promptBox->shown = 1;
}

// Puts the question into the box but leaves its visibility to the callers, which set shown after
// the call. The text is loaded again for each press of the quit panel because ShowReplacePrompt
// uses the same box.
void PlayerSelectScreen::ShowQuitNetworkQuestion()
{
    if (!promptBox)
        return;
    PromptBoxRecord r = PromptRecord(145, 350, PROMPT_YES_NO);
    const char* lines[4] = {"QUIT NETWORK GAME", "", "ALL CONNECTED PLAYERS WILL BE DROPPED",
                            "ARE YOU SURE YOU WISH TO QUIT?"};
    for (int i = 0; i < 4; i++)
        CopyControlText(r.lines[i], PROMPT_LINE_SIZE, lines[i]);
    r.lineCount = 4;
    PromptBoxShow(promptBox, &r);
}

void PlayerSelectScreen::SetSlotLabel(int slot, int width)
{
    if (slot >= 0 && slot < slotCount)
        TextPanelSetText(slotPanels[slot], FittedName(GameOptions.OptionSlotGolfers[slot], width).c_str());
}

// Updates the panels in slot order and, when a press changes chosenSlot, rebuilds the list for the
// golfer in that slot. It runs before UpdateGolferList, so the list handling sees the new choice
// in the same frame.
void PlayerSelectScreen::UpdateSlotPanels(char* hint, int hintLength)
{
    for (int j = 0; j < slotCount; j++) {
        TextPanel* panel = slotPanels[j];
        if (!panel)
            continue;
        // Skipping the rest of the loop means the host can't select this slot, and so can't
        // replace its golfer.
        if (NetworkHosting && j > 0 && IsCreatedGolfer(GameOptions.OptionSlotGolfers[j])) {
            ControlSetFocused(panel);  // a remote human's slot
            continue;
        }
        // Remembered so that the list is rebuilt only when the choice changes, not on every frame
        // a slot stays chosen.
        const int before = chosenSlot;
        if (j == chosenSlot) {
            ListBoxResetRows(golferList);
            ControlSetFocused(panel);
            if (panel->label)
                panel->label->currentFont = panel->label->pressedFont;
        } else {
            ControlSetNormal(panel);
        }
        TextPanelUpdate(panel);
        if (panel->state == CONTROL_PRESSED)
            chosenSlot = static_cast<int16_t>(j);
        if (chosenSlot != before && chosenSlot >= 0) {
            // The two listing calls also set playerFileCount, which later tells whether a row
            // stands for a file or a golfer.
            const int golfer = GameOptions.OptionSlotGolfers[chosenSlot];
            if (IsCreatedGolfer(golfer))
                ListPlayerFiles();
            else
                ListRosterGolfers();
            // Scrolls the list to the slot's golfer: one at RankingList[12] puts row 12 at the
            // top. Created golfers, unranked ones and the first in the ranking start the list at
            // row 0.
            const int position = golfer < FirstCreatedGolfer() ? RankingPosition(golfer) : -1;
            ListBoxSetTopRow(golferList, position > 0 ? position : 0);
        }
        if (panel->state != CONTROL_NORMAL && panel->state != CONTROL_FOCUSED)
            CopyHint(hint, hintLength, panel->hint);
    }
}

void PlayerSelectScreen::UpdateGolferList(char* hint, int hintLength)
{
    ListBox* list = golferList;
    if (!list)
        return;
    ListBoxUpdate(list);
    if (list->state == CONTROL_HOVER || list->state == CONTROL_PRESSED) {
        CopyHint(hint, hintLength, list->hint);
        // Held arrows step the list faster than the other controls repeat; the shortened
        // interval stays after the screen is left.
        const uint32_t now = GetGameTime();
        // While the pointer is on the list, the interval falls by 5 per frame, as in 200, 195,
        // 190, and goes back to 200 once more than 250 clock units have passed.
        if (now > listRepeatTime) {
            ControlInput.repeatInterval = 200;
            listRepeatTime = now + 250;
        } else {
            // The test comes before the subtraction because the result is cast to unsigned: 3
            // gives 0, where 3 - 5 would turn into 65534.
            ControlInput.repeatInterval =
                static_cast<uint16_t>(ControlInput.repeatInterval >= 5 ? ControlInput.repeatInterval - 5 : 0);
        }
    }
    // A click counts only while a slot is chosen.
    if (!InNormalFamily(list->state) || !list->clicked || chosenSlot < 0 || chosenSlot >= slotCount)
        return;
    const int slot = chosenSlot;
    const int row = ListBoxChosenRow(list);
    // Nothing is replaced yet. Update doesn't reach the list while the prompt is up, so
    // ReplacePlayer can still read the row clicked here.
    if (IsCreatedGolfer(GameOptions.OptionSlotGolfers[slot])) {
        // Zero makes UpdatePrompt treat the box as the warning and not as a result.
        replaceResult = 0;
        ShowReplacePrompt(0);
        promptMode = 1;
        continueAllowed = 0;
        return;
    }
    // Rows of a player file listing name no golfer.
    if (playerFileCount >= 0)
        return;
    const int golfer = GolferAtRank(row);
    if (golfer < 0 || golfer >= ROSTER_SIZE || IsCreatedGolfer(golfer))
        return;  // created golfers are never computer opponents
    if (StrokePlay()) {
        // Clicking the golfer the slot already holds empties the slot again and takes one computer
        // player off the count.
        if (GameOptions.OptionSlotGolfers[slot] == golfer) {
            GameOptions.OptionSlotGolfers[slot] = EMPTY_SLOT;
            SlotGolfers[slot] = EMPTY_SLOT;
            TextPanelSetText(slotPanels[slot], FrontEndText(9, 7));
            GameOptions.ComputerPlayerCount--;
        } else if (!IsGolferInSlots(row)) {
            // Has to be tested before the slot is overwritten. Filling an empty slot adds a
            // computer player; swapping one opponent for another leaves the count as it was.
            if (GameOptions.OptionSlotGolfers[slot] == EMPTY_SLOT)
                GameOptions.ComputerPlayerCount++;
            GameOptions.OptionSlotGolfers[slot] = static_cast<int16_t>(golfer);
            SlotGolfers[slot] = static_cast<int16_t>(golfer);
            TextPanelSetText(slotPanels[slot], GolferName(golfer));
        }
    } else if (!IsGolferInSlots(row)) {
        // RotateTeamSlots reorders only the options' copy, so the same golfer may stand at another
        // index in SlotGolfers. The old golfer is therefore looked up by value, and must be read
        // before the slot changes.
        const int old = GameOptions.OptionSlotGolfers[slot];
        for (int16_t& entry : SlotGolfers)
            if (entry == old) {
                entry = static_cast<int16_t>(golfer);
                break;
            }
        GameOptions.OptionSlotGolfers[slot] = static_cast<int16_t>(golfer);
        TextPanelSetText(slotPanels[slot], GolferName(golfer));
    }
    ControlSetFocused(list);
    // The choice ends here even when the golfer was refused for being in a slot already.
    chosenSlot = -1;
}

// Keeps slot 0 and moves the other three golfers on by one: A, B, C, D becomes A, D, B, C, and
// three presses restore the first order. SlotGolfers is not touched.
void PlayerSelectScreen::RotateTeamSlots(char* hint, int hintLength)
{
    ListHotSpotUpdate(teamButton);
    if (!teamButton)
        return;
    if (teamButton->state == CONTROL_HOVER)
        CopyHint(hint, hintLength, teamButton->hint);
    if (teamButton->state != CONTROL_PRESSED)
        return;
    int16_t* slots = GameOptions.OptionSlotGolfers;
    // Saved first, since the next line overwrites slot 3.
    const int16_t third = slots[3];
    slots[3] = slots[2];
    slots[2] = slots[1];
    slots[1] = third;
    for (int j = 0; j < slotCount; j++)
        SetSlotLabel(j, 100);
    // The selection follows its golfer: 1 goes to 2, 2 to 3 and 3 to 1. Slot 0 and -1 stay.
    if (chosenSlot > 0)
        chosenSlot = static_cast<int16_t>(chosenSlot == 3 ? 1 : chosenSlot + 1);
}

void PlayerSelectScreen::SetList(const char* const* rows, int count)
{
    if (!golferList)
        return;
    if (!ListBoxRebuild(golferList, rows, count)) {
        // No memory for the rows: an empty, inactive list and no choice.
        ControlSetFocused(golferList);
        chosenSlot = -1;
    }
}

void PlayerSelectScreen::ListPlayerFiles()
{
    int count = 0;
    char** descriptions = ListPlayerSaves(&playerFiles, &count);
    // Without a listing the list still offers the new-player row.
    if (!descriptions)
        count = 0;
    playerFileCount = count;
    std::vector<const char*> rows;
    // This first row moves file i to row i + 1, which ReplacePlayer undoes; the two must change
    // together.
    rows.push_back(FrontEndText(12, 55));
    for (int i = 0; i < count; i++)
        rows.push_back(descriptions[i] ? descriptions[i] : "");
    SetList(rows.data(), static_cast<int>(rows.size()));
    // The rows point into this block, so it can't be freed before SetList has used them.
    MemFree(descriptions);
}

void PlayerSelectScreen::ListRosterGolfers()
{
    // Marks the rows as golfers; UpdateGolferList ignores picks for a built-in slot while the
    // count is 0 or more.
    playerFileCount = -1;
    // Full size from the start, so no string moves and the c_str pointers in rows stay valid.
    std::vector<std::string> names(RANKED_GOLFERS);
    std::vector<const char*> rows(RANKED_GOLFERS);
    for (int k = 0; k < RANKED_GOLFERS; k++) {
        names[static_cast<size_t>(k)] = FittedName(GolferAtRank(k), 150);
        rows[static_cast<size_t>(k)] = names[static_cast<size_t>(k)].c_str();
    }
    SetList(rows.data(), RANKED_GOLFERS);
}

// Takes a list row, not a golfer. Stroke play searches all the slots because empty ones may lie
// between filled ones; the other types look only at the game's players.
bool PlayerSelectScreen::IsGolferInSlots(int row) const
{
    const int golfer = GolferAtRank(row);
    const int n = StrokePlay() ? MAX_PLAYERS : PlayersInGame();
    for (int j = 0; j < n; j++)
        if (SlotGolfers[j] == golfer)
            return true;
    return false;
}

int PlayerSelectScreen::CountQualifiedPlayers()
{
    int count = 0;
    for (int j = 0; j < HumanPlayerCount && j < MAX_PLAYERS; j++) {
        const int golfer = SlotGolfers[j];
        if (golfer >= 0 && golfer < ROSTER_SIZE && GolferRoster[golfer].category == CATEGORY_PROFESSIONAL)
            count++;
        else if (j < slotCount)
            TextPanelSetText(slotPanels[j], FrontEndText(9, 4));
    }
    return count;
}

void PlayerSelectScreen::Draw()
{
    for (int j = 0; j < slotCount; j++)
        TextPanelDraw(slotPanels[j], panelSprites);
    ListBoxDraw(golferList, panelSprites);
    // The message is placed at x 180 + 139 = 319, the middle of the list, and the alignment is put
    // back for later text.
    if (golferList && golferList->count == 0) {
        SetFont(FrontEndFonts[FONT9]);
        SetTextAlignment(1);
        PrintStringAt(FrontEndText(9, 6), LIST_X + (LIST_WIDTH / 2), LIST_Y + 42);
        SetTextAlignment(0);
    }
    if (teamMode)
        ListHotSpotDraw(teamButton, panelSprites);
    if (NetworkHosting)
        TextPanelDraw(quitPanel, panelSprites);
    // Drawn last so that the box lies over the other controls.
    PromptBoxDraw(promptBox, boxSprites);
}

// Called by Leave and again by the destructor, so it has to work when the parts are already gone.
void PlayerSelectScreen::FreeParts()
{
    FreeScreenSprites(panelSprites);
    FreeScreenSprites(boxSprites);
    DestroyScreenControl(teamButton, ListHotSpotDestroy);
    DestroyScreenControl(golferList, ListBoxDestroy);
    for (TextPanel*& panel : slotPanels)
        DestroyScreenControl(panel, TextPanelDestroy);
    DestroyScreenControl(quitPanel, TextPanelDestroy);
    DestroyScreenControl(promptBox, PromptBoxDestroy);
}

void PlayerSelectScreen::Leave()
{
    FreeParts();
}

void StrokePlayerSelectScreen::Leave()
{
    PlayerSelectScreen::Leave();
    // The game's players are the filled slots, in their order.
    int16_t filled[MAX_PLAYERS];
    // Filled slots are collected before any are written back: 5, empty, 9, empty becomes 5, 9,
    // empty, empty.
    int n = 0;
    for (int16_t golfer : SlotGolfers)
        if (golfer != EMPTY_SLOT)
            filled[n++] = golfer;
    for (int j = 0; j < MAX_PLAYERS; j++)
        SlotGolfers[j] = j < n ? filled[j] : EMPTY_SLOT;
}

void CompetitionPlayerSelectScreen::Enter()
{
    PlayerSelectScreen::Enter();
    if (GameType != GameTypeTour)
        return;
    // Called for its effect on the panels, the notice on human slots without a professional; the
    // count itself is not used.
    CountQualifiedPlayers();
    for (int j = 0; j < HumanPlayerCount && j < slotCount; j++)
        if (slotPanels[j])
            CopyControlText(slotPanels[j]->hint, sizeof slotPanels[j]->hint, FrontEndText(9, 5));
}

void CompetitionPlayerSelectScreen::Update(char* hint, int hintLength)
{
    const bool normalMode = promptMode == 0;
    PlayerSelectScreen::Update(hint, hintLength);
    // Runs after the base update so that the tour's rule decides: with three humans and two
    // professionals, continueAllowed becomes 0. The call also puts the notice back over any name
    // the base update wrote.
    if (normalMode && GameType == GameTypeTour)
        continueAllowed = CountQualifiedPlayers() == HumanPlayerCount ? 1 : 0;
}

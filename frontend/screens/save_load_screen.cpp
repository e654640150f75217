/*
 * Runs the screen that lists save files, previews them and loads, saves or deletes the chosen one.
 * Update takes one of two paths by promptShown: browsing handles the selectors, list and player
 * spinner, and a click on a row records the file and opens the prompt; the prompt takes a
 * description when saving, then the answer, runs the action and shows its result until OK. The
 * listing, listCount and the preview index belong together, so ListSaveFiles renews them in one
 * go. Enter has to build the controls before it lists files, because the selectors decide what is
 * listed. The flags startRequest and backToFirst outlive the prompt for the shell to act on.
 */
#include "frontend/screens/save_load_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "platform/core/little_endian.h"
#include "platform/core/memory.h"
#include "platform/text/name_fitting.h"
#include "session/game_setup.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/competition_block.h"
#include "session/saves/player_file.h"
#include "session/saves/roster_block.h"
#include "session/saves/round_block.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int LIST_VISIBLE_ROWS = 6;
// Counted from the start of a competition file, where the roster and round blocks come first.
constexpr int COMPETITION_BLOCK_OFFSET = ROSTER_BLOCK_SIZE + ROUND_BLOCK_SIZE;
constexpr uint8_t KEY_OK = 'O';

bool HoveredOrPressed(uint8_t state)
{
    return state == CONTROL_HOVER || state == CONTROL_PRESSED;
}

// Looks only at the last key: after Y and then X in one frame, Y no longer counts. The key stays
// in the queue, so whoever acts on it has to clear the queue.
bool NewestTypedIs(int key)
{
    const int count = ByteQueueCount(&TypedKeys);
    return count > 0 && *ByteQueuePeekBack(&TypedKeys, 1) == key;
}

bool Pressed(const TextButton* button)
{
    return button && button->state == CONTROL_PRESSED;
}

// The values are the positions in textEntries, so the order of that array decides what
// OptionSelectorGetValue returns. The local arrays hold three items, which makes 3 the largest
// count allowed.
OptionSelector* MakeSelector(int x, int y, int labelEntry, int hintEntry, const int* textEntries, int count)
{
    const char* texts[3];
    int32_t values[3];
    for (int i = 0; i < count; i++) {
        texts[i] = FrontEndText(12, textEntries[i]);
        values[i] = i;
    }
    return MakeCourseScreenSelector(x, y, 150, FrontEndText(12, labelEntry), FrontEndText(12, hintEntry), texts,
                                    values, count);
}

// The button is exactly as wide as its text in FONT9. A text 30 pixels wide centred on 271 starts
// at 256.
TextButton* MakeCentredButton(int centreX, int y, const char* text)
{
    TextButtonRecord r{};
    r.width = static_cast<uint16_t>(TextWidthIn(FrontEndFonts[FONT9], text));
    r.height = 18;
    r.x = static_cast<int16_t>(centreX - (r.width / 2));
    r.y = static_cast<int16_t>(y);
    CopyControlText(r.text, sizeof r.text, text);
    SetControlFonts(r, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    return MakeScreenControl<TextButton>(r, TextButtonCreate);
}

// AbbreviateName takes no font, so FONT9 is made current for the width to be measured in. It stays
// current afterwards, and a caller that prints next has to set its own font.
std::string GolferNameFitted(const char* name, int width)
{
    SetFont(FrontEndFonts[FONT9]);
    const char* fitted = AbbreviateName(name, static_cast<uint16_t>(width));
    return fitted ? fitted : "";
}

}  // namespace

// Fills out completely: resize pads the name with spaces, or cuts it, to one character less than
// the buffer, and the copy then brings the terminator along. A player file without a valid golfer
// index gets a name of spaces only.
void DefaultSaveName(int games, int golfer, char out[SAVE_NAME_TEXT_SIZE])
{
    std::string name = "GAME NAME";
    if (!games)
        name = golfer >= 0 && golfer < ROSTER_SIZE ? GolferNameFitted(GolferRoster[golfer].name, 140) : "";
    name.resize(SAVE_NAME_TEXT_SIZE - 1, ' ');
    std::memcpy(out, name.c_str(), SAVE_NAME_TEXT_SIZE);
}

// The number of leading bytes SavePreviewFor needs for the kind. Other game files need no more
// than the roster part, since their preview reads only roster block fields.
int SavePreviewSize(uint8_t kind)
{
    switch (kind) {
    case SAVE_LIST_GOLFER: return GOLFER_FILE_SIZE;
    case SAVE_LIST_COMPETITION: return COMPETITION_FILE_SIZE;
    default: return ROSTER_FILE_SIZE;
    }
}

// The buffer b must hold at least SavePreviewSize(kind) bytes. A golfer fills four lines and a
// game two; the unused labels stay empty, and DrawSavePreview skips them.
SavePreviewLines SavePreviewFor(uint8_t kind, const uint8_t* b)
{
    SavePreviewLines lines;
    char text[32];
    if (kind == SAVE_LIST_GOLFER) {
        const uint8_t* p = b + PF_PROFILE;
        // The file's name field is outside input: at most 17 characters of it are a name.
        char name[NAME_FIT_CHARACTERS + 1] = {};
        std::memcpy(name, p + GP_NAME, NAME_FIT_CHARACTERS);
        lines.labels[0] = FrontEndText(12, 40);
        lines.values[0] = GolferNameFitted(name, 100);
        // The byte is signed, and a positive handicap is shown with a minus sign: 7 becomes "-7",
        // while 0 stays "0".
        const int handicap = static_cast<int8_t>(p[GP_HANDICAP]);
        std::snprintf(text, sizeof text, handicap > 0 ? "-%d" : "%d", handicap);
        lines.labels[1] = FrontEndText(12, 41);
        lines.values[1] = text;
        lines.labels[2] = FrontEndText(12, 42);
        lines.values[2] = FrontEndText(12, p[GP_CATEGORY] == CATEGORY_PROFESSIONAL ? 51 : 50);
        std::snprintf(text, sizeof text, "$%lu", static_cast<unsigned long>(ReadU32(p + GP_CAREER_MONEY)));
        lines.labels[3] = FrontEndText(12, 43);
        lines.values[3] = text;
        return lines;
    }
    lines.labels[0] = FrontEndText(12, 44);
    if (kind == SAVE_LIST_COMPETITION) {
        // The low four bits take precedence over the high four: 0x02 and 0x12 both give entry 6,
        // 0x10 gives 7, and 0 gives 0.
        const uint8_t modes = b[COMPETITION_BLOCK_OFFSET + CB_MODES];
        const int entry = (modes & 0x0F) ? 6 : ((modes >> 4) ? 7 : 0);
        lines.values[0] = FrontEndText(1, entry);
    } else {
        // Only the low four bits are the type, so 0x42 means type 2. They can hold up to 15, and a
        // type outside the table leaves the value blank beside its label.
        const int type = b[RB_TYPE_AND_PLAYERS] & 0x0F;
        if (type < GAME_TYPE_COUNT)
            lines.values[0] = FrontEndText(1, type);
    }
    lines.labels[1] = FrontEndText(12, 45);
    // A count above four cannot be right for a game, so the label stands without a number.
    const int humans = b[RB_HUMAN_PLAYERS];
    if (humans <= 4) {
        std::snprintf(text, sizeof text, "%d", humans);
        lines.values[1] = text;
    }
    return lines;
}

SaveLoadScreen::SaveLoadScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

// Leave frees the parts but keeps the listing, which is released here.
SaveLoadScreen::~SaveLoadScreen()
{
    FreeParts();
    OwnedPointerFree(&listing);
}

// Both Leave and the destructor come through here, so the parts may already be gone. Each control
// or sprite set added to Enter needs its line here too.
void SaveLoadScreen::FreeParts()
{
    DestroyScreenControl(actionSelector, OptionSelectorDestroy);
    DestroyScreenControl(kindSelector, OptionSelectorDestroy);
    DestroyScreenControl(deleteKindSelector, OptionSelectorDestroy);
    DestroyScreenControl(fileList, ListBoxDestroy);
    DestroyScreenControl(previewArea, FramedBoxDestroy);
    DestroyScreenControl(promptArea, FramedBoxDestroy);
    DestroyScreenControl(yesButton, TextButtonDestroy);
    DestroyScreenControl(noButton, TextButtonDestroy);
    DestroyScreenControl(okButton, TextButtonDestroy);
    DestroyScreenControl(nameEntry, TextEntryDestroy);
    DestroyScreenControl(playerSpinner, SpinnerDestroy);
    DestroyScreenControl(namePanel, TextPanelDestroy);
    FreeScreenSprites(selectorSprites);
    FreeScreenSprites(statsSprites);
    FreeScreenSprites(digitSprites);
    FreeScreenSprites(panelSprites);
}

// Without its selector the screen counts as loading, the action that writes no save file.
int SaveLoadScreen::Action() const
{
    return actionSelector ? OptionSelectorGetValue(actionSelector) : SAVE_ACTION_LOAD;
}

// The two kind selectors have opposite orders: games are value 1 when deleting and value 0
// otherwise. A missing selector means player files when deleting and games in the other actions.
int SaveLoadScreen::ListedGames() const
{
    if (Action() == SAVE_ACTION_DELETE)
        return (deleteKindSelector && OptionSelectorGetValue(deleteKindSelector) == 1) ? 1 : 0;
    return (!kindSelector || OptionSelectorGetValue(kindSelector) == 0) ? 1 : 0;
}

int SaveLoadScreen::IsNewSaveChosen() const
{
    return Action() == SAVE_ACTION_SAVE && fileList && ListBoxChosenRow(fileList) == 0 ? 1 : 0;
}

int SaveLoadScreen::Player() const
{
    return playerSpinner ? SpinnerGetValue(playerSpinner) : 1;
}

// The listing entry of a list row; -1 for the new-file row and rows without an entry.
int SaveLoadScreen::FileOfRow(int row) const
{
    // Saving puts the new-file row on top, which shifts the files down by one: row 3 is entry 2
    // and row 0 gives -1. In the other actions row 3 is entry 3.
    const int index = Action() == SAVE_ACTION_SAVE ? row - 1 : row;
    return (index >= 0 && index < listCount && ListedSaves(&listing)) ? index : -1;
}

void SaveLoadScreen::ShowPlayerName()
{
    const int golfer = CreatedGolferOfSlot(Player());
    TextPanelSetText(namePanel, golfer >= 0 ? GolferNameFitted(GolferRoster[golfer].name, 140).c_str() : "");
}

// Rebuilds the listing for the current action and kind. The preview and hover positions are
// dropped first, because they refer to the old listing and could point to a different file in the
// new one.
void SaveLoadScreen::ListSaveFiles()
{
    previewIndex = -1;
    previewRow = -1;
    lastHoveredRow = -1;
    listEmpty = 1;
    int count = 0;
    char** descriptions = nullptr;
    if (ListedGames()) {
        ControlSetFocused(namePanel);
        descriptions = ListGameSaves(&listing, &count);
    } else {
        ControlSetNormal(namePanel);
        descriptions = ListPlayerSaves(&listing, &count);
    }
    TextPanelUpdate(namePanel);
    // Without an array there is nothing to read, whatever count says; zero keeps the loop below
    // and FileOfRow away from it.
    if (!descriptions)
        count = 0;
    listCount = count;
    // Counts files only, so the new-file row of a save does not stop the empty message.
    if (count != 0)
        listEmpty = 0;
    std::vector<std::string> rows;
    if (Action() == SAVE_ACTION_SAVE)
        rows.emplace_back(FrontEndText(12, 15));
    // The descriptions are copied, cut to the length a save name can have, because the array is
    // freed right after. A null description becomes an empty row, which keeps rows and entries in
    // step.
    for (int i = 0; i < count; i++)
        rows.emplace_back(std::string(descriptions[i] ? descriptions[i] : "").substr(0, SAVE_NAME_TEXT_SIZE - 1));
    MemFree(descriptions);
    // The pointers are collected only once rows is complete: a vector that grows moves its
    // strings, and pointers taken earlier could dangle.
    std::vector<const char*> texts;
    for (const std::string& row : rows)
        texts.push_back(row.c_str());
    if (fileList)
        (void)ListBoxRebuild(fileList, texts.data(), static_cast<int>(texts.size()));
}

// The default depends on both the listed kind and the player, so it has to be set again when
// either has changed.
void SaveLoadScreen::SetDefaultSaveName()
{
    DefaultSaveName(ListedGames(), CreatedGolferOfSlot(Player()), saveName);
    TextEntryReset(nameEntry, saveName);
}

// previewIndex stays -1 unless the whole start of the file was read, so a valid index vouches for
// previewBytes. An index of -1, as the new-file row has, simply clears the preview.
void SaveLoadScreen::LoadSavePreview(int index)
{
    previewIndex = -1;
    const SaveDescription* listed = ListedSaves(&listing);
    if (index < 0 || index >= listCount || !listed)
        return;
    const int need = SavePreviewSize(listed[index].kind);
    const int32_t read = ReadDataFileStart(listed[index].fileName, previewBytes, static_cast<size_t>(need));
    // A file that changed since it was listed shows nothing rather than another's bytes.
    if (read == need)
        previewIndex = index;
}

// Starts each visit with no prompt, result or request left from the last one, then builds the
// controls. The listing and default name come last because they read the selectors, the spinner
// and the name panel.
void SaveLoadScreen::Enter()
{
    promptShown = 0;
    resultCode = 0;
    resultShown = 0;
    nameConfirmed = 0;
    listEmpty = 1;
    previewIndex = -1;
    chosenIndex = -1;
    backToFirst = 0;
    startRequest = 0;
    ByteQueueClear(&TypedKeys);
    LoadScreenBackdrop(this);

    selectorSprites = LoadScreenSprites("multisel");
    statsSprites = LoadScreenSprites("stats");
    digitSprites = LoadScreenSprites("playrnum");
    panelSprites = LoadScreenSprites("namesel");

    // The positions carry meaning: ACTIONS follows the SaveLoadAction values 0 to 2, and
    // ListedGames relies on games being first in KINDS and second in DELETE_KINDS. Reordering a
    // table changes what the screen does.
    static const int ACTIONS[] = {2, 3, 4};
    static const int KINDS[] = {7, 8};
    static const int DELETE_KINDS[] = {12, 13};
    actionSelector = MakeSelector(141, 81, 0, 1, ACTIONS, 3);
    kindSelector = MakeSelector(286, 81, 5, 6, KINDS, 2);
    // Shares its place with kindSelector; Draw and UpdateBrowsing use just the one that fits the
    // action.
    deleteKindSelector = MakeSelector(286, 81, 5, 6, DELETE_KINDS, 2);

    // The list is created without rows and filled by ListSaveFiles below. If creation fails the
    // pointer goes back to null, which the rest of the screen checks for.
    const ListBoxRecord list = StatsListRecord(81, 132, FrontEndText(12, 14), LIST_VISIBLE_ROWS);
    fileList = NewControlPart<ListBox>();
    if (fileList && !ListBoxCreate(fileList, &list, nullptr, 0)) {
        FreeControlPart(fileList);
        fileList = nullptr;
    }
    if (fileList)
        fileList->showFrame = 0;

    // At least one player is offered, even when HumanPlayerCount is zero.
    playerSpinner = MakePlayerSpinner(477, 143, FrontEndText(12, 52), std::max<int>(1, HumanPlayerCount));

    TextPanelRecord n{};
    n.x = 273;
    n.y = 143;
    n.width = 200;
    n.height = 21;
    SetControlFonts(n, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    namePanel = MakeScreenControl<TextPanel>(n, TextPanelCreate);
    if (namePanel)
        namePanel->showFrame = 0;
    ShowPlayerName();

    TextEntryRecord e{};
    e.x = 321;
    e.y = 339;
    e.width = 350;
    e.height = 21;
    SetControlFonts(e, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    e.leftEndFrame = 13;
    e.rightEndFrame = 15;
    e.middleFrame = 14;
    e.maxLength = SAVE_NAME_TEXT_SIZE;
    e.maxWidth = 140;
    nameEntry = MakeScreenControl<TextEntry>(e, TextEntryCreate);

    yesButton = MakeCentredButton(271, 345, FrontEndText(12, 25));
    noButton = MakeCentredButton(371, 345, FrontEndText(12, 26));
    okButton = MakeCentredButton(321, 345, FrontEndText(12, 33));

    FramedBoxRecord preview{};
    preview.x = 272;
    preview.y = 173;
    preview.width = 200;
    preview.height = 95;
    // A framed box is 20 + 15 x rows high: five rows give its 95 pixels.
    preview.rows = 5;
    previewArea = MakeScreenControl<FramedBox>(preview, FramedBoxCreate);
    FramedBoxRecord prompt{};
    prompt.x = 146;
    prompt.y = 290;
    prompt.width = 350;
    prompt.height = 80;
    // Four rows give its 80 pixels.
    prompt.rows = 4;
    promptArea = MakeScreenControl<FramedBox>(prompt, FramedBoxCreate);

    ListSaveFiles();
    SetDefaultSaveName();
}

// Goes back to browsing and drops leftover keys, so that an answer does not carry over.
// startRequest and backToFirst are left alone, since a loaded game closes the prompt before the
// shell has seen them.
void SaveLoadScreen::ClosePrompt()
{
    ByteQueueClear(&TypedKeys);
    ListBoxResetRows(fileList);
    if (fileList)
        ControlSetNormal(fileList);
    promptShown = 0;
    resultCode = 0;
    resultShown = 0;
    nameConfirmed = 0;
}

void SaveLoadScreen::UpdateBrowsing(char* hint, int hintLength)
{
    continueAllowed = 1;
    barsLocked = 0;
    // Taken before the selectors move, so the end of the update can tell whether the kind of file
    // changed. A change of action alone can do that, as deleting has its own kind selector.
    const int listedBefore = ListedGames();
    OptionSelectorUpdate(actionSelector);
    const bool actionChanged = actionSelector && actionSelector->changed;
    ListBoxUpdate(fileList);
    if (fileList && HoveredOrPressed(fileList->state))
        CopyHint(hint, hintLength, fileList->hint);

    // A click in the frame of an action change is ignored: the rows still belong to the old
    // action, and FileOfRow, which already counts for the new one, could pick the neighbouring
    // file.
    if (!actionChanged && fileList && fileList->clicked) {
        const int row = fileList->chosen;
        const int index = FileOfRow(row);
        const SaveDescription* listed = ListedSaves(&listing);
        const bool newSave = Action() == SAVE_ACTION_SAVE && row == 0;
        // A row without a file behind it asks nothing.
        if (newSave || index >= 0) {
            promptShown = 1;
            nameConfirmed = 0;
            resultCode = 0;
            ByteQueueClear(&TypedKeys);
            chosenIndex = index;
            // The name is copied because ListSaveFiles renews the listing while the prompt is
            // still open. It stays empty for a new save, whose chosenIndex is -1.
            chosenFile[0] = '\0';
            if (index >= 0)
                CopyControlText(chosenFile, sizeof chosenFile, listed[index].fileName);
            if (newSave) {
                // Set afresh because the spinner may have moved to another player since the last
                // default. An existing file offers its own description instead.
                SetDefaultSaveName();
            } else if (Action() == SAVE_ACTION_SAVE) {
                CopyControlText(saveName, sizeof saveName, listed[index].description);
                TextEntryReset(nameEntry, saveName);
            }
            // What the prompt decides on is the chosen file as it is now.
            LoadSavePreview(index);
            previewRow = index >= 0 ? row : -1;
            // Leaving here keeps the kind selector and the spinner from changing under the prompt
            // that was just opened.
            return;
        }
    }

    // The file is read only when the pointer reaches another row, not in each frame it rests
    // there. The new-file row has no entry and leaves the last preview standing.
    if (fileList && fileList->hoveredRow >= 0 && fileList->hoveredRow != lastHoveredRow) {
        const int row = fileList->hoveredRow;
        lastHoveredRow = row;
        const int index = FileOfRow(row);
        if (index >= 0) {
            LoadSavePreview(index);
            previewRow = row;
        }
    }

    OptionSelector* kind = Action() == SAVE_ACTION_DELETE ? deleteKindSelector : kindSelector;
    OptionSelectorUpdate(kind);
    bool relist = actionChanged || (kind && kind->changed);
    for (OptionSelector* selector : {actionSelector, kindSelector, deleteKindSelector})
        PassSelectorHint(selector, hint, hintLength);
    if (relist) {
        ListSaveFiles();
        // The default name is replaced only when the list switches between games and player files.
        if (ListedGames() != listedBefore)
            SetDefaultSaveName();
    }

    if (playerSpinner) {
        // The player matters for player files, so with games listed the panel and the arrows are
        // put in the focused state, and hovering there shows entry 63 instead of the spinner's own
        // hint.
        if (ListedGames()) {
            ControlSetFocused(namePanel);
            SpinnerFocusArrows(playerSpinner);
            SpinnerUpdate(playerSpinner);
        } else {
            SpinnerUnfocusArrows(playerSpinner);
            SpinnerUpdate(playerSpinner);
            ControlSetNormal(namePanel);
        }
        if (HoveredOrPressed(playerSpinner->state))
            CopyHint(hint, hintLength, playerSpinner->hint);
        else if (playerSpinner->state == CONTROL_FOCUSED_HOVER)
            CopyHint(hint, hintLength, FrontEndText(12, 63));
        if (playerSpinner->state == CONTROL_PRESSED)
            ShowPlayerName();
    }
}

// Works in stages, usually one per frame: description, tour check, YES or NO, result. The shell's
// bars and the continue step stay locked throughout.
void SaveLoadScreen::UpdatePrompt()
{
    continueAllowed = 0;
    barsLocked = 1;
    if (fileList) {
        ControlSetFocused(fileList);
        ListBoxUpdate(fileList);
        // The chosen row is marked as pressed after the list's own update, so the mark has the
        // last word in the frame. The bounds check covers a list that became shorter after a
        // delete.
        const int row = fileList->chosen;
        if (row < fileList->count && fileList->rows) {
            fileList->rows[row].state = CONTROL_PRESSED;
            fileList->rows[row].currentFont = fileList->rows[row].pressedFont;
        }
    }
    const int action = Action();
    const int games = ListedGames();

    if (action == SAVE_ACTION_SAVE && !nameConfirmed) {
        // Keys reach the entry in the order they were typed. The queue is then emptied and the
        // frame ends, so a Y typed within the description cannot answer the question that follows.
        for (int i = 0; i < ByteQueueCount(&TypedKeys); i++)
            TextEntryHandleKey(nameEntry, *ByteQueueAt(&TypedKeys, i));
        ByteQueueClear(&TypedKeys);
        if (nameEntry && TextEntryIsConfirmed(nameEntry)) {
            CopyControlText(saveName, sizeof saveName, TextEntryTrimText(nameEntry));
            nameConfirmed = 1;
        }
        return;
    }

    // An amateur's file does not join a tour; an unreadable file is left to the loader.
    refusedThisFrame = 0;
    // The category is read from previewBytes, so the check applies only while they belong to the
    // chosen file. YES and NO are never reached for a refused file, and it is not loaded.
    if (resultCode == 0 && action == SAVE_ACTION_LOAD && !games && GameType == GameTypeTour &&
        previewIndex >= 0 && previewIndex == chosenIndex &&
        previewBytes[PF_PROFILE + GP_CATEGORY] != CATEGORY_PROFESSIONAL) {
        resultCode = SAVE_RESULT_TOUR_REFUSAL;
        // DrawSavePrompt leaves out the prompt for this one frame; the next update clears the flag
        // and shows the refusal with its OK button.
        refusedThisFrame = 1;
        return;
    }

    if (!resultShown && resultCode == 0) {
        TextButtonUpdate(yesButton);
        TextButtonUpdate(noButton);
        if (Pressed(yesButton) || NewestTypedIs('Y')) {
            // Emptied before the action because the result is handled further down in this same
            // frame, where old keys could be taken for an OK.
            ByteQueueClear(&TypedKeys);
            // The request is put together while the list still has the chosen row; ListSaveFiles
            // rebuilds it afterwards.
            SaveActionRequest request{action, games, Player(), chosenFile, IsNewSaveChosen(), saveName};
            const SaveActionOutcome outcome = ExecuteSaveAction(request);
            resultCode = static_cast<uint8_t>(outcome.result);
            if (outcome.startRequest)
                startRequest = 1;
            if (outcome.backToFirst)
                backToFirst = 1;
            // A load may have changed the player's golfer, and a save or delete changes the files.
            // After a failure the list stays as it was.
            if (outcome.result == SAVE_DONE) {
                ShowPlayerName();
                ListSaveFiles();
            }
        } else if (Pressed(noButton) || NewestTypedIs('N')) {
            ClosePrompt();
            return;
        }
    }

    if (resultCode != 0) {
        if (action == SAVE_ACTION_LOAD && games && resultCode == SAVE_DONE) {
            // The shell leaves the screen on the flag the load set.
            ClosePrompt();
            return;
        }
        // With resultShown set, the question is not handled again while the message waits for OK,
        // the O key or Return.
        resultShown = 1;
        TextButtonUpdate(okButton);
        if (Pressed(okButton) || NewestTypedIs(KEY_OK) || NewestTypedIs('\r'))
            ClosePrompt();
    }
}

// The prompt gets no hint buffer, so hints come only from browsing. A click that opens the prompt
// is followed up from the next frame on.
void SaveLoadScreen::Update(char* hint, int hintLength)
{
    if (promptShown)
        UpdatePrompt();
    else
        UpdateBrowsing(hint, hintLength);
    FramedBoxUpdate(previewArea);
    FramedBoxUpdate(promptArea);
}

void SaveLoadScreen::DrawSavePrompt()
{
    if (refusedThisFrame)
        return;
    SavePromptSituation situation{Action(), ListedGames(), IsNewSaveChosen(), nameConfirmed, resultCode,
                                  chosenFile};
    const SavePromptLines lines = SavePromptFor(situation);
    // The prompt area is not drawn, but its texts are its own.
    const TextOwnerScope owner("prompt area", promptArea ? promptArea->x : 0, promptArea ? promptArea->y : 0,
                               promptArea ? promptArea->width : 0, promptArea ? promptArea->height : 0);
    SetFont(FrontEndFonts[FONTSW]);
    SetTextAlignment(1);
    // 321 is the middle of the prompt area: 146 plus half of 350.
    PrintStringAt(lines.first.c_str(), 321, 314);
    // The entry takes the place of the second line. It is drawn left-aligned, and since the
    // alignment is shared by all text drawing it has to be switched around the call.
    if (lines.entry) {
        SetTextAlignment(0);
        TextEntryDraw(nameEntry);
        SetTextAlignment(1);
    } else {
        SetFont(FrontEndFonts[FONTSW]);
        PrintStringAt(lines.second.c_str(), 321, 326);
    }
    // The buttons are drawn left-aligned from their own left edges, where their hot spots
    // lie: printed in the centred alignment the lines leave behind, each word would stand
    // half its width left of the spot that takes its click.
    SetTextAlignment(0);
    if (lines.buttons == SAVE_PROMPT_YES_NO) {
        TextButtonDraw(yesButton);
        TextButtonDraw(noButton);
    } else if (lines.buttons == SAVE_PROMPT_OK) {
        TextButtonDraw(okButton);
    }
    SetTextAlignment(0);
}

void SaveLoadScreen::DrawSavePreview()
{
    const SaveDescription* listed = ListedSaves(&listing);
    if (previewIndex < 0 || previewIndex >= listCount || !listed)
        return;
    const uint8_t kind = listed[previewIndex].kind;
    // Its texts keep clear of the edge lines the backdrop draws round the area.
    const TextOwnerScope owner("details area", previewArea ? previewArea->x + 2 : 0,
                               previewArea ? previewArea->y + 2 : 0, previewArea ? previewArea->width - 4 : 0,
                               previewArea ? previewArea->height - 4 : 0);
    char title[64];
    // Rows count from zero, so the file in row 2 is titled 3. The title is centred at 372, which
    // is 272 plus half the area's width of 200.
    std::snprintf(title, sizeof title, "%s %d", FrontEndText(12, kind == SAVE_LIST_GOLFER ? 38 : 39),
                  previewRow + 1);
    SetFont(FrontEndFonts[FONT5]);
    SetTextAlignment(1);
    PrintStringAt(title, 372, 193);
    SetTextAlignment(0);
    const SavePreviewLines lines = SavePreviewFor(kind, previewBytes);
    // Set after SavePreviewFor, which makes FONT9 current when it fits a golfer's name.
    SetFont(FrontEndFonts[FONTSW]);
    for (int k = 0; k < 4; k++) {
        if (lines.labels[k].empty())
            continue;
        // Lines stand 12 pixels apart, at 215, 227, 239 and 251. A value may be empty beside its
        // label.
        PrintStringAt(lines.labels[k].c_str(), 287, 215 + (12 * k));
        PrintStringAt(lines.values[k].c_str(), 407, 215 + (12 * k));
    }
}

void SaveLoadScreen::Draw()
{
    TextPanelDraw(namePanel, panelSprites);
    ListBoxDraw(fileList, statsSprites);
    OptionSelectorDraw(actionSelector, selectorSprites);
    OptionSelectorDraw(Action() == SAVE_ACTION_DELETE ? deleteKindSelector : kindSelector, selectorSprites);
    if (promptShown)
        DrawSavePrompt();
    SpinnerDraw(playerSpinner, digitSprites);
    DrawSavePreview();
    // Entry 9 stands for a list without games and entry 6 for one without player files.
    if (listEmpty) {
        SetFont(FrontEndFonts[FONT9]);
        SetTextAlignment(1);
        PrintStringAt(FrontEndText(9, ListedGames() ? 9 : 6), 173, 174);
        SetTextAlignment(0);
    }
}

void SaveLoadScreen::Leave()
{
    FreeParts();
    // A loaded golfer file may change the ranking.
    RankGolfers();
}

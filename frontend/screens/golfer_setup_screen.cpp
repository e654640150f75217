/*
 * Edits the name, looks and build of the created golfer in the slot picked on the spinner, and
 * shows the result on the 3D preview. Enter makes the controls before ShowGolfer fills them from
 * GolferRoster, and Update writes changes straight back to the roster, replacing only the parts of
 * the preview that differ. Typing a name is a separate mode, marked by editingName, in which the
 * pointer and the bars are locked until TakeName or Leave releases them.
 */
#include "frontend/screens/golfer_setup_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "network/game_messages.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/player_file.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// label, hint and firstText are text numbers in group 14, and the options take count texts in a
// row from firstText. shownLook is the entry of looks that tells which option is current.
struct LookSelectorLayout {
    int x, y;
    int label, hint;
    int firstText, count;
    int shownLook;
};

// The row number is also the selector number in WriteLookSelection, so the two must keep the same
// order. Each shownLook must be an entry which that case writes: row 0 offers texts 11 to 14 as
// values 0 to 3 and is read back from looks[10].
const LookSelectorLayout LOOK_LAYOUT[LOOK_SELECTOR_COUNT] = {
    {117, 127, 1, 18, 11, 4, 10},
    {117, 211, 2, 19, 26, 8, 13},
    {393, 158, 3, 20, 34, 8, 4},
    {117, 297, 22, 21, 42, 8, 12},
};

bool HoveredOrPressed(uint8_t state)
{
    return state == CONTROL_HOVER || state == CONTROL_PRESSED;
}

// An option's value is its position from 0, and that number is what goes into the looks or the
// build bits.
OptionSelector* MakeSelector(int x, int y, int label, int hint, int firstText, int count)
{
    std::vector<const char*> texts;
    std::vector<int32_t> values;
    for (int i = 0; i < count; i++) {
        texts.push_back(FrontEndText(14, firstText + i));
        values.push_back(i);
    }
    return MakeCourseScreenSelector(x, y, 150, FrontEndText(14, label), FrontEndText(14, hint), texts.data(),
                                    values.data(), count);
}

}  // namespace

// One selector sets several looks that must agree. looks[8] has two possible owners: selector 0
// when both family bits are clear, otherwise selector 3. With a family bit set, value 5 on
// selector 3 goes to looks 12, 9 and 8, and selector 0 then leaves looks[8] alone.
void WriteLookSelection(GolferProfile& g, int selector, uint32_t value)
{
    const bool familyBitsZero = (g.lookBits & (LOOK_MALE | LOOK_BIT5)) == 0;
    switch (selector) {
    case 0:
        g.looks[10] = g.looks[0] = g.looks[7] = g.looks[11] = value;
        if (familyBitsZero)
            g.looks[8] = value;
        break;
    case 1: g.looks[13] = g.looks[1] = value; break;
    case 2: g.looks[4] = value; break;
    case 3:
        g.looks[12] = g.looks[9] = value;
        if (!familyBitsZero)
            g.looks[8] = value;
        break;
    default: break;
    }
}

// Replaces the bits GolferBuild reads and keeps those outside the mask; build 2 is stored as 0x08.
void WriteGolferBuild(GolferProfile& g, int build)
{
    g.textureBits = static_cast<uint8_t>((g.textureBits & ~TEXTURE_MODEL_MASK) | ((build & 0x03) << 2));
}

GolferSetupScreen::GolferSetupScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

GolferSetupScreen::~GolferSetupScreen()
{
    FreeParts();
}

// Covers the controls and sprites only; the preview is released separately in Leave. The
// destructor calls this again after Leave.
void GolferSetupScreen::FreeParts()
{
    FreeScreenSprites(selectorSprites);
    FreeScreenSprites(panelSprites);
    FreeScreenSprites(digitSprites);
    DestroyScreenControl(familySelector, OptionSelectorDestroy);
    for (OptionSelector*& s : lookSelectors)
        DestroyScreenControl(s, OptionSelectorDestroy);
    DestroyScreenControl(buildSelector, OptionSelectorDestroy);
    DestroyScreenControl(namePanel, TextPanelDestroy);
    DestroyScreenControl(nameEntry, TextEntryDestroy);
    DestroyScreenControl(playerSpinner, SpinnerDestroy);
}

// The spinner counts slots from 1, and slot 1 stands in when there is no spinner. A negative
// result means the slot has no created golfer, so callers test it before indexing GolferRoster.
int GolferSetupScreen::ChosenGolfer() const
{
    return CreatedGolferOfSlot(playerSpinner ? SpinnerGetValue(playerSpinner) : 1);
}

// The selectors and the name panel show the golfer; none for -1.
void GolferSetupScreen::ShowGolfer(int golfer)
{
    // Only the name is emptied; the selectors keep their last positions, and callers make them
    // inactive through SetActive.
    if (golfer < 0) {
        TextPanelSetText(namePanel, "");
        return;
    }
    const GolferProfile& g = GolferRoster[golfer];
    TextPanelSetText(namePanel, g.name);
    for (int i = 0; i < LOOK_SELECTOR_COUNT; i++)
        OptionSelectorSelectValue(lookSelectors[i], static_cast<int32_t>(g.looks[LOOK_LAYOUT[i].shownLook]));
    OptionSelectorSelectValue(familySelector, GolferFamily(g));
    const int build = GolferBuild(g);
    // Family 1 has just two models, so builds 1 to 3 all show as option 1, in step with
    // PreviewModelKind. Family 0 shows its build unchanged.
    OptionSelectorSelectValue(buildSelector, GolferFamily(g) == 1 ? (build == 0 ? 0 : 1) : build);
}

// withPanel is false while a name is being typed, which leaves the name panel's state untouched.
void GolferSetupScreen::SetActive(bool active, bool withPanel)
{
    for (OptionSelector* s : lookSelectors)
        SetSelectorActive(s, active);
    SetSelectorActive(buildSelector, active);
    if (namePanel && withPanel) {
        if (active)
            ControlSetNormal(namePanel);
        else
            ControlSetFocused(namePanel);
    }
    if (playerSpinner) {
        if (active)
            SpinnerUnfocusArrows(playerSpinner);
        else
            SpinnerFocusArrows(playerSpinner);
    }
}

void GolferSetupScreen::Enter()
{
    selectorSprites = LoadScreenSprites("multisel");
    panelSprites = LoadScreenSprites("namesel");
    digitSprites = LoadScreenSprites("playrnum");
    LoadScreenBackdrop(this);
    editingName = 0;

    // The count passed is at least 1, even if HumanPlayerCount is 0.
    playerSpinner = MakePlayerSpinner(41, 193, FrontEndText(14, 25), std::max<int>(1, HumanPlayerCount));

    TextPanelRecord n{};
    n.x = 169;
    n.y = 84;
    n.width = 250;
    n.height = 21;
    CopyControlText(n.hint, sizeof n.hint, FrontEndText(14, 23));
    SetControlFonts(n, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    n.leftEndFrame = 13;
    n.rightEndFrame = 15;
    n.middleFrame = 14;
    namePanel = MakeScreenControl<TextPanel>(n, TextPanelCreate);
    if (namePanel)
        namePanel->showFrame = 0;

    TextEntryRecord e{};
    // The panel's x plus half its width, 294. The entry shares the panel's y, width and height
    // because it takes the panel's place during editing.
    e.x = static_cast<int16_t>(169 + 125);
    e.y = 84;
    e.width = 250;
    e.height = 21;
    SetControlFonts(e, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    e.leftEndFrame = 13;
    e.rightEndFrame = 15;
    e.middleFrame = 14;
    e.maxLength = GOLFER_NAME_SIZE;
    e.maxWidth = 0;
    nameEntry = MakeScreenControl<TextEntry>(e, TextEntryCreate);

    familySelector = MakeSelector(112, 137, 0, 17, 4, 2);
    for (int i = 0; i < LOOK_SELECTOR_COUNT; i++) {
        const LookSelectorLayout& l = LOOK_LAYOUT[i];
        lookSelectors[i] = MakeSelector(l.x, l.y, l.label, l.hint, l.firstText, l.count);
    }
    buildSelector = MakeSelector(393, 236, 50, 52, 54, 4);

    // ChosenGolfer reads the spinner, so the spinner has to exist by now.
    const int golfer = ChosenGolfer();
    ShowGolfer(golfer);
    const GolferProfile* g = golfer >= 0 ? &GolferRoster[golfer] : nullptr;
    // For a slot without a golfer the kind 0 is never used, as the null golfer keeps
    // InitGolferAnim from creating a model.
    InitGolferAnim(preview, g ? PreviewModelKind(GolferFamily(*g), GolferBuild(*g)) : 0, g);
    SetActive(golfer >= 0, true);
}

// Ends name editing. The pointer and the bars are released even when there is no golfer or text to
// store, or the screen would stay locked.
void GolferSetupScreen::TakeName(int golfer)
{
    const char* name = TextEntryTrimText(nameEntry);
    if (golfer >= 0 && name) {
        CopyControlText(GolferRoster[golfer].name, GOLFER_NAME_SIZE, name);
        TextPanelSetText(namePanel, GolferRoster[golfer].name);
    }
    ControlInput.enabled = 1;
    barsLocked = 0;
    editingName = 0;
    // Sent after the roster is written, so the message is made once the new name is in place.
    if (NetworkHosting && golfer >= 0)
        NetSendGolferProfile(golfer);
}

void GolferSetupScreen::Update(char* hint, int hintLength)
{
    // The shell's own controls switch the pointer back on after each frame.
    if (editingName)
        ControlInput.enabled = 0;
    // Taken before the controls run and compared with chosen below to tell whether the spinner
    // moved in this frame. The old build and family describe the model now on show.
    const int golfer = ChosenGolfer();
    const int buildBefore = golfer >= 0 ? GolferBuild(GolferRoster[golfer]) : -1;
    const int familyBefore = golfer >= 0 ? GolferFamily(GolferRoster[golfer]) : -1;

    for (OptionSelector* s : lookSelectors)
        OptionSelectorUpdate(s);
    TextPanelUpdate(namePanel);
    SpinnerUpdate(playerSpinner);
    OptionSelectorUpdate(buildSelector);
    const int chosen = ChosenGolfer();

    if (buildSelector && HoveredOrPressed(buildSelector->state))
        CopyHint(hint, hintLength, buildSelector->hint);
    // The selectors still hold the old golfer's options in the frame the slot changes, so edits
    // count only while chosen equals golfer. Without that test they could be written to the newly
    // chosen golfer.
    if (buildSelector && buildSelector->changed && chosen >= 0 && chosen == golfer) {
        GolferProfile& g = GolferRoster[chosen];
        // A build change means another model. The textures go first, while the handle is valid,
        // and the new model then needs its place, looks and pose again.
        DestroyPreviewLooks(preview);
        DestroyPreviewModel(preview);
        WriteGolferBuild(g, OptionSelectorGetValue(buildSelector));
        preview.model = CreatePreviewGolfer(PreviewModelKind(GolferFamily(g), GolferBuild(g)));
        PlacePreviewGolfer(preview);
        (void)LoadPreviewLooks(preview, g);
        StartPreviewPose(preview);
    }
    for (int i = 0; i < LOOK_SELECTOR_COUNT; i++) {
        OptionSelector* s = lookSelectors[i];
        if (!s)
            continue;
        if (HoveredOrPressed(s->state))
            CopyHint(hint, hintLength, s->hint);
        // A look changes only the textures, so the model keeps its place and its running pose.
        if (s->changed && chosen >= 0 && chosen == golfer) {
            DestroyPreviewLooks(preview);
            WriteLookSelection(GolferRoster[chosen], i, static_cast<uint32_t>(OptionSelectorGetValue(s)));
            (void)LoadPreviewLooks(preview, GolferRoster[chosen]);
        }
    }

    if (!editingName) {
        if (namePanel && HoveredOrPressed(namePanel->state))
            CopyHint(hint, hintLength, FrontEndText(14, 23));
        if (namePanel && namePanel->state == CONTROL_PRESSED && chosen >= 0) {
            editingName = 1;
            ControlInput.enabled = 0;
            barsLocked = 1;
            // Keys typed before editing began must not end up in the name.
            ByteQueueClear(&TypedKeys);
            TextEntryReset(nameEntry, GolferRoster[chosen].name);
        }
        if (playerSpinner && playerSpinner->state != CONTROL_NORMAL && InNormalFamily(playerSpinner->state))
            CopyHint(hint, hintLength, FrontEndText(14, 25));
        if (playerSpinner && playerSpinner->state == CONTROL_PRESSED && chosen != golfer) {
            ShowGolfer(chosen);
            // The old golfer's textures go in every case; the model goes too when the new slot is
            // empty.
            DestroyPreviewLooks(preview);
            if (chosen < 0)
                DestroyPreviewModel(preview);
            // The model is kept when build and family match. Coming from an empty slot both old
            // values are -1, which no golfer has, so a model is always created.
            const bool recreate = chosen >= 0 && (GolferBuild(GolferRoster[chosen]) != buildBefore ||
                                                  GolferFamily(GolferRoster[chosen]) != familyBefore);
            if (recreate) {
                DestroyPreviewModel(preview);
                const GolferProfile& g = GolferRoster[chosen];
                preview.model = CreatePreviewGolfer(PreviewModelKind(GolferFamily(g), GolferBuild(g)));
                PlacePreviewGolfer(preview);
            }
            if (chosen >= 0)
                (void)LoadPreviewLooks(preview, GolferRoster[chosen]);
            if (recreate)
                StartPreviewPose(preview);
        }
        // Tested again because a press above may have started editing in this very frame.
        if (!editingName)
            SetActive(chosen >= 0, true);
    } else {
        CopyHint(hint, hintLength, FrontEndText(14, 24));
        // The name panel stays normal: a press beside the entry takes the name.
        SetActive(false, false);
        SpinnerUpdate(playerSpinner);
        // Handles the waiting keys in the order typed; the queue is emptied afterwards so that
        // none is handled twice next frame.
        for (int i = 0; i < ByteQueueCount(&TypedKeys); i++)
            TextEntryHandleKey(nameEntry, *ByteQueueAt(&TypedKeys, i));
        ByteQueueClear(&TypedKeys);
        const char* trimmed = nameEntry ? TextEntryTrimText(nameEntry) : "";
        // A press elsewhere takes the name too, but never an empty one.
        const bool pressedAway = ControlInput.pressEvent && trimmed && trimmed[0] != '\0';
        if ((nameEntry && TextEntryIsConfirmed(nameEntry)) || pressedAway)
            TakeName(chosen);
    }

    // Has to follow SetActive, which would switch the selector back on. Builds 2 and 3 do not
    // offer the third look.
    if (chosen >= 0 && GolferBuild(GolferRoster[chosen]) >= 2)
        SetSelectorActive(lookSelectors[2], false);
    // Runs in both modes, so the golfer goes on turning while a name is typed.
    TurnPreviewGolfer(preview);
}

void GolferSetupScreen::Draw()
{
    for (OptionSelector* s : lookSelectors)
        OptionSelectorDraw(s, selectorSprites);
    SpinnerDraw(playerSpinner, digitSprites);
    OptionSelectorDraw(buildSelector, selectorSprites);
    // The entry and the panel share one place on the screen, so only one of them is drawn.
    if (editingName)
        TextEntryDrawFramed(nameEntry, panelSprites);
    else
        TextPanelDraw(namePanel, panelSprites);
    DrawPreview();
}

void GolferSetupScreen::Leave()
{
    // Leaving in the middle of typing drops the text. The pointer must be switched back on here
    // because ControlInput is shared with the rest of the front end.
    if (editingName) {
        ControlInput.enabled = 1;
        barsLocked = 0;
        editingName = 0;
    }
    FreeParts();
    ReleasePreview(preview);
}

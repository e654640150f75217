/*
 * Lets the player choose a game type and the number of human players, kept in the globals GameType
 * and HumanPlayerCount. Enter builds the controls from those globals; Update then runs the buttons
 * before the spinner and writes presses straight back. A new player count refills the golfer slots
 * at once, while a new type waits for Leave, which also sets the tour and championship flags that
 * Enter reads on the next visit.
 */
#include "frontend/screens/game_type_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "platform/display/fonts.h"
#include "session/player_slots.h"
#include "session/players.h"

#include <cstring>

namespace {

}  // namespace

GameTypeScreen::GameTypeScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

GameTypeScreen::~GameTypeScreen()
{
    FreeParts();
}

// Runs from Leave and again from the destructor, so it has to stand a second call after the parts
// are gone.
void GameTypeScreen::FreeParts()
{
    for (TextButton*& button : typeButtons)
        DestroyScreenControl(button, TextButtonDestroy);
    DestroyScreenControl(playerSpinner, SpinnerDestroy);
    FreeScreenSprites(digitSprites);
}

void GameTypeScreen::Enter()
{
    LoadScreenBackdrop(this);
    digitSprites = LoadScreenSprites("playrnum");

    SpinnerRecord s{};
    s.x = 79;
    s.y = 194;
    s.width = 72;
    s.height = 50;
    CopyControlText(s.hint, sizeof s.hint, FrontEndText(2, 2));
    s.downHoverFrame = 5;
    s.downPressedFrame = 3;
    s.downNormalFrame = 1;
    s.downFocusedFrame = 11;
    s.upHoverFrame = 6;
    s.upPressedFrame = 4;
    s.upNormalFrame = 2;
    s.upFocusedFrame = 12;
    s.backgroundFrame = 0;
    s.firstDigitFrame = 7;
    playerSpinner = MakeScreenControl<Spinner>(s, SpinnerCreate);
    SpinnerSetMinimum(playerSpinner, 1);
    SpinnerSetMaximum(playerSpinner, 4);
    SpinnerSetValue(playerSpinner, HumanPlayerCount);
    if (NetworkHosting) {
        // The host cannot change the number of players.
        SpinnerFocusArrows(playerSpinner);
        SpinnerUpdate(playerSpinner);
    }

    // A competition in progress keeps its game type.
    if (TourMode == 1)
        GameType = GameTypeTour;
    else if (ChampionshipMode == 1)
        GameType = GameTypeChampionship;

    // GameType is settled by now, so the right button starts latched. Each button is centred on x
    // 320 by its text width in FONT8, with rows 28 apart: a width of 101 gives x 270, and row 3
    // sits at y 184.
    for (int i = 0; i < GAME_TYPE_COUNT; i++) {
        TextButtonRecord r{};
        const char* text = FrontEndText(1, i);
        r.width = static_cast<uint16_t>(TextWidthIn(FrontEndFonts[FONT8], text));
        r.height = 18;
        r.x = static_cast<int16_t>(320 - (r.width / 2));
        r.y = static_cast<int16_t>(100 + (28 * i));
        r.id = static_cast<int16_t>(i);
        CopyControlText(r.hint, sizeof r.hint, FrontEndText(2, 1));
        CopyControlText(r.text, sizeof r.text, text);
        SetControlFonts(r, FrontEndFonts[FONT6], FrontEndFonts[FONT10], FrontEndFonts[FONT4], FrontEndFonts[FONT8]);
        typeButtons[i] = MakeScreenControl<TextButton>(r, TextButtonCreate);
        if (typeButtons[i] && i == GameType)
            typeButtons[i]->state = CONTROL_PRESSED;
    }

    // Keyboard neighbours; nothing in the front end follows them.
    HotSpot* up = playerSpinner ? playerSpinner->arrows.right : nullptr;
    HotSpot* down = playerSpinner ? playerSpinner->arrows.left : nullptr;
    for (int i = 0; i < GAME_TYPE_COUNT; i++) {
        if (!typeButtons[i])
            continue;
        // Link 2 leads to the button before, none for the first, and link 3 to the one after; the
        // last button leads on to continuePanel.
        NavSetLink(typeButtons[i]->links, 0, up);
        NavSetLink(typeButtons[i]->links, 2, i > 0 ? typeButtons[i - 1] : nullptr);
        HotSpot* below = i < GAME_TYPE_COUNT - 1 ? static_cast<HotSpot*>(typeButtons[i + 1]) : continuePanel;
        NavSetLink(typeButtons[i]->links, 3, below);
    }
    if (up && down) {
        NavSetLink(up->links, 3, down);
        NavSetLink(down->links, 2, up);
    }
}

void GameTypeScreen::Update(char* hint, int hintLength)
{
    if (playerSpinner && playerSpinner->arrows.left && playerSpinner->arrows.right &&
        playerSpinner->arrows.right->links)
        NavSetLink(playerSpinner->arrows.left->links, 1, playerSpinner->arrows.right->links->neighbours[1]);

    for (int i = 0; i < GAME_TYPE_COUNT; i++) {
        TextButton* button = typeButtons[i];
        if (!button)
            continue;
        // This is still the state the last frame left, because TextButtonUpdate comes later in the
        // loop.
        if (button->state == CONTROL_HOVER)
            CopyHint(hint, hintLength, button->hint);
        // GameType can change during the loop. With type 5 chosen, a press on 2 makes button 5 an
        // ordinary one in the same frame; with 2 chosen, a press on 5 leaves button 2 latched
        // until the next frame.
        if (i == GameType) {
            // The chosen type is shown latched and cannot be pressed again.
            button->currentFont = button->pressedFont;
            button->state = CONTROL_PRESSED;
            ControlSetFocused(button);
            continue;
        }
        // Locks are decided afresh each frame from the normal state, so match play opens again
        // once the player count drops from 3 to 2.
        ControlSetNormal(button);
        if (NetworkHosting && (i == GameTypeChampionship || i == GameTypeTour))
            ControlSetFocused(button);  // no competitions in a network game
        if (HumanPlayerCount > 2 && i == GameTypeMatchPlay)
            ControlSetFocused(button);  // a match is for two
        TextButtonUpdate(button);
        if (button->state == CONTROL_PRESSED)
            GameType = static_cast<uint8_t>(i);
    }

    SpinnerUpdate(playerSpinner);
    if (playerSpinner && (playerSpinner->state == CONTROL_HOVER || playerSpinner->state == CONTROL_PRESSED))
        CopyHint(hint, hintLength, playerSpinner->hint);
    if (playerSpinner && playerSpinner->state == CONTROL_PRESSED) {
        // The count must be stored before the slots are filled, so that they are filled for the
        // new number.
        HumanPlayerCount = static_cast<int16_t>(SpinnerGetValue(playerSpinner));
        AssignGolfersToSlots();
    }
    // Catches the spinner going to 3 while match play is chosen. The spinner and the count are
    // both put back to 2, or the next press would count on from 3, and the slots are filled once
    // more.
    if (GameType == GameTypeMatchPlay && HumanPlayerCount > 2) {
        SpinnerSetValue(playerSpinner, 2);
        HumanPlayerCount = 2;
        AssignGolfersToSlots();
    }
}

void GameTypeScreen::Draw()
{
    for (TextButton* button : typeButtons)
        TextButtonDraw(button);
    SpinnerDraw(playerSpinner, digitSprites);
}

void GameTypeScreen::Leave()
{
    // lastGameType starts at 0xff, which no button can choose, so the first departure fills the
    // slots.
    if (lastGameType != GameType) {
        AssignGolfersToSlots();
        lastGameType = GameType;
    }
    FreeParts();
    // Setting one flag clears the other, so Enter finds at most one competition in progress. Other
    // types change neither flag.
    if (GameType == GameTypeTour) {
        TourMode = 1;
        ChampionshipMode = 0;
    } else if (GameType == GameTypeChampionship) {
        TourMode = 0;
        ChampionshipMode = 1;
    }
}

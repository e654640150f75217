/*
 * Edits the swing method of one created golfer at a time, picked with a player spinner, and one
 * animation switch common to all players. Enter fills the controls from the roster and
 * GameOptions, and Update writes them back every frame, so leaving needs no saving step. The order
 * within Update matters: controls first, then a reload of the selector if the player changed, and
 * the write to the roster last.
 */
#include "frontend/screens/swing_screen.h"

#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/shell/screen_parts.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"

namespace {

// The hold meter first: the texts list the methods 1, 0, 2, 3.
constexpr SettingsOption SWING_OPTIONS[] = {{13, 1, 1}, {13, 2, 0}, {13, 3, 2}, {13, 4, 3}};

int SpinnerPlayer(const Spinner* spinner)
{
    return spinner ? SpinnerGetValue(spinner) : 1;
}

}  // namespace

int CreatedGolferOf(int player)
{
    // Player 1 gets the first created golfer and player 3 the one two places on. Nothing is
    // checked here, so callers keep the player within 1 to CREATED_GOLFER_COUNT.
    return DEFAULT_FIRST_CREATED_GOLFER + player - 1;
}

int AnyMouseSwingPlayer()
{
    // Both bounds are needed, since the human player count alone does not limit the index to
    // created golfers.
    for (int p = 1; p <= HumanPlayerCount && p <= CREATED_GOLFER_COUNT; p++) {
        const uint8_t method = GolferRoster[CreatedGolferOf(p)].swingMethod;
        if (method == 2 || method == 3)
            return 1;
    }
    return 0;
}

SwingOptionsScreen::~SwingOptionsScreen()
{
    Leave();
}

void SwingOptionsScreen::Enter()
{
    LoadScreenBackdrop(this);
    selectorSprites = LoadScreenSprites("multisel");
    digitSprites = LoadScreenSprites("playrnum");
    swingAnimationBox = MakeSettingsCheckBox(223, 214, 12, 61, 12, 62);
    swingSelector = MakeSettingsSelector(180, 137, 270, 13, 0, 13, 5, SWING_OPTIONS, 4);
    playerSpinner = MakePlayerSpinner(79, 194, FrontEndText(13, 7), HumanPlayerCount);
    // Matches the spinner's starting value, so the first Update sees no change of player.
    shownPlayer = 1;
    OptionSelectorSelectValue(swingSelector, GolferRoster[CreatedGolferOf(shownPlayer)].swingMethod);
    if (swingAnimationBox)
        CheckBoxSetChecked(swingAnimationBox, GameOptions.swingAnimation);
    SetCheckBoxActive(swingAnimationBox, AnyMouseSwingPlayer() != 0);
}

void SwingOptionsScreen::Draw()
{
    OptionSelectorDraw(swingSelector, selectorSprites);
    SpinnerDraw(playerSpinner, digitSprites);
    if (AnyMouseSwingPlayer())
        CheckBoxDrawFilled(swingAnimationBox, selectorSprites);
}

void SwingOptionsScreen::Update(char* hint, int hintLength)
{
    OptionSelectorUpdate(swingSelector);
    SpinnerUpdate(playerSpinner);
    if (AnyMouseSwingPlayer()) {
        SetCheckBoxActive(swingAnimationBox, true);
        CheckBoxUpdate(swingAnimationBox);
    } else {
        SetCheckBoxActive(swingAnimationBox, false);
    }
    PassSelectorHint(swingSelector, hint, hintLength);
    PassControlHint(playerSpinner, hint, hintLength);
    // The arrows reach past the spinner's own box: follow its value, not its press, or the
    // shown method would be written onto the next player.
    if (SpinnerPlayer(playerSpinner) != shownPlayer) {
        // Updated even for a player without a created golfer; the selector then keeps its old
        // method, and the range test below stops it from being written.
        shownPlayer = SpinnerPlayer(playerSpinner);
        if (shownPlayer >= 1 && shownPlayer <= CREATED_GOLFER_COUNT)
            OptionSelectorSelectValue(swingSelector, GolferRoster[CreatedGolferOf(shownPlayer)].swingMethod);
    }
    if (swingAnimationBox) {
        // This also runs while the box is hidden. The box is not updated then, so its tick is
        // written back unchanged and the choice survives until someone swings with the mouse
        // again.
        GameOptions.swingAnimation = static_cast<int16_t>(CheckBoxIsChecked(swingAnimationBox));
        PassControlHint(swingAnimationBox, hint, hintLength);
    }
    const int player = SpinnerPlayer(playerSpinner);
    if (swingSelector && player >= 1 && player <= CREATED_GOLFER_COUNT)
        GolferRoster[CreatedGolferOf(player)].swingMethod = static_cast<uint8_t>(OptionSelectorGetValue(swingSelector));
}

void SwingOptionsScreen::Leave()
{
    FreeScreenSprites(selectorSprites);
    FreeScreenSprites(digitSprites);
    DestroyScreenControl(swingAnimationBox, CheckBoxDestroy);
    DestroyScreenControl(swingSelector, OptionSelectorDestroy);
    DestroyScreenControl(playerSpinner, SpinnerDestroy);
}

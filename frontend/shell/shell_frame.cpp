// The shell's three steps of a front-end frame: the input step, its own controls and
// its drawing over the current screen.
#include "frontend/shell/front_end_shell.h"

#include "frontend/shell/backdrop.h"
#include "frontend/controls/buttons.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/controls/text_panels.h"
#include "host/window/virtual_keys.h"
#include "media/movies/movie_player.h"
#include "media/sound/sound.h"
#include "platform/display/display_library.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/display/library_entries.h"
#include "session/game_options.h"
#include "session/game_setup.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Limits what one frame can add to TypedKeys; further keys of that frame are dropped.
constexpr int MAX_TYPED_PER_FRAME = 20;

bool Pressed(const InputState* in, int key)
{
    // The mask keeps the index within 0 to 255 whatever code is passed.
    return (in->keys[key & 0xFF].state & KEY_PRESSED) != 0;
}

bool Held(const InputState* in, int key)
{
    return (in->keys[key & 0xFF].state & KEY_HELD) != 0;
}

bool Released(const InputState* in, int key)
{
    return (in->keys[key & 0xFF].state & KEY_RELEASED) != 0;
}

// The newest typed key as a one-character string.
bool NewestTyped(int key)
{
    // True when the last queued code equals key. The count is tested first so that an empty queue
    // is not peeked, and the key is not removed: it keeps matching until another is typed or the
    // queue is emptied.
    const int count = ByteQueueCount(&TypedKeys);
    return count > 0 && *ByteQueuePeekBack(&TypedKeys, 1) == key;
}

void TypeKeys(const InputState* in)
{
    // A frame in which a mouse button goes down types nothing, even if keys went down with it.
    if (Pressed(in, HOST_KEY_MOUSE_LEFT) || Pressed(in, HOST_KEY_MOUSE_RIGHT) || !(in->summary & INPUT_KEY_PRESSED))
        return;
    std::vector<std::pair<int, int>> keys;  // press order, code
    // Starts at 3 because virtual-key codes 1 and 2 are the left and right mouse buttons.
    for (int k = 3; k < 256; k++)
        if (in->keys[k].state & KEY_PRESSED)
            keys.emplace_back(in->keys[k].pressOrder, k);
    // Pairs compare by press order and then by code, so (2, 'B') and (1, 'Z') are queued as Z, B.
    // Without the sort, keys pressed within one frame would be queued in code order and could
    // spoil a typed word.
    std::stable_sort(keys.begin(), keys.end());
    const int n = std::min<int>(static_cast<int>(keys.size()), MAX_TYPED_PER_FRAME);
    for (int i = 0; i < n; i++)
        ByteQueuePush(&TypedKeys, static_cast<uint8_t>(keys[static_cast<size_t>(i)].second));
}

bool BarsLocked(const FrontEndShell* shell)
{
    return shell->currentScreen && shell->currentScreen->barsLocked;
}

int CurrentType(const FrontEndShell* shell)
{
    // Without a screen the result is -1, which matches no icon index.
    return shell->currentScreen ? shell->currentScreen->type : -1;
}

void HintFrom(FrontEndShell* shell, const HotSpot* control)
{
    if (control)
        SetHintText(shell, control->hint);
}

// Works out every icon's state afresh each frame; later rules override earlier ones. A focused
// icon can still show its hint, but only CONTROL_PRESSED opens a screen, so setting the focused
// state is how an icon is blocked.
void UpdateIconBar(FrontEndShell* shell)
{
    const bool networked = NetworkHosting || NetworkJoined;
    for (int i = 0; i < SHELL_ICON_COUNT; i++) {
        ImageButton* icon = shell->iconButtons[i];
        if (!icon)
            continue;
        ControlSetNormal(icon);
        // The current screen's own icon is blocked, and so is chat until a network rule below
        // releases it.
        if (i == CurrentType(shell) || i == SHELL_CHAT_ICON)
            ControlSetFocused(icon);
        if ((GameType == GameTypeChampionship || GameType == GameTypeTour) &&
            (i == ScreenTypeNetwork || i == ScreenTypeWeather))
            ControlSetFocused(icon);
        // No sound system: nothing for the audio screen to set.
        if (i == ScreenTypeAudio && !HasSoundSystem())
            ControlSetFocused(icon);
        const bool onChat = CurrentType(shell) == ScreenTypeChat;
        // A joined player keeps only the chat icon, and not while already on chat. Locked bars
        // block everything for a host too, since the hosting rules are in the other branch.
        if (NetworkJoined || BarsLocked(shell)) {
            ControlSetFocused(icon);
            if (NetworkJoined && !onChat && i == SHELL_CHAT_ICON)
                ControlSetNormal(icon);
        } else if (NetworkHosting) {
            if (i == ScreenTypeNetwork || i == ScreenTypeSaveLoad)
                ControlSetFocused(icon);
            if (i == SHELL_CHAT_ICON && !onChat)
                ControlSetNormal(icon);
        }
        // Outside a network game DrawIconBar leaves the chat icon out, so it must not react to the
        // pointer either.
        if (i == SHELL_CHAT_ICON && !networked)
            continue;
        // Must follow the rules above, as it works from the state they set; the tests below read
        // its result.
        ImageButtonUpdate(icon);
        if (icon->state == CONTROL_HOVER || icon->state == CONTROL_FOCUSED_HOVER ||
            icon->state == CONTROL_FOCUSED_PRESSED)
            HintFrom(shell, icon);
        // Only records the choice in next; the screen is not changed here.
        if (icon->state == CONTROL_PRESSED && shell->currentScreen)
            shell->currentScreen->next = IconScreen(shell, i);
    }
}

void UpdateCentrePanel(FrontEndShell* shell, TextPanel* panel)
{
    if (!panel)
        return;
    if (shell->currentScreen && shell->currentScreen->continueAllowed) {
        ControlSetNormal(panel);
        TextPanelUpdate(panel);
    } else {
        // The panel is not updated in this case, so its state cannot become hover or pressed and
        // the callers' tests fail. The label's font is set by hand for the same reason.
        ControlSetFocused(panel);
        if (panel->label)
            panel->label->currentFont = panel->label->focusedFont;
    }
}

void PressPlay(FrontEndShell* shell)
{
    shell->starting = 1;
    // The library entry is optional, so its pointer is tested before the call.
    if (LibraryEntries.CloseCompositeFile_)
        LibraryEntries.CloseCompositeFile_();
    if (shell->musicMovie && IsMovieReady(shell->musicMovie)) {
        PauseMovie(shell->musicMovie);
        StopMovieSound(shell->musicMovie);
    }
    // Set only for a practice round that a person started; a demo of the same game type leaves it
    // 0.
    GameOptions.practiceReturn = (GameType == GameTypePractice && !DemoMode) ? 1 : 0;
    shell->leaveRequested = 1;
}

void DrawIcon(const FrontEndShell* shell, int i)
{
    const ImageButton* icon = shell->iconButtons[i];
    // Frames in the icon sheet are one higher than the stored number: currentFrame 4 draws frame
    // 5.
    if (icon)
        DrawControlFrame(shell->iconSprites, static_cast<unsigned>(icon->currentFrame + 1), icon->x, icon->y);
}

}  // namespace

// Turns the raw input into ControlInput, which the controls read later in the frame, then handles
// Escape and Q. Without input it returns early and ControlInput keeps its previous values.
void ReadFrontEndInput(FrontEndShell* shell)
{
    // The game-type screen goes on to the demo by itself when left idle, and a front end in a
    // network game moves on at the other machines' word: neither waits for a person here alone.
    const bool waits = CurrentType(shell) != ScreenTypeGameType && !NetworkHosting && !NetworkJoined;
    InputState* in = waits ? ReadInputFor("the front end") : ReadInput();
    if (!in)
        return;
    const uint32_t now = GetGameTime();
    ControlInput.pointerX = static_cast<int16_t>(in->mouseX);
    ControlInput.pointerY = static_cast<int16_t>(in->mouseY);
    // Must run before the Q test below, which looks for this frame's Q at the end of the queue.
    TypeKeys(in);
    // The nudge lasts this frame: the next frame takes the mouse position again.
    if (Pressed(in, HOST_KEY_LEFT))
        ControlInput.pointerX--;
    if (Pressed(in, HOST_KEY_RIGHT))
        ControlInput.pointerX++;
    if (Pressed(in, HOST_KEY_UP))
        ControlInput.pointerY--;
    if (Pressed(in, HOST_KEY_DOWN))
        ControlInput.pointerY++;

    // A press counts only when now is past the deadline: with an interval of 200, a press taken at
    // 1000 blocks others up to and including 1200. Holding or releasing a button renews the
    // deadline as well, so the wait starts again from the release.
    const uint32_t renewed = now + ControlInput.repeatInterval;
    ControlInput.pressEvent = 0;
    if ((Pressed(in, HOST_KEY_MOUSE_LEFT) || Pressed(in, HOST_KEY_RETURN)) && now > shell->pressRepeatDeadline) {
        ControlInput.pressEvent = 1;
        shell->pressRepeatDeadline = renewed;
    }
    ControlInput.leftHeld = Held(in, HOST_KEY_MOUSE_LEFT) ? 1 : 0;
    if (ControlInput.leftHeld)
        shell->pressRepeatDeadline = renewed;
    ControlInput.rightPressed = 0;
    // The left button is handled first and may just have renewed the deadline, in which case a
    // right press in the same frame is ignored.
    if (Pressed(in, HOST_KEY_MOUSE_RIGHT) && now > shell->pressRepeatDeadline) {
        ControlInput.rightPressed = 1;
        shell->pressRepeatDeadline = renewed;
    }
    ControlInput.rightHeld = Held(in, HOST_KEY_MOUSE_RIGHT) ? 1 : 0;
    if (ControlInput.rightHeld)
        shell->pressRepeatDeadline = renewed;
    ControlInput.leftReleased = Released(in, HOST_KEY_MOUSE_LEFT) ? 1 : 0;
    if (ControlInput.leftReleased)
        shell->pressRepeatDeadline = renewed;

    const bool keyNow = (in->summary & INPUT_KEY_PRESSED) != 0;
    // ControlInput.keyPressed still holds the previous frame's value here, so a key press puts the
    // demo off one frame later, while mouse movement does so at once. The assignment below must
    // therefore stay after this test.
    if ((in->summary & INPUT_MOUSE_MOVED) || ControlInput.keyPressed)
        shell->idleDeadline = now + IDLE_DEMO_MS;
    ControlInput.keyPressed = keyNow ? 1 : 0;
    if (!keyNow)
        return;

    const bool escape = Pressed(in, HOST_KEY_ESCAPE);
    const int type = CurrentType(shell);
    // On the chat screen, and while the bars are locked, Q is only a typed key.
    const bool quitKey = Pressed(in, 'Q') && type != ScreenTypeChat && !BarsLocked(shell);
    // Escape asks to quit only on the game type screen but closes an open prompt on any screen;
    // otherwise it steps back through the history. Q also closes a prompt that is already open.
    if ((escape && type == ScreenTypeGameType) || (escape && PromptShown(shell)) || quitKey) {
        // A quit question opened by Q keeps the typed keys, and so does one closed by a
        // typed N (below): the code word QUILLBANTER starts with Q and holds an N, and
        // emptying the queue at either step would keep it from ever being typed. The keys
        // are kept only when the Q is the newest of them, so no Y or N typed before the
        // question can answer it.
        if (!PromptShown(shell))
            AskQuitQuestion(shell, quitKey && NewestTyped('Q'));
        else
            HidePrompt(shell);
    } else if (escape && shell->historyCount > 0 && !BarsLocked(shell)) {
        // Goes back to the newest entry: with three in the row, n is 2.
        PopHistoryTo(shell, shell->historyCount - 1);
        AnimateHistoryPop(shell);
    }
}

// Runs after the input step, whose ControlInput and typed keys it uses. An open prompt takes over:
// only its answers are handled and the other controls stay still.
void UpdateShellControls(FrontEndShell* shell)
{
    PromptBox* box = shell->promptBox;
    shell->continuePressed = 0;
    if (box) {
        for (TextButton* button : {box->yesButton, box->noButton, box->okButton})
            if (button)
                ControlSetNormal(button);
        PromptBoxUpdate(box);
    }
    if (PromptShown(shell)) {
        const auto pressed = [](const TextButton* b) { return b && b->state == CONTROL_PRESSED; };
        const auto close = [shell]() {
            HidePrompt(shell);
            // Restarts the idle time, so the demo cannot begin right after an answer because the
            // prompt stood open for long.
            shell->idleDeadline = GetGameTime() + IDLE_DEMO_MS;
        };
        if (box->kind == PROMPT_YES_NO) {
            // Y and YES answer only this kind: a notice is never a quit.
            if (pressed(box->yesButton) || NewestTyped('Y')) {
                // Only sets the flag; closing the prompt then empties the typed keys, so the same
                // Y cannot answer a later question.
                shell->quitRequested = 1;
                close();
            } else if (NewestTyped('N')) {
                // The N stays newest in the queue. It cannot answer the next question, because
                // opening one either empties the queue or happens with a Q typed after it.
                HidePrompt(shell, true);
                shell->idleDeadline = GetGameTime() + IDLE_DEMO_MS;
            } else if (pressed(box->noButton)) {
                close();
            }
        } else if (pressed(box->okButton) || NewestTyped('O') || NewestTyped('\r')) {
            // The queue holds virtual-key codes, and '\r' equals 13, the code of Enter.
            close();
        }
        return;
    }

    if (shell->quitButton && !BarsLocked(shell)) {
        TextButtonUpdate(shell->quitButton);
        if (shell->quitButton->state == CONTROL_PRESSED)
            AskQuitQuestion(shell);
    }
    UpdateIconBar(shell);
    UpdateHistoryBar(shell);
    const int type = CurrentType(shell);
    // These two screens have PLAY in place of CONTINUE. DrawCentrePanel makes the same choice, and
    // the two must agree or the visible panel would not be the one that reacts.
    if (type == ScreenTypeCourseSelect || type == ScreenTypeNetworkGuest) {
        UpdateCentrePanel(shell, shell->playButton);
        if (shell->playButton && shell->playButton->state == CONTROL_HOVER)
            HintFrom(shell, shell->playButton);
        if (shell->playButton && shell->playButton->state == CONTROL_PRESSED)
            PressPlay(shell);
    } else {
        UpdateCentrePanel(shell, shell->continueButton);
        if (shell->continueButton && shell->continueButton->state == CONTROL_HOVER)
            HintFrom(shell, shell->continueButton);
        if (shell->continueButton && shell->continueButton->state == CONTROL_PRESSED && shell->currentScreen) {
            // Runs after the icon bar and the history bar, so CONTINUE overrides a next screen
            // they set in this frame.
            shell->currentScreen->next = shell->currentScreen->defaultNext;
            shell->continuePressed = 1;
        }
    }
    if (shell->helpButton) {
        TextButtonUpdate(shell->helpButton);
        if (shell->helpButton->state == CONTROL_PRESSED)
            shell->hintLineShown = shell->hintLineShown ? 0 : 1;
        if (shell->helpButton->state == CONTROL_HOVER)
            HintFrom(shell, shell->helpButton);
    }
    // Uses the state from the update near the top. Coming last, this hint replaces any that an
    // earlier control set.
    if (shell->quitButton && shell->quitButton->state == CONTROL_HOVER && !BarsLocked(shell))
        HintFrom(shell, shell->quitButton);
}

void DrawHistoryEntries(const FrontEndShell* shell)
{
    // Bounded by the array size as well as the count. With historyX 100 and a step of 30, the
    // third entry is drawn at x 160.
    for (int k = 0; k < shell->historyCount && k < HISTORY_SIZE; k++) {
        const PlainHotSpot* entry = shell->historyEntries[k];
        if (entry)
            DrawControlFrame(shell->historySprites, entry->currentFrame, shell->historyX + (shell->historyStep * k),
                             shell->historyY - 2);
    }
}

void DrawIconBar(FrontEndShell* shell)
{
    // A notice hides the whole icon bar. Its expiry is noticed here while drawing, so the icons
    // return on the frame after the one that clears the flag.
    if (!shell->noticeShown) {
        const bool networked = NetworkHosting || NetworkJoined;
        for (int i = 0; i < SHELL_ICON_COUNT; i++)
            if (i != SHELL_CHAT_ICON || networked)
                DrawIcon(shell, i);
    } else if (GetGameTime() > shell->noticeDeadline) {
        shell->noticeShown = 0;
    }
}

void DrawShellTitle(const FrontEndShell* shell)
{
    if (!shell->currentScreen || !FrontEndFonts[FONT4])
        return;
    SetFont(FrontEndFonts[FONT4]);
    SetTextAlignment(0);
    PrintStringAt(shell->currentScreen->title, 75, 42);
}

void DrawCentrePanel(const FrontEndShell* shell)
{
    const int type = CurrentType(shell);
    const TextPanel* panel =
        (type == ScreenTypeCourseSelect || type == ScreenTypeNetworkGuest) ? shell->playButton : shell->continueButton;
    TextPanelDraw(panel, shell->panelSprites);
}

// Later pieces cover earlier ones, so the prompt box is drawn last to lie over everything else.
void DrawFrontEndShell(FrontEndShell* shell)
{
    DrawHistoryEntries(shell);
    DrawIconBar(shell);
    SetTextAlignment(0);
    if (shell->quitButton)
        TextButtonDraw(shell->quitButton);
    DrawCentrePanel(shell);
    if (shell->helpButton)
        TextButtonDraw(shell->helpButton);
    DrawShellTitle(shell);
    if (shell->hintLineShown == 1 && FrontEndFonts[FONT9]) {
        SetFont(FrontEndFonts[FONT9]);
        SetTextAlignment(0);
        PrintStringAt(shell->hintLine, 42, 477);
    }
    if (shell->currentScreen && IsFlowScreenType(shell->currentScreen->type))
        DrawControlFrame(shell->historySprites, shell->currentScreen->historyFrame, shell->markerX, shell->markerY);
    if ((NetworkHosting || NetworkJoined) && shell->noticeText[0]) {
        DrawRect bar{100, 0, 540, 16};
        FillRectangle(&bar, PanelColour());
        // The line may come from another machine: cut it to the bar.
        char shown[sizeof shell->noticeText];
        // The text starts at 103, which leaves 540 - 103 = 437 pixels up to the bar's right edge.
        // The buffer is as large as noticeText, so the whole line fits when nothing is cut.
        CutTextToWidth(shell->noticeText, bar.right - 103, shown, sizeof shown);
        PrintStringAt(shown, 103, 13);
    }
    PromptBoxDraw(shell->promptBox, shell->boxSprites);
}

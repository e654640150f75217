// The front-end loop: which screen is current, the fixed order of a frame's steps, the
// screen changes with the history row and its two slides, and the three ways out (quit,
// play, the self-running demo).
#include "frontend/shell/front_end_shell.h"

#include "frontend/shell/backdrop.h"
#include "frontend/controls/buttons.h"
#include "frontend/controls/hot_spot.h"
#include "frontend/shell/code_words.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_texts.h"
#include "frontend/controls/text_panels.h"
#include "media/movies/movie_player.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "network/game_messages.h"
#include "network/network.h"
#include "platform/display/cursor.h"
#include "platform/display/display.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/main_window.h"
#include "platform/display/palette.h"
#include "session/competition/competition_state.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/session_driver.h"

#include <cstdio>

namespace {

// Handed to LineMotion as steps and steps per second: 10 steps at 20 a second make each slide last
// half a second.
constexpr int SLIDE_STEPS = 10;
constexpr int SLIDE_RATE = 20;

// The same formula places the hot spots in CreateFrontEndShell, so a sliding picture lines up with
// the column of its entry: with historyX 147 and historyStep 70, slot 2 is at 287.
int SlotX(const FrontEndShell* shell, int k)
{
    return shell->historyX + (shell->historyStep * k);
}

// The slides call this too, because they draw their own frames outside RunFrame and the logo movie
// would otherwise stand still meanwhile.
void DrawLogoMovie(const FrontEndShell* shell)
{
    UpdateMovie(shell->logoMovie, TheDisplay ? TheDisplay->backBuffer : nullptr);
}

// The menu music: started on the very first frame, then paused at volume 0 and resumed
// otherwise (never once PLAY was pressed), there and on the audio screen.
void UpdateMenuMusic(FrontEndShell* shell, const FrontEndScreen* screen, bool firstFrame)
{
    MoviePlayer* music = shell->musicMovie;
    if (!HasSoundSystem() || !IsMovieReady(music))
        return;
    const int volume = GameOptions.movieVolume;
    // The first frame does not return here: with volume 0 the sound just started is paused again
    // below, so a later rise on the audio screen only has to resume it.
    if (firstFrame) {
        SetMovieVolume(music, volume - 2500);
        StartMovieSound(music);
    }
    // After the first frame only the audio screen goes on from here, so a volume changed there is
    // applied while the screen is still open.
    if (!firstFrame && screen->type != ScreenTypeAudio)
        return;
    if (volume == 0) {
        PauseMovie(music);
    } else if (!shell->starting) {
        ResumeMovie(music, 1);
        SetMovieVolume(music, volume - 2500);
    }
}

// The index is the game type itself; one outside the array falls back to entry 0 instead of
// reading past it.
FrontEndScreen* PlayerSelectFor(FrontEndShell* shell, int gameType)
{
    if (gameType < 0 || gameType >= PLAYER_SELECT_SCREEN_COUNT)
        gameType = 0;
    return shell->playerSelectScreens[gameType];
}

// True for host and guest alike. The loop uses it to keep a network session's settings out of the
// user's file.
bool Networked()
{
    return NetworkHosting || NetworkJoined;
}

// Gathers three sources of a quit: the shell's own request, the global request and Alt+F4 noted by
// the window. The window is checked for null first.
bool QuitAsked(const FrontEndShell* shell)
{
    return shell->quitRequested == 1 || QuitGameRequested == 1 ||
           (TheAppWindow && (TheAppWindow->requestFlags & REQUEST_ALT_F4));
}

// The tour's invitational event is only for golfers ranked in the top eight.
void CheckTourInvitation()
{
    // An event already chosen (0 or more) is left alone, so the test matters only while TourEvent
    // is negative.
    if (GameType != GameTypeTour || CompetitionState.TourEvent >= 0)
        return;
    for (int p = 0; p < HumanPlayerCount && p < MAX_PLAYERS; p++) {
        const int golfer = SlotGolfers[p];
        // One golfer with a rank of 8 or less is enough to keep the negative TourEvent, which the
        // loop then turns into the mixed course screen when it is -1. Rank 9 does not qualify.
        if (golfer >= 0 && golfer < ROSTER_SIZE && GolferRoster[golfer].rank < 9)
            return;
    }
    // Nobody qualified, so event 0 replaces the negative value and the loop leaves the ordinary
    // course screen in place.
    CompetitionState.TourEvent = 0;
}

// GO_ON runs another frame and CHANGE hands over to screen->next. QUIT means the screen has
// already been left and the network game ended, while on LEAVE the loop still has to do the
// leaving.
enum class FrameEnd { GO_ON, CHANGE, QUIT, LEAVE };

// One frame of the current screen, its steps in their fixed order: an earlier step's
// request wins over a later one's.
FrameEnd RunFrame(FrontEndShell* shell, bool firstFrame)
{
    FrontEndScreen* screen = shell->currentScreen;
    CallFrontEndFrameHook(shell);
    // Polled before anything reads the network flags, so an event that arrives now is acted on
    // further down in the same frame.
    FrontEndNetworkPoll(shell);
    DrawBackdrop();
    // Emptied every frame, so a hint lasts only as long as some control sets it again.
    shell->hintLine[0] = '\0';
    ReadFrontEndInput(shell);
    // While a prompt is up the screen is still drawn but its controls do not run, so a click on
    // the prompt cannot also reach a control beneath it.
    if (!PromptShown(shell)) {
        screen->Update(shell->hintLine, static_cast<int>(sizeof shell->hintLine));
        // Covers whatever Update may have drawn, so Draw starts from the bare backdrop.
        DrawBackdrop();
    }
    if (GameOptions.GameDisplayFailed) {
        // ShowDisplayFailureNotice leaves the typed keys alone, so they are dropped here; a key
        // typed earlier could otherwise answer the notice at once. Clearing the flag afterwards
        // makes the notice appear once per failure.
        ByteQueueClear(&TypedKeys);
        ShowDisplayFailureNotice(shell);
        GameOptions.GameDisplayFailed = 0;
    }
    screen->Draw();
    DrawLogoMovie(shell);
    UpdateShellControls(shell);
    if (screen->backToFirst == 1)
        screen->next = shell->gameTypeScreen;
    // NetworkLeft itself stays set until the loop opens the next screen, because
    // UpdateHistoryOnChange still reads it to empty the history. With both roles cleared here, a
    // NetworkSwitch in the same frame chooses nothing and the first screen stands.
    if (NetworkLeft) {
        shell->noticeText[0] = '\0';
        NetworkHosting = NetworkJoined = 0;
        screen->next = shell->gameTypeScreen;
    }
    if (NetworkSwitch) {
        if (NetworkJoined)
            screen->next = shell->networkGuestScreen;
        else if (NetworkHosting)
            screen->next = PlayerSelectFor(shell, GameType);
    }
    // A host may not go on to the course or the stake while a player's record is absent, for
    // instance after someone dropped out; the history is emptied because the player screen is
    // reached afresh.
    if (NetworkHosting && !AllPlayersPresent() &&
        (screen->type == ScreenTypeCourseSelect || screen->type == ScreenTypeSkinsStake)) {
        ClearHistory(shell);
        shell->hintLine[0] = '\0';
        screen->next = PlayerSelectFor(shell, GameType);
    }
    // Ends the frame before it is presented, so its picture is never shown. A quit asked for in
    // the same frame is not looked at until the next screen runs.
    if (screen->next)
        return FrameEnd::CHANGE;
    DrawFrontEndShell(shell);
    CodeWordCheck(shell);
    // The screen prepared the game itself; the loop checks startRequest again and then skips
    // ApplyGameSetup.
    if (screen->startRequest)
        shell->leaveRequested = 1;
    if (QuitAsked(shell)) {
        if (!Networked())
            SaveDefaultOptions(shell);
        // The loop returns straight away on QUIT, so the screen has to be left here or its
        // controls would never be freed.
        screen->Leave();
        EndNetworkGame();
        ShowMouseCursor(0);
        return FrameEnd::QUIT;
    }
    UpdateMenuMusic(shell, screen, firstFrame);
    const uint32_t now = GetGameTime();
    // The demo starts from the first screen only, once the deadline set on entering has passed.
    if (now > shell->idleDeadline && screen->type == ScreenTypeGameType) {
        // Saved before GameType and practiceReturn are overwritten for the demo; the save at the
        // end of the loop is skipped in DemoMode, so the demo's values do not reach the file.
        SaveDefaultOptions(shell);
        shell->leaveRequested = 1;
        shell->idleDeadline = now + IDLE_DEMO_MS;
        DemoMode = 1;
        GameType = GameTypeStrokePlay;
        GameOptions.practiceReturn = 0;
        return FrameEnd::LEAVE;
    }
    PresentFrame();
    // A request to leave that came up during the frame is honoured only after the picture has been
    // presented.
    return shell->leaveRequested ? FrameEnd::LEAVE : FrameEnd::GO_ON;
}

}  // namespace

// Draws one complete picture without reading input, polling the network or running any control, so
// it cannot cause a screen change. It also works before a screen is current.
void DrawFrontEndFrame(FrontEndShell* shell)
{
    DrawBackdrop();
    if (shell->currentScreen)
        shell->currentScreen->Draw();
    DrawLogoMovie(shell);
    DrawFrontEndShell(shell);
    PresentFrame();
}

// The emptied screen is presented before the palette is loaded, so no earlier picture appears in
// the new colours.
int RunFrontEnd(FrontEndShell* shell, int /*unused*/)
{
    ClearScreen();
    PresentFrame();
    LoadPaletteFile("gfx2\\frontend.pal");
    return RunFrontEndLoop(shell);
}

// Returns 1 to play and 0 to quit or when there is no screen to show. leaveRequested is not reset
// here and must be 0 on entry, as CreateFrontEndShell leaves it; otherwise the first screen is
// entered and left without a single frame.
int RunFrontEndLoop(FrontEndShell* shell)
{
    shell->starting = 0;
    QuitGameRequested = 0;
    if (GameType == GameTypePractice && GameOptions.practiceReturn == 1 && !NetworkHosting) {
        // Back from practice: where the player was before PLAY.
        shell->currentScreen = shell->gameTypeScreen;
        // PushHistory records whatever screen is current, so currentScreen is set to each earlier
        // screen in turn to rebuild the row.
        PushHistory(shell);
        // Finds the first player screen, entry 0, which is the one that leads to the practice
        // course.
        shell->currentScreen = FindScreenByType(shell, ScreenTypePlayerSelect);
        PushHistory(shell);
        shell->currentScreen = shell->practiceCourseScreen;
    } else {
        shell->currentScreen = shell->gameTypeScreen;
    }
    // Cleared only now because the test above still needed NetworkHosting from before.
    NetworkSwitch = NetworkHosting = NetworkJoined = NetworkLeft = 0;
    bool firstFrame = true;

    for (;;) {
        FrontEndScreen* screen = shell->currentScreen;
        if (!screen)
            return 0;
        // Keeps the click or key that caused the change from being taken again by the new screen.
        ClearInput();
        // Both are requests for one change. If they stayed set, every following frame would ask
        // for the same change again.
        NetworkSwitch = NetworkLeft = 0;
        screen->Enter();
        // Drops the request left from the screen's previous visit; with it in place the inner loop
        // would end before the first frame.
        screen->next = nullptr;
        if (shell->continueButton)
            ControlSetNormal(shell->continueButton);
        ControlInput.enabled = 1;
        shell->idleDeadline = GetGameTime() + IDLE_DEMO_MS;

        FrameEnd end = FrameEnd::GO_ON;
        while (!screen->next && !shell->leaveRequested) {
            end = RunFrame(shell, firstFrame);
            // Never set back, so the music is started once per run of the loop and not once per
            // screen.
            firstFrame = false;
            if (end != FrameEnd::GO_ON)
                break;
        }
        if (end == FrameEnd::QUIT)
            return 0;
        if (shell->leaveRequested == 1) {
            // The guests are told before the host leaves the screen and applies its own setup.
            if (NetworkHosting)
                NetSendStartGame();
            screen->Leave();
            if (!screen->startRequest)
                ApplyGameSetup();
            break;
        }
        // Has to come before Leave, since the slides still draw this screen and Leave frees its
        // controls. It also comes before next is read, since popping the history replaces
        // screen->next.
        UpdateHistoryOnChange(shell);
        screen->Leave();
        FrontEndScreen* next = screen->next;
        // Opening an icon screen from a flow screen has just pushed that flow screen, so the last
        // entry is the way back. Going from one icon screen to another pushes nothing and keeps
        // the same return.
        if (next && !IsFlowScreenType(next->type)) {
            // An icon screen opened with an empty history leads back to the first screen.
            next->defaultNext =
                shell->historyCount > 0 && shell->historyEntries[shell->historyCount - 1]
                    ? shell->historyEntries[shell->historyCount - 1]->screen
                    : shell->gameTypeScreen;
        }
        // defaultNext of the first screen is fixed to entry 0, so the screen that fits the chosen
        // game type is put in here.
        if (next && next->type == ScreenTypePlayerSelect)
            next = PlayerSelectFor(shell, GameType);
        CheckTourInvitation();
        if (next && next->type == ScreenTypeCourseSelect && GameType == GameTypeTour &&
            CompetitionState.TourEvent == -1)
            next = shell->mixedCourseScreen;
        shell->currentScreen = next;
    }

    if (!DemoMode && !Networked())
        SaveDefaultOptions(shell);
    ShowMouseCursor(0);
    return 1;
}

// Keeps the rule that exactly the slots below historyCount have a screen: the entry at
// historyCount is filled and then counted. UpdateHistoryBar and DrawHistoryEntries rely on the row
// having no gaps.
void PushHistory(FrontEndShell* shell)
{
    // The flows never need more than four entries; a full row takes no more.
    if (shell->historyCount >= HISTORY_SIZE || !shell->currentScreen)
        return;
    PlainHotSpot* entry = shell->historyEntries[shell->historyCount];
    if (!entry || entry->screen)
        return;
    const FrontEndScreen* screen = shell->currentScreen;
    entry->normalFrame = entry->currentFrame = screen->historyFrame;
    entry->litFrame = screen->historyLitFrame;
    // The text is kept to exactly one "%s" when it is bound; the hint is cut to its field.
    const char* format = (FrontEndTexts[0] && FrontEndTexts[0][9]) ? FrontEndTexts[0][9] : "%s";
    std::snprintf(entry->hint, sizeof entry->hint, format, screen->title);
    entry->screen = shell->currentScreen;
    shell->historyCount++;
}

// Goes back to entry n, which becomes the next screen and therefore leaves the row along with
// everything after it. With three entries and n = 1, entry 1 opens, entry 0 stays and the count
// becomes 1.
void PopHistoryTo(FrontEndShell* shell, int n)
{
    if (n < 0 || n >= HISTORY_SIZE || n >= shell->historyCount)
        return;
    // Read before the loop below clears the entry.
    if (shell->currentScreen && shell->historyEntries[n])
        shell->currentScreen->next = shell->historyEntries[n]->screen;
    for (int k = n; k < HISTORY_SIZE; k++)
        if (shell->historyEntries[k])
            shell->historyEntries[k]->screen = nullptr;
    shell->historyCount = static_cast<uint8_t>(n);
}

// Only the screen pointers are emptied; a null screen is what marks a slot as free, so old frames
// and hints may remain.
void ClearHistory(FrontEndShell* shell)
{
    for (PlainHotSpot* entry : shell->historyEntries)
        if (entry)
            entry->screen = nullptr;
    shell->historyCount = 0;
}

void UpdateHistoryOnChange(FrontEndShell* shell)
{
    FrontEndScreen* screen = shell->currentScreen;
    // These changes lead to a place outside the player's path, so the row is emptied without a
    // slide.
    if (screen->backToFirst == 1 || NetworkLeft || (NetworkSwitch && NetworkJoined)) {
        ClearHistory(shell);
        return;
    }
    if (NetworkSwitch) {
        if (NetworkHosting)
            ClearHistory(shell);
        return;
    }
    const bool flow = IsFlowScreenType(screen->type);
    // CONTINUE on an icon screen goes back. With the first screen and player select in the row,
    // the count drops from 2 to 1, player select becomes next and its picture slides back to the
    // title.
    if (shell->continuePressed && !flow) {
        if (shell->historyCount > 0) {
            PopHistoryTo(shell, shell->historyCount - 1);
            AnimateHistoryPop(shell);
        }
        return;
    }
    // Pushed when CONTINUE goes forward or when an icon screen is opened from a flow screen. A
    // click on a history entry from a flow screen matches neither, so going back does not record
    // the screen being left.
    if ((shell->continuePressed && flow) || (flow && screen->next && !IsFlowScreenType(screen->next->type))) {
        // Slides before the push because the target is slot historyCount, which the push would
        // move on by one.
        AnimateHistoryPush(shell);
        PushHistory(shell);
    }
}

void AnimateHistoryPush(FrontEndShell* shell)
{
    if (shell->historyCount >= HISTORY_SIZE)
        return;
    LineMotion motion;
    LineMotionInit(&motion, shell->markerX, shell->markerY, SlotX(shell, shell->historyCount), 420, SLIDE_STEPS,
                   SLIDE_RATE);
    PlayFrontEndSample(3);
    FrontEndScreen* screen = shell->currentScreen;
    // Paced by game time, not by frames: a pass with no step due redraws the same position. The
    // pass that makes the last step is drawn too, so the picture reaches its slot. Neither input
    // nor the network is polled meanwhile.
    while (LineMotionStep(&motion)) {
        shell->markerX = static_cast<uint16_t>(motion.currentX);
        shell->markerY = static_cast<uint16_t>(motion.currentY);
        DrawBackdrop();
        screen->Draw();
        DrawLogoMovie(shell);
        if (IsFlowScreenType(screen->type))
            DrawControlFrame(shell->historySprites, screen->historyFrame, shell->markerX, shell->markerY);
        DrawFrontEndShell(shell);
        PresentFrame();
    }
    PlayFrontEndSample(2);
    // The marker goes home so that the next screen's picture starts beside its title.
    shell->markerX = shell->markerHomeX;
    shell->markerY = shell->markerHomeY;
}

void AnimateHistoryPop(FrontEndShell* shell)
{
    if (shell->historyCount >= HISTORY_SIZE)
        return;
    // Runs after PopHistoryTo, so historyCount is the slot just freed. Its normalFrame is still
    // valid because popping clears only the screen.
    const PlainHotSpot* freed = shell->historyEntries[shell->historyCount];
    const uint16_t frame = freed ? freed->normalFrame : 0;
    LineMotion motion;
    LineMotionInit(&motion, SlotX(shell, shell->historyCount), 420, shell->markerHomeX, shell->markerHomeY, SLIDE_STEPS,
                   SLIDE_RATE);
    PlayFrontEndSample(3);
    FrontEndScreen* screen = shell->currentScreen;
    while (LineMotionStep(&motion)) {
        shell->markerX = static_cast<uint16_t>(motion.currentX);
        shell->markerY = static_cast<uint16_t>(motion.currentY);
        DrawBackdrop();
        screen->Draw();
        DrawLogoMovie(shell);
        DrawHistoryEntries(shell);
        DrawIconBar(shell);
        DrawShellTitle(shell);
        if (shell->quitButton)
            TextButtonDraw(shell->quitButton);
        DrawCentrePanel(shell);
        // Drawn after all the shell's parts, so the picture passes over them on its way.
        DrawControlFrame(shell->historySprites, frame, shell->markerX, shell->markerY);
        PresentFrame();
    }
    PlayFrontEndSample(2);
    shell->markerX = shell->markerHomeX;
    shell->markerY = shell->markerHomeY;
}

void UpdateHistoryBar(FrontEndShell* shell)
{
    const bool locked = shell->currentScreen && shell->currentScreen->barsLocked;
    for (int k = 0; k < HISTORY_SIZE; k++) {
        PlainHotSpot* entry = shell->historyEntries[k];
        if (!entry)
            continue;
        // While locked the hot spots keep their last state, so a hint can still show but a press
        // is ignored.
        if (!locked)
            HotSpotUpdate(entry);
        if (!entry->screen)
            continue;
        if (entry->state == CONTROL_HOVER)
            SetHintText(shell, entry->hint);
        if (entry->state == CONTROL_PRESSED && !locked) {
            PopHistoryTo(shell, k);
            AnimateHistoryPop(shell);
            // The entries from k on have just lost their screens and the change is already asked
            // for, so the rest of the row is not looked at.
            return;
        }
        entry->currentFrame = entry->state == CONTROL_HOVER ? entry->litFrame : entry->normalFrame;
    }
}

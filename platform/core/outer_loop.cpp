/*
 * Alternates between two worlds, each with a step that loads it and a step that frees it, inside
 * the data that lasts the whole run. A pass of RunGame loads the front end, runs it, frees it,
 * then switches the display and plays a session. The front end's result, the display steps'
 * results and the window's request flags decide when the loop ends. Front end, session, display
 * changes, movies and the options reload are called through g_calls, so a test can drive the loop
 * without the real ones.
 */
#include "platform/core/outer_loop.h"

#include "frontend/shell/backdrop.h"
#include "frontend/shell/front_end_shell.h"
#include "host/system/clock.h"
#include "host/sound/sound.h"
#include "ingame_ui/flow/loading_panels.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "media/commentary/commentary.h"
#include "media/movies/movies.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "media/sound/sound_switches.h"
#include "network/network.h"
#include "platform/display/cursor.h"
#include "platform/display/display_modes.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/core/install_paths.h"
#include "platform/display/main_window.h"
#include "platform/core/memory.h"
#include "platform/display/palette.h"
#include "platform/display/sprite_sets.h"
#include "platform/text/string_tables.h"
#include "session/game_setup.h"
#include "session/front_end_texts.h"
#include "session/game_options.h"
#include "session/saves/save_files.h"
#include "session/session_driver.h"
#include "session/target_stats.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/golfers/golfer_models.h"
#include "simulation/course/hole_loading.h"
#include "simulation/swing/swing_meter.h"

#include <cstring>

uint32_t IntroPlayed = 0;

namespace {

const OuterLoopCalls REAL_CALLS = {
    RunFrontEnd, PlayGameSession, SetGameDisplay, SetStartDisplay, PlayIntroMovie, PlayCreditsMovie, LoadDataFile,
};
OuterLoopCalls g_calls = REAL_CALLS;

// Without a window this answers 0, so the loop goes on as if nobody had asked to quit.
uint32_t RequestFlags()
{
    return TheAppWindow ? TheAppWindow->requestFlags : 0;
}

} // namespace

void RunGame(const char* commandLine)
{
    // LockCdDrive does nothing while CdPath is null, so the install paths have to be read before
    // RunGame is called.
    LockCdDrive(1);
    ShowMouseCursor(0);
    LoadPaletteFile("gfx2\\frontend.pal");
    ShowLegalScreen();
    InitGameData();
    InitCourseSelection();
    SetDefaultOptions();
    DemoMode = 0;
    bool quit = false;
    bool displayLost = false;

    for (;;) {
        WaitForIdleCommentary();
        EnterFrontEnd();
        if (DemoMode == 1) {
            // The demo played with its own options: the user's come back from the file.
            OwnedPointer holder;
            int32_t size = 0;
            (void)g_calls.loadDataFile(&holder, SAVE_KIND_ROSTER, "OPTIONS.DEF", &size, nullptr);
            // Cleared here so that the options are reloaded once per demo, not on each later
            // return to the front end.
            DemoMode = 0;
        }
        ClearInput();
        if (IntroPlayed == 0) {
            // Set before the switch is looked at: with "-nointro" the step still counts as done,
            // and later passes skip it.
            IntroPlayed = 1;
            if (!(commandLine && std::strstr(commandLine, "-nointro")))
                g_calls.playIntroMovie();
        }
        ClearInput();
        ShowMouseCursor(1);

        // The device starts in stereo at every start: the stored speakers come first.
        if (HasSoundSystem())
            (void)HostSetSpeakerConfig(static_cast<uint32_t>(GameOptions.soundSelectorA));
        FrontEndShell shell{};
        CreateFrontEndShell(&shell);
        // A result of 0 means the player is leaving. The loop breaks only further down, after
        // LeaveFrontEnd, so the front end's fonts, sounds and texts are freed on this way out too.
        if (g_calls.runFrontEnd(&shell, 0) == 0)
            quit = true;
        DestroyFrontEndShell(&shell);

        QuitGameRequested = 0;
        LeaveFrontEnd();
        WaitForIdleCommentary();
        if (quit)
            break;

        GameOptions.GameDisplayFailed = 0;
        if (EnterInGame() == 0) {
            g_calls.playGameSession();
            ShowMouseCursor(0);
            // Cleared and presented twice so that neither of the two screen buffers keeps a
            // picture from the session.
            ClearScreen();
            PresentFrame();
            ClearScreen();
            PresentFrame();
        } else {
            // The loop clears this flag only just before the next try, so it can still be read
            // while the front end runs in between.
            GameOptions.GameDisplayFailed = 1;
        }
        // Runs after a failed EnterInGame as well, because the start display has to be restored in
        // either case. If that fails there is no screen to go on with, so the loop ends and the
        // credits are skipped.
        if (LeaveInGame() != 0) {
            displayLost = true;
            break;
        }
        if (RequestFlags() & REQUEST_QUIT)
            break;
        ShowLoadingScreen();
    }

    FreeGameData();
    // The credits belong to an ordinary exit from the front end. A lost display, Alt+F4 or a quit
    // request goes straight to the unlocking of the drive.
    if (!displayLost && !(RequestFlags() & (REQUEST_ALT_F4 | REQUEST_QUIT)))
        g_calls.playCreditsMovie();
    LockCdDrive(0);
}

void ShowLegalScreen()
{
    PresentAndClear();
    WaitTicks(2);
    LoadBackdrop("gfx2\\LEGALP");
    // Both screen buffers hold the picture while the data loads.
    DrawBackdrop();
    PresentFrame();
    DrawBackdrop();
    PresentFrame();
    FreeBackdrop();
}

int InitGameData()
{
    (void)CreateSoundManager();
    LoadMenuSounds();
    BuildCourseList();
    OnNetGameInit();
    return 0;
}

// The menu sounds go before the sound manager that InitGameData created ahead of them.
int FreeGameData()
{
    OnNetGameFree();
    CloseSpeech();
    FreeMenuSounds();
    DestroySoundManager();
    FreeCourseList();
    FreeLanguageStrings();
    return 0;
}

int EnterFrontEnd()
{
    SetTextAlignment(0);
    Set3DListener(0);
    LoadFrontEndSounds();
    EnableSound(1);
    // The front end turns effects on regardless of the options; EnterInGame applies
    // GameOptions.effectsOn instead.
    EnableEffects(1);
    LoadFrontEndFonts();
    LoadFrontEndTexts();
    ReloadCursorImage();
    return 0;
}

int LeaveFrontEnd()
{
    FreeCursorImage();
    ShowMouseCursor(0);
    PumpMessages();
    FreeFrontEndFonts();
    FreeLocalSounds();
    FreeBackdrop();
    FreeLanguageStrings();
    return 0;
}

int SetInGameDisplay()
{
    if (g_calls.setGameDisplay() != 0)
        return 1;
    // The cursor image is loaded anew after each display change, here and in RestoreStartDisplay.
    // On failure the function returns before touching it.
    ReloadCursorImage();
    return 0;
}

int RestoreStartDisplay()
{
    if (g_calls.setStartDisplay() != 0)
        return 1;
    ReloadCursorImage();
    return 0;
}

// The display is switched before anything is loaded, so a result of 1 means that no in-game
// palette, font, sprite or sound was loaded. The two presents at the top clear both screen buffers
// before the switch.
int EnterInGame()
{
    PresentAndClear();
    PresentAndClear();
    if (SetInGameDisplay() != 0)
        return 1;
    LoadPaletteFile("gfx2\\InGame.pal");
    ShowMouseCursor(0);
    LoadLanguageStrings();
    LoadInGameFonts();
    LoadInGameSprites();
    ShowLoadingPanel();
    InitGolferActions();
    InitSwingMeterLayout();
    Set3DListener(1);
    LoadGlobalSounds();
    EnableEffects(GameOptions.effectsOn);
    ShowMouseCursor(1);
    OnNetGameEnter();
    return 0;
}

// Frees the session's data first and restores the start display last, so on a result of 1 the
// in-game data is already gone and only the front-end palette and the final clear are left out.
int LeaveInGame()
{
    StopSpeech();
    if (StaticViewOn)
        SetStaticView(0);
    if (TargetStatsHolder) {
        DestroyTargetStats(TargetStatsHolder);
        MemFree(TargetStatsHolder);
        // Set to null so that the next LeaveInGame, perhaps after a session that made no target
        // statistics, does not free the same block again.
        TargetStatsHolder = nullptr;
    }
    ShowMouseCursor(0);
    FreeGlobalSounds();
    UnloadHole();
    DestroyGolfers();
    EndNetworkGame();
    FreeInGameFonts();
    RemoveGolferAnimations();
    FreeInGameSprites();
    FreeLanguageStrings();
    FreeBackdrop();
    if (RestoreStartDisplay() != 0)
        return 1;
    HostSleep(200);
    LoadPaletteFile("gfx2\\frontend.pal");
    PresentAndClear();
    return 0;
}

// The picture is left on screen while the loop returns to EnterFrontEnd and loads the front end's
// data.
void ShowLoadingScreen()
{
    LoadBackdrop("gfx2\\LOADING");
    ShowMouseCursor(0);
    DrawBackdrop();
    PresentFrame();
}

OuterLoopCalls& OuterLoopCallsForTest()
{
    return g_calls;
}

void ResetOuterLoopForTest()
{
    g_calls = REAL_CALLS;
    IntroPlayed = 0;
}

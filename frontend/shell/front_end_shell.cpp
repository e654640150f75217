/*
 * Builds and tears down everything the front end keeps for its whole life: sprite sets, movies,
 * the shell's controls and the 26 screens. CreateFrontEndShell makes the controls first and then
 * the screens, because each screen is handed the CONTINUE panel. Screens are made in a fixed order
 * whose running index picks their class, and a screen must exist before another can name it as its
 * successor. The prompt functions share one box, and the network flags and typed keys are globals
 * that the loop and the screens also use.
 */
#include "frontend/shell/front_end_shell.h"

#include "frontend/shell/backdrop.h"
#include "frontend/controls/buttons.h"
#include "frontend/shell/default_options.h"
#include "frontend/shell/front_end_texts.h"
#include "frontend/screens/audio_screen.h"
#include "frontend/screens/chat_screen.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/screens/club_select_screen.h"
#include "frontend/screens/display_screen.h"
#include "frontend/screens/game_options_screen.h"
#include "frontend/screens/game_type_screen.h"
#include "frontend/screens/golfer_setup_screen.h"
#include "frontend/screens/network_guest_screen.h"
#include "frontend/screens/network_screen.h"
#include "frontend/screens/player_select_screen.h"
#include "frontend/screens/records_screen.h"
#include "frontend/screens/save_load_screen.h"
#include "frontend/screens/skins_stake_screen.h"
#include "frontend/screens/swing_screen.h"
#include "frontend/screens/weather_screen.h"
#include "frontend/controls/prompt_box.h"
#include "frontend/shell/screen_parts.h"
#include "frontend/controls/text_panels.h"
#include "host/window/surface.h"
#include "media/movies/movie_player.h"
#include "media/sound/sound.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/install_paths.h"
#include "platform/display/sprite_sets.h"
#include "platform/text/string_tables.h"
#include "session/game_setup.h"

#include <cstdio>
#include <cstring>

// Taken from the display when the shell is created and used to open the menu music; null without a
// display.
HostDrawDevice* MovieDirectDraw = nullptr;
ByteQueue TypedKeys;
// NetworkSwitch and NetworkLeft are requests that the loop clears as it opens each screen.
// NetworkHosting and NetworkJoined are lasting roles, cleared when the loop starts or the network
// game is left.
uint32_t NetworkSwitch = 0;
uint32_t NetworkHosting = 0;
uint32_t NetworkJoined = 0;
uint32_t NetworkLeft = 0;

namespace {

// When set, it makes every screen in place of MakeCatalogueScreen and receives the same descriptor
// and index.
ScreenMaker g_screenMaker = nullptr;
FrontEndFrameHook g_frameHook = nullptr;

constexpr uint16_t TYPED_KEYS_CAPACITY = 50;
// Covers the ten icons of the right-hand column; the eleventh has its own place in MakeIcon.
constexpr int ICON_Y[10] = {15, 69, 112, 158, 203, 248, 293, 330, 373, 420};
// Entries of text section 0. Icon 7 uses entry 30, and icons 8 and 9 then continue with 7 and 8,
// so the entry cannot be computed from the icon number.
constexpr int ICON_HINT[10] = {0, 1, 2, 3, 4, 5, 6, 30, 7, 8};

// Gives an empty string for any missing section or entry, so labels and titles can be used without
// a null check. The section is checked first because it indexes the table of counts.
const char* Text(int section, int entry)
{
    if (section < 0 || section >= FRONT_END_TEXT_SECTIONS || entry < 0 || entry >= FrontEndTextCounts[section] ||
        !FrontEndTexts[section] || !FrontEndTexts[section][entry])
        return "";
    return FrontEndTexts[section][entry];
}

// The holder serves only for loading. The set itself goes to the caller, who releases it through
// FreeSet.
SpriteSet* LoadHeldSet(const char* name)
{
    SpriteSetHolder holder{};
    SpriteSetHolderLoad(&holder, name);
    SpriteSetHolderDestroy(&holder);
    return holder.set;
}

// Takes a panel's record as well as a button's, so both kinds of control show the same font in
// each state.
void SetFonts(TextButtonRecord& r)
{
    r.hoverFont = FrontEndFonts[FONT7];
    r.focusedFont = FrontEndFonts[FONT11];
    r.pressedFont = FrontEndFonts[FONT5];
    r.normalFont = FrontEndFonts[FONT9];
}

// Measures in the font of the normal state and leaves FONT9 selected; without that font the width
// is 0.
int Font9Width(const char* text)
{
    SetFont(FrontEndFonts[FONT9]);
    return FrontEndFonts[FONT9] ? GetTextWidth(text) : 0;
}

// Returns a finished control or null, never one half made: if create fails, the part is freed
// again. The shell's fields can therefore be null, and code that uses them has to check.
template <typename T, typename R, typename Create>
T* MakeControl(const R& record, Create create)
{
    T* control = NewControlPart<T>();
    if (control && !create(control, &record)) {
        FreeControlPart(control);
        return nullptr;
    }
    return control;
}

ImageButton* MakeIcon(FrontEndShell* shell, int i)
{
    ImageButtonRecord r{};
    const SpriteFrame* frame = ControlFrame(shell->iconSprites, static_cast<unsigned>(i + 1));
    r.width = frame ? frame->width : 0;
    r.height = frame ? frame->height : 0;
    r.id = static_cast<int16_t>(i);
    // Each state has its own block of frames: icon 3 shows frame 3 normally and when pressed, 14
    // under the pointer and 25 when focused. The branch for icon 10 keeps to the same spacing with
    // 10, 21 and 32.
    if (i < 10) {
        r.x = 580;
        r.y = static_cast<int16_t>(ICON_Y[i]);
        CopyControlText(r.hint, sizeof r.hint, Text(0, ICON_HINT[i]));
        r.hoverFrame = static_cast<uint16_t>(i + 11);
        r.focusedFrame = static_cast<uint16_t>(i + 22);
        r.pressedFrame = static_cast<uint16_t>(i);
        r.normalFrame = static_cast<uint16_t>(i);
    } else {
        r.x = 1;
        r.y = 334;
        CopyControlText(r.hint, sizeof r.hint, Text(0, 46));
        r.hoverFrame = 21;
        r.focusedFrame = 32;
        r.pressedFrame = 10;
        r.normalFrame = 10;
    }
    return MakeControl<ImageButton>(r, ImageButtonCreate);
}

// widthOf is the text width to allow for, which need not be that of label. A width of 60 gives a
// panel 84 wide at x = 278, centred on x = 320.
TextPanel* MakeCentrePanel(const char* label, const char* hint, int widthOf)
{
    TextPanelRecord r{};
    r.width = static_cast<uint16_t>(widthOf + 24);
    r.height = 21;
    r.x = static_cast<int16_t>(320 - (r.width / 2));
    r.y = 382;
    CopyControlText(r.hint, sizeof r.hint, hint);
    CopyControlText(r.text, sizeof r.text, label);
    SetFonts(r);
    r.leftEndFrame = 13;
    r.rightEndFrame = 15;
    r.middleFrame = 14;
    return MakeControl<TextPanel>(r, TextPanelCreate);
}

// The clickable width is that of the label in its normal font, so the label must be final when the
// button is made.
TextButton* MakeTextButton(int x, int y, const char* label, const char* hint)
{
    TextButtonRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = static_cast<uint16_t>(Font9Width(label));
    r.height = 12;
    CopyControlText(r.hint, sizeof r.hint, hint);
    CopyControlText(r.text, sizeof r.text, label);
    SetFonts(r);
    return MakeControl<TextButton>(r, TextButtonCreate);
}

// Fills the one shared box, so a new prompt replaces one already showing. The lines are copied
// without a check against the record's size; the callers here pass four each, with empty strings
// as blank lines.
void ShowPrompt(FrontEndShell* shell, ShellPrompt which, int x, int width, uint8_t kind,
                std::initializer_list<const char*> lines, bool clearKeys)
{
    // Done even when there is no box; old keys would otherwise count as an answer to the new
    // question.
    if (clearKeys)
        ByteQueueClear(&TypedKeys);
    if (!shell->promptBox)
        return;
    PromptBoxRecord r = PromptRecord(x, width, kind);
    int n = 0;
    for (const char* line : lines)
        CopyControlText(r.lines[n++], PROMPT_LINE_SIZE, line);
    r.lineCount = static_cast<uint8_t>(n);
    PromptBoxShow(shell->promptBox, &r);
    // shown makes the box visible and stops the screen's Update through PromptShown, while
    // promptShown records which question an answer belongs to. HidePrompt resets both.
    shell->promptBox->shown = 1;
    shell->promptShown = which;
}

// Takes the pointer by reference and leaves it null, so a second call does nothing. The destroy
// function releases the contents before the part itself is freed.
template <typename T>
void DestroyControl(T*& control, void (*destroy)(T*))
{
    if (control) {
        destroy(control);
        FreeControlPart(control);
    }
    control = nullptr;
}

void FreeSet(SpriteSet*& set)
{
    FreeSpriteSet(set);
    set = nullptr;
}

// The screen of catalogue place index: the network screens and chat by their type, the
// others by their place.
FrontEndScreen* MakeCatalogueScreen(const ScreenDescriptor& d, int index)
{
    if (d.type == ScreenTypeChat)
        return new ChatScreen(d);
    if (d.type == ScreenTypeNetwork)
        return new NetworkScreen(d);
    if (d.type == ScreenTypeNetworkGuest)
        return new NetworkGuestScreen(d);
    // The numbers are the order of the make calls in CreateFrontEndScreens. A call inserted or
    // moved there shifts every later place, so these cases must change with it. Places 16, 19 and
    // 25 are absent because their types were handled above.
    switch (index) {
    case 0: return new CourseSelectScreen(d);
    case 1: return new PracticeCourseSelectScreen(d);
    case 2: return new RoundCourseSelectScreen(d);
    case 3: return new MixedCourseSelectScreen(d);
    case 5: return new PracticePlayerSelectScreen(d);
    case 6: return new StrokePlayerSelectScreen(d);
    case 7: return new MatchPlayerSelectScreen(d);
    case 8: return new SkinsPlayerSelectScreen(d);
    // Places 5 to 12 are the player screens for game types 0 to 7, so places 9 and 10 are types 4
    // and 5 sharing one class.
    case 9:
    case 10: return new PairsPlayerSelectScreen(d);
    case 11:
    case 12: return new CompetitionPlayerSelectScreen(d);
    case 13: return new GameTypeScreen(d);
    case 14: return new ClubSelectScreen(d);
    case 18: return new GolferSetupScreen(d);
    case 20: return new RecordsScreen(d);
    case 21: return new SaveLoadScreen(d);
    case 4: return new SkinsStakeScreen(d);
    case 15: return new WeatherScreen(d);
    case 17: return new GameOptionsScreen(d);
    case 22: return new AudioOptionsScreen(d);
    case 23: return new DisplayOptionsScreen(d);
    case 24: return new SwingOptionsScreen(d);
    default:
        // Every place of the catalogue has a screen of its own: one without is a fault.
        std::fprintf(stderr, "front end: no screen for catalogue place %d\n", index);
        return nullptr;
    }
}

void DeleteScreen(FrontEndScreen*& screen)
{
    delete screen;
    screen = nullptr;
}

}  // namespace

void CreateFrontEndShell(FrontEndShell* shell)
{
    *shell = FrontEndShell{};
    // Set before any movie is opened, since OpenMovieWithSound below is given this device.
    MovieDirectDraw = TheDisplay ? TheDisplay->directDraw : nullptr;
    shell->boxSprites = LoadHeldSet("stats");
    shell->pressRepeatDeadline = GetGameTime() + 250;
    LayoutDebugMode = 0;
    // The queue is global and can outlast a shell, so an earlier one is released before a new one
    // is created.
    ByteQueueDestroy(&TypedKeys);
    ByteQueueCreate(&TypedKeys, TYPED_KEYS_CAPACITY);
    shell->logoMovie = CreateLogoMovie();
    // Only the music's sound is ever played; without a sound system there is none.
    shell->musicMovie = nullptr;
    if (HasSoundSystem()) {
        char path[600];
        const char* root = GetDataRoot(DATA_CD);
        std::snprintf(path, sizeof path, "%sSFX\\MMENU\\INTRO\\menusnd.AVI", root ? root : "");
        shell->musicMovie = OpenMovieWithSound(path, MovieDirectDraw, MENU_MUSIC_CHUNKS, MENU_MUSIC_CHUNK_MS,
                                               HOST_SURFACE_VIDEO_MEMORY);
        // Looping is set only on a movie that opened; otherwise the pointer may be null or the
        // movie unusable, and UpdateMenuMusic makes the same check each frame.
        if (IsMovieReady(shell->musicMovie))
            shell->musicMovie->loopSound = 1;
    }
    // Home is the place beside the title; the slides start or end there and put the marker back
    // afterwards.
    shell->markerHomeX = shell->markerX = 8;
    shell->markerHomeY = shell->markerY = 104;
    shell->quitRequested = shell->leaveRequested = 0;

    shell->iconSprites = LoadHeldSet("opticon");
    shell->panelSprites = LoadHeldSet("namesel");
    shell->historySprites = LoadHeldSet("mficons");
    for (int i = 0; i < SHELL_ICON_COUNT; i++)
        shell->iconButtons[i] = MakeIcon(shell, i);
    shell->historyCount = 0;
    shell->historyX = 147;
    shell->historyY = 422;
    shell->historyStep = 70;
    // All slots are made now with no screen, and the history later only fills and empties them.
    // The first three stand at x = 147, 217 and 287.
    for (int k = 0; k < HISTORY_SIZE; k++) {
        ControlRecord r{};
        r.x = static_cast<int16_t>(shell->historyX + (shell->historyStep * k));
        r.y = static_cast<int16_t>(shell->historyY);
        r.width = 54;
        r.height = 35;
        r.id = static_cast<int16_t>(k);
        // Only a first filling: this text is the pattern into which PushHistory sets the screen's
        // title.
        CopyControlText(r.hint, sizeof r.hint, Text(0, 9));
        shell->historyEntries[k] = MakeControl<PlainHotSpot>(r, PlainHotSpotCreate);
    }
    shell->continueButton = MakeCentrePanel(Text(0, 10), Text(0, 11), Font9Width(Text(0, 10)));
    // PLAY takes CONTINUE's rectangle.
    shell->playButton = MakeCentrePanel(Text(0, 14), Text(0, 15), Font9Width(Text(0, 10)));
    shell->quitButton = MakeTextButton(4, 441, Text(0, 12), Text(0, 13));
    shell->helpButton = MakeTextButton(20, 465, "?", Text(0, 17));
    // These values only serve to create the box; ShowPrompt passes a full record each time before
    // it is shown.
    const PromptBoxRecord box = PromptRecord(170, 300, PROMPT_OK);
    shell->promptBox = MakeControl<PromptBox>(box, PromptBoxCreate);
    if (shell->promptBox)
        shell->promptBox->shown = 0;

    shell->hintLineShown = 1;
    // The same 250 ms as the first pressRepeatDeadline above.
    ControlInput.repeatInterval = 250;
    shell->currentScreen = nullptr;
    shell->noticeShown = 0;
    shell->noticeText[0] = '\0';
    // Has to follow the making of continueButton, because every descriptor carries that pointer
    // and would otherwise hold null.
    CreateFrontEndScreens(shell);
}

void DestroyFrontEndShell(FrontEndShell* shell)
{
    if (shell->musicMovie) {
        // Sound and picture are stopped before the movie is closed; one that never became ready is
        // only closed.
        if (IsMovieReady(shell->musicMovie)) {
            StopMovieSound(shell->musicMovie);
            PauseMovie(shell->musicMovie);
        }
        CloseMovie(shell->musicMovie);
        shell->musicMovie = nullptr;
    }
    FreeLanguageStrings();
    FreeSet(shell->iconSprites);
    FreeSet(shell->panelSprites);
    FreeSet(shell->historySprites);
    FreeSet(shell->boxSprites);
    ByteQueueDestroy(&TypedKeys);
    DestroyControl(shell->continueButton, TextPanelDestroy);
    DestroyControl(shell->quitButton, TextButtonDestroy);
    DestroyControl(shell->helpButton, TextButtonDestroy);
    DestroyControl(shell->playButton, TextPanelDestroy);
    DestroyControl(shell->promptBox, PromptBoxDestroy);
    for (ImageButton*& icon : shell->iconButtons)
        DestroyControl(icon, ImageButtonDestroy);
    // These eight and the 18 listed further down make up all 26 screens. A screen added to
    // CreateFrontEndScreens must be added to one of the two, or it is never deleted.
    for (FrontEndScreen*& screen : shell->playerSelectScreens)
        DeleteScreen(screen);
    for (PlainHotSpot*& entry : shell->historyEntries)
        DestroyControl(entry, PlainHotSpotDestroy);
    CloseMovie(shell->logoMovie);
    shell->logoMovie = nullptr;
    for (FrontEndScreen** screen :
         {&shell->gameTypeScreen, &shell->courseSelectScreen, &shell->practiceCourseScreen, &shell->roundCourseScreen,
          &shell->skinsStakeScreen, &shell->mixedCourseScreen, &shell->weatherScreen, &shell->clubSelectScreen,
          &shell->gameOptionsScreen, &shell->golferSetupScreen, &shell->networkScreen, &shell->recordsScreen,
          &shell->saveLoadScreen, &shell->displayScreen, &shell->audioScreen, &shell->swingScreen,
          &shell->networkGuestScreen, &shell->chatScreen})
        DeleteScreen(*screen);
    // It pointed at one of the screens just deleted.
    shell->currentScreen = nullptr;
}

void CreateFrontEndScreens(FrontEndShell* shell)
{
    int index = 0;
    // Makes one screen and moves the index on, so every call uses up one place whether or not a
    // screen came back. The titles are read here once; texts loaded later do not change them.
    auto make = [&](const char* backdrop, int titleSection, int titleEntry, int type, int frame, int litFrame,
                    FrontEndScreen* defaultNext) {
        ScreenDescriptor d{};
        CopyControlText(d.backdrop, sizeof d.backdrop, backdrop);
        CopyControlText(d.title, sizeof d.title, Text(titleSection, titleEntry));
        d.type = static_cast<uint8_t>(type);
        d.historyFrame = static_cast<uint16_t>(frame);
        d.historyLitFrame = static_cast<uint16_t>(litFrame);
        d.defaultNext = defaultNext;
        d.next = nullptr;
        d.continuePanel = shell->continueButton;
        d.shell = shell;
        FrontEndScreen* screen = g_screenMaker ? g_screenMaker(d, index) : MakeCatalogueScreen(d, index);
        index++;
        return screen;
    };
    // The course screens come first because the screens made below name them as their successors.
    // They take places 0 to 3.
    shell->courseSelectScreen = make("", 0, 18, ScreenTypeCourseSelect, 3, 9, nullptr);
    shell->practiceCourseScreen = make("", 0, 18, ScreenTypeCourseSelect, 3, 9, nullptr);
    shell->roundCourseScreen = make("", 0, 18, ScreenTypeCourseSelect, 3, 9, nullptr);
    shell->mixedCourseScreen = make("", 10, 16, ScreenTypeCourseSelect, 3, 9, nullptr);
    shell->skinsStakeScreen = make("", 17, 0, ScreenTypeSkinsStake, 2, 8, shell->roundCourseScreen);
    // Indexed by game type. Type 0 goes to the practice course and type 3 to the skins stake,
    // which in turn leads to the round course screen; types 4 to 7 share the general course
    // screen.
    FrontEndScreen* const playerNext[PLAYER_SELECT_SCREEN_COUNT] = {
        shell->practiceCourseScreen, shell->roundCourseScreen, shell->roundCourseScreen, shell->skinsStakeScreen,
        shell->courseSelectScreen,   shell->courseSelectScreen, shell->courseSelectScreen, shell->courseSelectScreen,
    };
    for (int t = 0; t < PLAYER_SELECT_SCREEN_COUNT; t++)
        shell->playerSelectScreens[t] = make("", 0, 19, ScreenTypePlayerSelect, 5, 11, playerNext[t]);
    // Entry 0 only marks that a player screen follows; the loop swaps in the one for the chosen
    // game type when the change is made.
    shell->gameTypeScreen = make("", 2, 0, ScreenTypeGameType, 0, 6, shell->playerSelectScreens[0]);
    // From here on defaultNext is null: the loop gives an icon screen its way back each time it is
    // opened.
    shell->clubSelectScreen = make("CLUBSCRN", 0, 20, ScreenTypeClubs, 0, 6, nullptr);
    shell->weatherScreen = make("", 0, 21, ScreenTypeWeather, 0, 6, nullptr);
    shell->chatScreen = make("", 0, 45, ScreenTypeChat, 0, 6, nullptr);
    shell->gameOptionsScreen = make("", 0, 22, ScreenTypeGameOptions, 0, 6, nullptr);
    shell->golferSetupScreen = make("GOLFRSET", 0, 23, ScreenTypeGolferSetup, 0, 6, nullptr);
    shell->networkScreen = make("", 0, 24, ScreenTypeNetwork, 0, 6, nullptr);
    shell->recordsScreen = make("RECSCRN", 0, 25, ScreenTypeRecords, 0, 6, nullptr);
    shell->saveLoadScreen = make("SAVELOAD", 0, 26, ScreenTypeSaveLoad, 0, 6, nullptr);
    shell->audioScreen = make("", 0, 27, ScreenTypeAudio, 0, 6, nullptr);
    shell->displayScreen = make("", 0, 29, ScreenTypeDisplay, 0, 6, nullptr);
    shell->swingScreen = make("", 0, 28, ScreenTypeSwing, 0, 6, nullptr);
    shell->networkGuestScreen = make("", 16, 0, ScreenTypeNetworkGuest, 1, 7, nullptr);

    // The loop does not save the settings of a network game, so reading the file back restores the
    // user's own after one.
    if (NetworkHosting || NetworkJoined)
        LoadDefaultOptions(shell);
    LoadBackdrop("GFX2\\BACK");
    // Ends a demo that led back here; while set, it would keep the loop from saving the settings
    // on PLAY.
    DemoMode = 0;
}

// Returns the first match, so player select gives entry 0 and course select gives
// courseSelectScreen, whatever the game type. Icon screens and the network guest screen are not
// searched and give null.
FrontEndScreen* FindScreenByType(FrontEndShell* shell, int type)
{
    for (FrontEndScreen* screen : shell->playerSelectScreens)
        if (screen && screen->type == type)
            return screen;
    for (FrontEndScreen* screen : {shell->gameTypeScreen, shell->courseSelectScreen, shell->practiceCourseScreen,
                                   shell->roundCourseScreen, shell->mixedCourseScreen, shell->skinsStakeScreen})
        if (screen && screen->type == type)
            return screen;
    return nullptr;
}

// Maps types 0 to 10 to their screens. Flow screens give null, so callers have to check before
// using the result.
FrontEndScreen* IconScreen(FrontEndShell* shell, int type)
{
    switch (type) {
    case ScreenTypeSwing: return shell->swingScreen;
    case ScreenTypeWeather: return shell->weatherScreen;
    case ScreenTypeClubs: return shell->clubSelectScreen;
    case ScreenTypeRecords: return shell->recordsScreen;
    case ScreenTypeNetwork: return shell->networkScreen;
    case ScreenTypeSaveLoad: return shell->saveLoadScreen;
    case ScreenTypeAudio: return shell->audioScreen;
    case ScreenTypeDisplay: return shell->displayScreen;
    case ScreenTypeGameOptions: return shell->gameOptionsScreen;
    case ScreenTypeGolferSetup: return shell->golferSetupScreen;
    case ScreenTypeChat: return shell->chatScreen;
    default: return nullptr;
    }
}

// Replaces the whole line, so the last control to set a hint in a frame is the one shown.
void SetHintText(FrontEndShell* shell, const char* text)
{
    CopyControlText(shell->hintLine, sizeof shell->hintLine, text);
}

// The flag is passed on inverted, since ShowPrompt asks whether to clear. All prompts are centred
// on x = 320: here 120 plus half of 400.
void AskQuitQuestion(FrontEndShell* shell, bool keepTypedKeys)
{
    ShowPrompt(shell, SHELL_PROMPT_QUIT, 120, 400, PROMPT_YES_NO, {Text(0, 39), "", Text(0, 41), Text(0, 42)},
               !keepTypedKeys);
}

// Does not clear the typed keys; RunFrame has already done so before it calls this.
void ShowDisplayFailureNotice(FrontEndShell* shell)
{
    ShowPrompt(shell, SHELL_PROMPT_DISPLAY_FAILURE, 145, 350, PROMPT_OK,
               {Text(0, 36), Text(0, 37), Text(0, 38), Text(0, 43)}, false);
}

// Clears the typed keys, because this notice can interrupt a player who is typing.
void ShowNetworkLostNotice(FrontEndShell* shell)
{
    ShowPrompt(shell, SHELL_PROMPT_NETWORK_LOST, 145, 350, PROMPT_OK, {Text(0, 32), "", Text(0, 33), ""}, true);
}

// False when the box could not be made, so the screens then keep running as if nothing had been
// asked.
bool PromptShown(const FrontEndShell* shell)
{
    return shell->promptBox && shell->promptBox->shown;
}

// With keepTypedKeys the keys still waiting go to the screen, whose Update runs again from the
// next frame; otherwise they are dropped with the prompt.
void HidePrompt(FrontEndShell* shell, bool keepTypedKeys)
{
    if (shell->promptBox)
        shell->promptBox->shown = 0;
    shell->promptShown = SHELL_PROMPT_NONE;
    if (!keepTypedKeys)
        ByteQueueClear(&TypedKeys);
}

// Takes effect only for screens made afterwards, so it must be set before the shell is created;
// null brings back the real screens.
void SetScreenMakerForTest(ScreenMaker maker)
{
    g_screenMaker = maker;
}

void SetFrontEndFrameHookForTest(FrontEndFrameHook hook)
{
    g_frameHook = hook;
}

// RunFrame calls this before its other steps, so what the hook changes, such as a network flag or
// a typed key, already counts in the same frame.
void CallFrontEndFrameHook(FrontEndShell* shell)
{
    if (g_frameHook)
        g_frameHook(shell);
}

// Resets the network roles, the typed keys and the movie device; the screen maker and the frame
// hook stay set and have to be cleared through their own setters.
void ResetFrontEndShellGlobalsForTest()
{
    NetworkSwitch = NetworkHosting = NetworkJoined = NetworkLeft = 0;
    ByteQueueClear(&TypedKeys);
    MovieDirectDraw = nullptr;
}

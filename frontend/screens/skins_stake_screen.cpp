/*
 * Lets two arrows change the stake of a skin and turns a movie to match. Enter builds the selector
 * with one empty option, so it supplies only the frame and the arrows, while Draw prints the
 * amount itself. Update spaces the steps by the time of the last one, and a separate deadline
 * enlarges the step. The stake lives in GameOptions.SkinBase and is copied to SkinValue every
 * frame.
 */
#include "frontend/screens/skins_stake_screen.h"

#include "frontend/controls/value_controls.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/surface.h"
#include "media/movies/movie_player.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/install_paths.h"
#include "session/game_options.h"

#include <cstdio>

namespace {

constexpr uint32_t FIRST_DEADLINE_MS = 1000;
constexpr uint32_t DEADLINE_MS = 2500;
constexpr uint32_t STEP_GAP_MS = 180;
// Must stay longer than STEP_GAP_MS, or the step would fall back to 50 between two steps of a held
// arrow.
constexpr uint32_t STEP_RESET_MS = 250;

bool Pressed(const HotSpot* arrow)
{
    return arrow && arrow->state == CONTROL_PRESSED;
}

}  // namespace

void BuildSkinsMovieName(char* out, size_t outSize, const char* root, int bitsPerPixel)
{
    // The root is joined on without a separator, so it must end in one; a null root gives a
    // relative path.
    std::snprintf(out, outSize, "%sGFX2.8\\AVI\\%s", root ? root : "",
                  bitsPerPixel > 8 ? "SKINS.AVI" : "SKINS8BT.AVI");
}

SkinsStakeScreen::~SkinsStakeScreen()
{
    // This may follow an earlier Leave or come without any Enter, so Leave has to cope with
    // members that are already null.
    Leave();
}

void SkinsStakeScreen::Enter()
{
    step = SKINS_FIRST_STEP;
    // The last step is dated one second ahead, so no arrow takes effect until more than 1180 ms
    // after entry.
    stepDeadline = lastStepTime = GetGameTime() + FIRST_DEADLINE_MS;
    selectorSprites = LoadScreenSprites("multisel");
    LoadScreenBackdrop(this);
    static const char* const EMPTY[] = {""};
    static const int32_t ZERO[] = {0};
    stakeSelector = MakeCourseScreenSelector(304, 174, 165, FrontEndText(17, 1), FrontEndText(17, 3), EMPTY, ZERO, 1);
    if (stakeSelector)
        stakeSelector->showValue = 0;

    const bool systemMemory = TheDisplay && (GetSurfaceCaps(TheDisplay->backBuffer) & HOST_SURFACE_SYSTEM_MEMORY);
    char path[600];
    BuildSkinsMovieName(path, sizeof path, GetDataRoot(DATA_GFX2), TheDisplay ? TheDisplay->bitsPerPixel : 8);
    skinsMovie = OpenMovie(path, MovieDirectDraw, systemMemory ? HOST_SURFACE_SYSTEM_MEMORY : 0);
    // The pile stops at its full or empty end; starting over would show the wrong stake.
    if (skinsMovie)
        skinsMovie->loop = 0;
}

void SkinsStakeScreen::Update(char* hint, int hintLength)
{
    if (stakeSelector && stakeSelector->arrows.left && stakeSelector->arrows.right) {
        stakeSelector->arrows.left->holdTrigger = 1;
        stakeSelector->arrows.right->holdTrigger = 1;
    }
    OptionSelectorUpdate(stakeSelector);
    PassSelectorHint(stakeSelector, hint, hintLength);

    const uint32_t now = GetGameTime();
    // The deadline runs whether or not an arrow is held, so the first growth in a hold may come
    // sooner than 2500 ms. It climbs one stage at a time, 50 to 100 to 1000.
    if (now > stepDeadline) {
        if (step == 50)
            step = 100;
        else if (step == 100)
            step = 1000;
        stepDeadline = now + DEADLINE_MS;
    }
    const HotSpot* left = stakeSelector ? stakeSelector->arrows.left : nullptr;
    const HotSpot* right = stakeSelector ? stakeSelector->arrows.right : nullptr;
    // A step that would pass a limit is refused, not shortened. Down needs a stake strictly above
    // the step, so 50 less 50 is refused and the stake cannot reach 0 or wrap. Up may land exactly
    // on 25000: from 24950 a step of 50 is taken, one of 100 is not.
    const bool stepDue = now > lastStepTime + STEP_GAP_MS;
    // A step only turns the video; the movie plays on by itself from its frame.
    if (Pressed(left) && GameOptions.SkinBase > step && stepDue) {
        lastStepTime = now;
        GameOptions.SkinBase -= step;
        SetMovieDirection(skinsMovie, -1);
    } else if (Pressed(right) && GameOptions.SkinBase + step <= SKINS_STAKE_MAX && stepDue) {
        lastStepTime = now;
        GameOptions.SkinBase += step;
        SetMovieDirection(skinsMovie, 1);
    }
    // Refused steps count as idle time too. At 24500 a step of 1000 is refused, and after 250 ms
    // the step drops to 50, so a held arrow can go on to the limit.
    if (now > lastStepTime + STEP_RESET_MS) {
        step = SKINS_FIRST_STEP;
        // The pause waits for the idle time, which gives a movie just turned round at an end frame
        // time to move off it.
        if (IsMovieReady(skinsMovie) && (skinsMovie->currentFrame <= skinsMovie->startFrame ||
                                         skinsMovie->currentFrame >= static_cast<int32_t>(skinsMovie->frameCount) - 1))
            PauseMovie(skinsMovie);
    }
    GameOptions.SkinValue = GameOptions.SkinBase;
}

void SkinsStakeScreen::Draw()
{
    UpdateMovie(skinsMovie, TheDisplay ? TheDisplay->backBuffer : nullptr, SKINS_MOVIE_X, SKINS_MOVIE_Y);
    OptionSelectorDraw(stakeSelector, selectorSprites);
    if (!stakeSelector)
        return;
    char text[24];
    std::snprintf(text, sizeof text, "$%u", static_cast<unsigned>(GameOptions.SkinBase));
    SetFont(FrontEndFonts[FONT5]);
    SetTextAlignment(1);
    // For the selector made at 304, 174 with width 165 this is 304 + 14 + 80 = 398 across and 174
    // + 36 = 210 down.
    PrintTextAt(stakeSelector->x + 14 + ((stakeSelector->width - 5) / 2), stakeSelector->y + 36, text);
    SetTextAlignment(0);
}

void SkinsStakeScreen::Leave()
{
    FreeScreenSprites(selectorSprites);
    CloseMovie(skinsMovie);
    // Cleared so that a second Leave does not close the same movie again.
    skinsMovie = nullptr;
    DestroyScreenControl(stakeSelector, OptionSelectorDestroy);
}

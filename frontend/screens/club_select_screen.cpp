/*
 * Runs the screen on which a golfer's clubs are ticked and looked at. Enter builds the controls
 * and fills them from the golfer that ChosenGolfer reads off the spinner. Update turns clicks into
 * a rebuilt roster bag and a shown club, adopts a loaded movie and starts the next load; Draw
 * picks movie or still from that state. The screen owns an adopted movie until CloseShownMovie,
 * while a load still running belongs to the shared loader, so Leave and the destructor finish that
 * too.
 */
#include "frontend/screens/club_select_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/screens/club_movie_loader.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/message_box.h"
#include "host/window/surface.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/core/install_paths.h"
#include "platform/text/name_fitting.h"
#include "session/golfer_roster.h"
#include "session/players.h"
#include "session/saves/player_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

const char* const CLUB_MOVIE_FILES[CLUB_COUNT] = {
    "club1w.avi", "club2w.avi", "club3w.avi", "club4w.avi", "club5w.avi", "club6w.avi", "club1i.avi",
    "club2i.avi", "club3i.avi", "club4i.avi", "club5i.avi", "club6i.avi", "club7i.avi", "club8i.avi",
    "club9i.avi", "clubsdw.avi", "clubptw.avi", "clublgw.avi", "clubptr.avi",
};

const int16_t CLUB_DISTANCES[CLUB_COUNT] = {270, 260, 250, 240, 230, 220, 210, 200, 190, 180,
                                            170, 160, 150, 140, 130, 120, 120, 110, 80};

namespace {

// The set is laid out by club id: stills from frame 0, the picture for no club at 19, large
// pictures from 20 and small ones from 39. Club 3 therefore uses frames 3, 23 and 42.
constexpr int STILL_NONE_FRAME = 19;
constexpr int LARGE_FIRST_FRAME = 20;
constexpr int SMALL_FIRST_FRAME = 39;

bool HoveredOrPressed(uint8_t state)
{
    return state == CONTROL_HOVER || state == CONTROL_PRESSED;
}

}  // namespace

// Walks the ids upwards, so ticks on 0, 6 and 9 give a bag of 0, 6, 9 and eleven times CLUB_NONE.
// With more than 14 ticks the highest ids are left out, since the loop ends once the bag is full.
// The caller provides GOLFER_BAG_SIZE bytes and CLUB_COUNT flags.
int FillBagFromTicks(uint8_t* bag, const bool* ticked)
{
    std::fill(bag, bag + GOLFER_BAG_SIZE, CLUB_NONE);
    int placed = 0;
    for (int club = 0; club < CLUB_COUNT && placed < GOLFER_BAG_SIZE; club++)
        if (ticked[club])
            bag[placed++] = static_cast<uint8_t>(club);
    return placed;
}

ClubSelectScreen::ClubSelectScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

// Covers a screen destroyed without Leave. After a Leave the movie pointer is already null, so the
// movie is not closed again.
ClubSelectScreen::~ClubSelectScreen()
{
    CloseShownMovie();
    FinishClubMovieLoad();
    FreeParts();
}

void ClubSelectScreen::FreeParts()
{
    for (CheckBox*& box : clubBoxes)
        DestroyScreenControl(box, CheckBoxDestroy);
    DestroyScreenControl(playerSpinner, SpinnerDestroy);
    DestroyScreenControl(nameButton, TextButtonDestroy);
    DestroyScreenControl(resetPanel, TextPanelDestroy);
    FreeScreenSprites(digitSprites);
    FreeScreenSprites(panelSprites);
    FreeScreenSprites(tickSprites);
    FreeScreenSprites(clubSprites);
}

// Resets the pointer and moviePresent together, since Draw tests both. It may be called with no
// movie held.
void ClubSelectScreen::CloseShownMovie()
{
    if (movie)
        ClubMoviePlayer().close(movie);
    movie = nullptr;
    moviePresent = 0;
}

// Without a spinner slot 1 is assumed. The result indexes GolferRoster, so callers must test for a
// negative value first.
int ClubSelectScreen::ChosenGolfer() const
{
    return CreatedGolferOfSlot(playerSpinner ? SpinnerGetValue(playerSpinner) : 1);
}

void ClubSelectScreen::ShowChosenName()
{
    const int golfer = ChosenGolfer();
    const char* name = "";
    if (golfer >= 0) {
        SetFont(FrontEndFonts[FONT9]);
        name = AbbreviateName(GolferRoster[golfer].name, 140);
    }
    TextButtonSetText(nameButton, name ? name : "");
}

// Inactive here means the focused state. Box and tick are set separately because Update reads the
// state of each.
void ClubSelectScreen::SetControlsActive(bool active)
{
    for (int i = 0; i < CLUB_COUNT; i++) {
        CheckBox* box = clubBoxes[i];
        if (!box)
            continue;
        if (active) {
            ControlSetNormal(box);
            ControlSetNormal(box->tick);
        } else {
            ControlSetFocused(box);
            ControlSetFocused(box->tick);
        }
    }
    if (resetPanel) {
        if (active)
            ControlSetNormal(resetPanel);
        else
            ControlSetFocused(resetPanel);
    }
}

// Unticks everything first so that the previous golfer's clubs do not linger, then ticks the ids
// in the bag. The range test keeps an id of 19 or more from indexing past clubBoxes and out of the
// count.
void ClubSelectScreen::ShowBagTicks()
{
    for (CheckBox* box : clubBoxes)
        CheckBoxSetChecked(box, 0);
    bagCount = 0;
    const int golfer = ChosenGolfer();
    SetControlsActive(golfer >= 0);
    if (golfer < 0)
        return;
    for (uint8_t club : GolferRoster[golfer].bag) {
        if (club < CLUB_COUNT) {
            CheckBoxSetChecked(clubBoxes[club], 1);
            bagCount++;
        }
    }
}

void ClubSelectScreen::ResetBagToDefault()
{
    const int golfer = ChosenGolfer();
    if (golfer < 0)
        return;
    // The roster is written first; ShowBagTicks then derives the ticks and bagCount from it.
    std::memcpy(GolferRoster[golfer].bag, DEFAULT_CLUB_AREA + FIRST_BAG_SLOT, GOLFER_BAG_SIZE);
    ShowBagTicks();
}

void ClubSelectScreen::Enter()
{
    LoadScreenBackdrop(this);
    // A load left over from an earlier visit is finished and its movie closed.
    ResetClubMovieLoader();
    clubCount = CLUB_COUNT;
    shownClub = -1;
    std::copy(CLUB_DISTANCES, CLUB_DISTANCES + CLUB_COUNT, clubDistance);

    digitSprites = LoadScreenSprites("playrnum");
    panelSprites = LoadScreenSprites("namesel");
    tickSprites = LoadScreenSprites("multisel");
    clubSprites = LoadScreenSprites("clubstil");

    for (int i = 0; i < CLUB_COUNT; i++) {
        CheckBoxRecord r{};
        if (i == CLUB_PUTTER) {
            r.x = 384;
            r.y = 258;
        } else {
            // Clubs fill columns of six: club 8 lands at x 264, y 170. The putter goes below the
            // third column, whose last box, club 17, is at y 236.
            r.x = static_cast<int16_t>(144 + (120 * (i / 6)));
            r.y = static_cast<int16_t>(126 + (22 * (i % 6)));
        }
        r.width = 75;
        r.height = 18;
        r.id = static_cast<int16_t>(i);
        CopyControlText(r.hint, sizeof r.hint, FrontEndText(3, 20));
        CopyControlText(r.caption, sizeof r.caption, FrontEndText(3, i));
        r.tickHoverFrame = 14;
        r.tickedFrame = 15;
        r.tickedHoverFrame = 10;
        clubBoxes[i] = MakeScreenControl<CheckBox>(r, CheckBoxCreate);
    }
    // The sand and pitching wedges stand in each other's places.
    if (clubBoxes[15] && clubBoxes[16]) {
        // The first box's place is saved before it moves, since the second move needs it: y 192
        // and y 214 change hands.
        const int x15 = clubBoxes[15]->x, y15 = clubBoxes[15]->y;
        ControlMove(clubBoxes[15], clubBoxes[16]->x, clubBoxes[16]->y);
        ControlMove(clubBoxes[16], x15, y15);
        CheckBoxUpdate(clubBoxes[15]);
        CheckBoxUpdate(clubBoxes[16]);
    }

    playerSpinner = MakePlayerSpinner(51, 194, FrontEndText(3, 22), std::max<int>(1, HumanPlayerCount));

    TextButtonRecord n{};
    n.x = 311;
    n.y = 81;
    n.width = 160;
    n.height = 21;
    SetControlFonts(n, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    nameButton = MakeScreenControl<TextButton>(n, TextButtonCreate);
    ShowChosenName();

    TextPanelRecord p{};
    p.x = 496;
    p.y = 237;
    p.width = static_cast<uint16_t>(TextWidthIn(FrontEndFonts[FONT9], FrontEndText(3, 24)) + 12);
    p.height = 21;
    CopyControlText(p.text, sizeof p.text, FrontEndText(3, 24));
    CopyControlText(p.hint, sizeof p.hint, FrontEndText(3, 25));
    SetControlFonts(p, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    p.leftEndFrame = 13;
    p.rightEndFrame = 15;
    p.middleFrame = 14;
    resetPanel = MakeScreenControl<TextPanel>(p, TextPanelCreate);

    moviePresent = 0;
    movie = nullptr;
    movieClub = -1;
    // Comes last because it works on the boxes, the spinner and the reset panel made above.
    ShowBagTicks();
}

void ClubSelectScreen::StartClubMovie()
{
    // The still stays up until this time has passed, even when the load ends sooner.
    movieShowTime = GetGameTime() + CLUB_MOVIE_DELAY_MS;
    CloseShownMovie();
    // Recorded before anything can fail. Update compares it with shownClub, so a path that does
    // not fit or a worker that does not start is not tried again on every update, nor the message
    // box repeated.
    movieClub = shownClub;
    if (shownClub < 0 || shownClub >= CLUB_COUNT)
        return;
    char path[CLUB_MOVIE_PATH_SIZE];
    if (!BuildClubMoviePath(path, sizeof path, GetDataRoot(DATA_GFX2), CLUB_MOVIE_FILES[shownClub]))
        return;  // a root too long opens nothing; the still stays
    // A back buffer in system memory makes the movie be asked for in system memory too; otherwise
    // no caps are requested.
    const bool systemMemory = TheDisplay && (GetSurfaceCaps(TheDisplay->backBuffer) & HOST_SURFACE_SYSTEM_MEMORY);
    if (StartClubMovieLoad(path, systemMemory ? HOST_SURFACE_SYSTEM_MEMORY : 0) == CLUB_MOVIE_NO_THREAD)
        HostMessageBox("ERROR", "Unable to create thread");
}

void ClubSelectScreen::Update(char* hint, int hintLength)
{
    const int golfer = ChosenGolfer();
    for (int i = 0; i < CLUB_COUNT; i++) {
        CheckBox* box = clubBoxes[i];
        if (!box)
            continue;
        // The putter never counts as hovered or pressed.
        if (i == CLUB_PUTTER)
            ControlSetFocused(box->tick);
        CheckBoxUpdate(box);
        // Without a golfer the boxes are still updated, but clicks are dropped before anything
        // indexes the roster.
        if (golfer < 0)
            continue;
        if (box->state == CONTROL_PRESSED)
            shownClub = static_cast<int16_t>(i);
        // Keeps the shown club looking pressed after the click. As its state is then not hover,
        // its own hint is not given below.
        if (shownClub == i) {
            box->state = CONTROL_PRESSED;
            box->caption->state = CONTROL_PRESSED;
            box->caption->currentFont = box->caption->pressedFont;
        }
        if (box->state == CONTROL_HOVER)
            CopyHint(hint, hintLength, box->hint);
        TickBox* tick = box->tick;
        if (HoveredOrPressed(tick->state))
            CopyHint(hint, hintLength, tick->hint);
        // With 14 clubs in the bag a new tick is taken back before the ticks are gathered.
        // Unticking passes the test, because ticked is then 0.
        if (tick->state == CONTROL_PRESSED) {
            // A fifteenth club is refused.
            if (bagCount == GOLFER_BAG_SIZE && tick->ticked)
                tick->ticked = 0;
            bool ticked[CLUB_COUNT];
            for (int c = 0; c < CLUB_COUNT; c++)
                ticked[c] = CheckBoxIsChecked(clubBoxes[c]) != 0;
            // The bag is rebuilt whole from the ticks, so it has no gaps and stays in id order
            // however the boxes were clicked.
            bagCount = static_cast<uint8_t>(FillBagFromTicks(GolferRoster[golfer].bag, ticked));
        }
    }
    // The putter's tick is restored on each update with a golfer, so the next rebuild finds it
    // ticked.
    if (golfer >= 0)
        CheckBoxSetChecked(clubBoxes[CLUB_PUTTER], 1);

    // The published movie belongs to movieClub; it is drawn only while that club is shown.
    if (MoviePlayer* published = TakeClubMovieResult()) {
        CloseShownMovie();
        movie = published;
        moviePresent = 1;
    }
    // A club clicked during a load waits for the flag. Clicking 2 and then 5 meanwhile leads to 5
    // being opened afterwards, with 2 skipped.
    if (shownClub >= 0 && !ClubMovieLoading.load(std::memory_order_acquire) && shownClub != movieClub)
        StartClubMovie();

    SpinnerUpdate(playerSpinner);
    if (playerSpinner && HoveredOrPressed(playerSpinner->state))
        CopyHint(hint, hintLength, playerSpinner->hint);
    // Tested after the spinner's update, so the name and the ticks follow the player just chosen.
    if (playerSpinner && playerSpinner->state == CONTROL_PRESSED) {
        ShowChosenName();
        ShowBagTicks();
    }

    TextPanelUpdate(resetPanel);
    if (resetPanel && HoveredOrPressed(resetPanel->state))
        CopyHint(hint, hintLength, resetPanel->hint);
    if (resetPanel && resetPanel->state == CONTROL_PRESSED)
        ResetBagToDefault();
}

void ClubSelectScreen::Draw()
{
    const ClubMoviePlayerCalls& player = ClubMoviePlayer();
    // An adopted movie can belong to a club clicked earlier, hence the club test. Until the delay
    // has passed and the player reports the movie ready, the still is drawn in the same place.
    if (moviePresent && movie && movieClub == shownClub && GetGameTime() > movieShowTime && player.ready(movie))
        player.draw(movie, CLUB_MOVIE_X, CLUB_MOVIE_Y);
    else if (shownClub >= 0)
        DrawControlFrame(clubSprites, static_cast<unsigned>(shownClub), CLUB_MOVIE_X, CLUB_MOVIE_Y);

    if (shownClub < 0) {
        DrawControlFrame(clubSprites, STILL_NONE_FRAME, 299, 289);
    } else {
        DrawControlFrame(clubSprites, static_cast<unsigned>(LARGE_FIRST_FRAME + shownClub), 299, 289);
        if (shownClub != CLUB_PUTTER)
            DrawControlFrame(clubSprites, static_cast<unsigned>(SMALL_FIRST_FRAME + shownClub), 258, 300);
    }

    for (CheckBox* box : clubBoxes)
        CheckBoxDraw(box, tickSprites);
    SpinnerDraw(playerSpinner, digitSprites);

    SetTextAlignment(1);
    TextButtonDraw(nameButton);
    SetFont(FrontEndFonts[FONTSW]);
    PrintStringAt(FrontEndText(3, 23), 85, 270);
    // The count blinks while the bag is short: at 12,300 ms the remainder 300 shows it, at 12,700
    // ms it is hidden.
    if (bagCount == GOLFER_BAG_SIZE || (GetGameTime() % 1000) < 500) {
        char count[8];
        std::snprintf(count, sizeof count, "%d", bagCount);
        PrintStringAt(count, 85, 286);
    }
    if (shownClub >= 0) {
        char distance[16];
        std::snprintf(distance, sizeof distance, "%d YDS", clubDistance[shownClub]);
        PrintStringAt(distance, 269, 347);
        // Descriptions start at entry 27 of text group 3, so club 4 reads entry 31.
        PrintStringAt(FrontEndText(3, 27 + shownClub), 269, 357);
    }
    TextPanelDraw(resetPanel, panelSprites);
    SetTextAlignment(0);
}

// The adopted movie is closed here, and one still held by the loader is closed by
// FinishClubMovieLoad.
void ClubSelectScreen::Leave()
{
    CloseShownMovie();
    for (CheckBox*& box : clubBoxes)
        DestroyScreenControl(box, CheckBoxDestroy);
    // Waits for a running load; a movie published and never adopted is closed there.
    FinishClubMovieLoad();
    FreeParts();
}

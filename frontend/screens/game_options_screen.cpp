/*
 * Edits the rules and display aids of the coming game through selectors that mirror GameOptions.
 * Enter loads the stored values and then forces or locks the ones that the game type or the
 * players decide. Update steps the selectors and copies their values back on every pass, so there
 * is no separate confirmation and Leave only releases resources. A value forced into a selector
 * therefore reaches GameOptions too, except for gimmes and mulligans in the competitions.
 */
#include "frontend/screens/game_options_screen.h"

#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/shell/screen_parts.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "simulation/course/course_list.h"

namespace {

// The three numbers are text group, text number and option value.
constexpr SettingsOption ON_OFF_OPTIONS[] = {{5, 0, 0}, {5, 1, 1}};
constexpr SettingsOption MULLIGAN_OPTIONS[] = {{6, 0, 0}, {6, 1, 1}, {6, 2, 2}, {6, 3, 3}, {6, 4, 4}, {6, 5, 5}};
// Skins takes the first four mulligan entries, values 0 to 3.
constexpr int SKINS_MULLIGAN_OPTIONS = 4;
constexpr SettingsOption PRO_ARC_OPTIONS[] = {{6, 6, 0}, {6, 7, 1}, {6, 8, 2}};
// The second text stands for value 2, the third for value 1.
constexpr SettingsOption GRID_OPTIONS[] = {{6, 9, 0}, {6, 10, 2}, {6, 11, 1}, {6, 12, 3}};
constexpr SettingsOption PAIRING_OPTIONS[] = {{6, 29, 1}, {6, 30, 2}};

// The game types in which pairing is shown and the stored gimme and mulligan rules are left
// untouched.
bool Competition()
{
    return GameType == GameTypeChampionship || GameType == GameTypeTour;
}

// The options are 16-bit words, while a selector returns 32 bits.
int16_t ValueOf(const OptionSelector* selector)
{
    return static_cast<int16_t>(OptionSelectorGetValue(selector));
}

}  // namespace

// Decided by the kind of the current course in the list, not by the practice kind word. Without a
// course list, or for a number not found in it, the answer is no.
bool TargetPractice()
{
    if (GameType != GameTypePractice || !Courses)
        return false;
    const Course* course = CourseListFind(Courses, CourseNumber);
    return course && course->kind == COURSE_KIND_TARGET;
}

GameOptionsScreen::~GameOptionsScreen()
{
    Leave();
}

void GameOptionsScreen::Enter()
{
    LoadScreenBackdrop(this);
    selectorSprites = LoadScreenSprites("multisel");
    // Needed twice below: for the length of the mulligan list and for the check that the stored
    // rule fits it.
    const bool skins = GameType == GameTypeSkins;
    gimmesSelector = MakeSettingsSelector(136, 103, 150, 6, 13, 6, 14, ON_OFF_OPTIONS, 2);
    mulligansSelector = MakeSettingsSelector(136, 162, 150, 6, 15, 6, 16, MULLIGAN_OPTIONS,
                                             skins ? SKINS_MULLIGAN_OPTIONS : 6);
    proArcSelector = MakeSettingsSelector(136, 220, 150, 6, 17, 6, 18, PRO_ARC_OPTIONS, 3);
    mapSelector = MakeSettingsSelector(311, 143, 150, 6, 19, 6, 20, ON_OFF_OPTIONS, 2);
    computerShotsSelector = MakeSettingsSelector(311, 201, 150, 6, 21, 6, 22, ON_OFF_OPTIONS, 2);
    gridSelector = MakeSettingsSelector(136, 290, 150, 6, 23, 6, 24, GRID_OPTIONS, 4);
    contoursSelector = MakeSettingsSelector(311, 318, 150, 6, 25, 6, 26, ON_OFF_OPTIONS, 2);
    pairingSelector = MakeSettingsSelector(311, 262, 200, 6, 27, 6, 28, PAIRING_OPTIONS, 2);

    OptionSelectorSelectValue(gimmesSelector, GameOptions.gimmeOption);
    // A rule skins does not offer shows as the first option (and is written back so).
    OptionSelectorSelectValue(mulligansSelector,
                              skins && GameOptions.mulliganOption >= SKINS_MULLIGAN_OPTIONS ? 0
                                                                                            : GameOptions.mulliganOption);
    OptionSelectorSelectValue(proArcSelector, GameOptions.proArcOption);
    OptionSelectorSelectValue(mapSelector, GameOptions.mapOn);
    OptionSelectorSelectValue(computerShotsSelector, GameOptions.computerShotsShown);
    OptionSelectorSelectValue(gridSelector, GameOptions.gridBits);
    OptionSelectorSelectValue(contoursSelector, GameOptions.gridContours);
    OptionSelectorSelectValue(pairingSelector, GameOptions.pairingMode);

    // A single human player gets pairing value 2. Update writes it to GameOptions, replacing the
    // stored mode even where the selector is not drawn.
    if (HumanPlayerCount == 1)
        OptionSelectorSelectValue(pairingSelector, 2);
    // Without computer players there are no such shots to show, but the competitions keep the
    // choice open. Just the control is locked and its value stays.
    if (GameOptions.ComputerPlayerCount == 0 && !Competition())
        SetSelectorActive(computerShotsSelector, false);
    // The forced values come after the stored ones, so they win. The tour's pro arc of 2 is
    // written back by Update, whereas its zero mulligans and gimmes are for show.
    if (GameType == GameTypeTour) {
        OptionSelectorSelectValue(proArcSelector, 2);
        OptionSelectorSelectValue(mulligansSelector, 0);
        OptionSelectorSelectValue(gimmesSelector, 0);
        SetSelectorActive(proArcSelector, false);
        SetSelectorActive(mulligansSelector, false);
        SetSelectorActive(gimmesSelector, false);
    } else {
        SetSelectorActive(proArcSelector, true);
        const bool championship = GameType == GameTypeChampionship;
        if (championship) {
            // The championship shows both rules as 0 and locks them, but leaves the pro arc free.
            OptionSelectorSelectValue(gimmesSelector, 0);
            OptionSelectorSelectValue(mulligansSelector, 0);
        }
        SetSelectorActive(gimmesSelector, !championship);
        SetSelectorActive(mulligansSelector, !championship);
    }
    SetSelectorActive(pairingSelector, HumanPlayerCount != 1);
    // Set here as well as in Update, so the selector is right before the first pass.
    if (TargetPractice()) {
        OptionSelectorSelectValue(contoursSelector, 0);
        SetSelectorActive(contoursSelector, false);
    }
}

void GameOptionsScreen::Draw()
{
    OptionSelector* const shown[] = {gimmesSelector,        mulligansSelector, proArcSelector,  mapSelector,
                                     computerShotsSelector, gridSelector,      contoursSelector};
    for (OptionSelector* s : shown)
        OptionSelectorDraw(s, selectorSprites);
    // The pairing selector exists in all game types but is drawn and stepped just in the
    // competitions.
    if (Competition())
        OptionSelectorDraw(pairingSelector, selectorSprites);
}

void GameOptionsScreen::Update(char* hint, int hintLength)
{
    // Contours are missing from this group because their state depends on the grid value chosen in
    // this same pass.
    OptionSelector* const first[] = {gimmesSelector, mulligansSelector,     proArcSelector,
                                     mapSelector,    computerShotsSelector, gridSelector};
    for (OptionSelector* s : first)
        OptionSelectorUpdate(s);
    if (Competition())
        OptionSelectorUpdate(pairingSelector);

    // Contours need a grid on the green.
    const int grid = OptionSelectorGetValue(gridSelector);
    // Contours depend on the bit worth 2: grid values 2 and 3 allow them, 0 and 1 do not.
    if (grid == 0 || grid == 1) {
        SetSelectorActive(contoursSelector, false);
        OptionSelectorSelectValue(contoursSelector, 0);
        // Cleared directly, so the option is off even if the contours selector could not be made.
        GameOptions.gridContours = 0;
    } else {
        SetSelectorActive(contoursSelector, true);
    }
    // Follows the grid check because that may just have woken the selector, and target practice
    // has to lock it again.
    if (TargetPractice()) {
        OptionSelectorSelectValue(contoursSelector, 0);
        SetSelectorActive(contoursSelector, false);
    }
    OptionSelectorUpdate(contoursSelector);

    OptionSelector* const order[] = {gimmesSelector,        mulligansSelector, proArcSelector,   mapSelector,
                                     computerShotsSelector, gridSelector,      contoursSelector, pairingSelector};
    // The first selector with a hint ends the search. Pairing stands last, so stopping at it
    // outside the competitions skips no other.
    for (OptionSelector* s : order) {
        if (s == pairingSelector && !Competition())
            break;
        if (PassSelectorHint(s, hint, hintLength))
            break;
    }

    // A selector that could not be made leaves its option as stored.
    if (proArcSelector)
        GameOptions.proArcOption = ValueOf(proArcSelector);
    if (mapSelector)
        GameOptions.mapOn = ValueOf(mapSelector);
    if (computerShotsSelector)
        GameOptions.computerShotsShown = ValueOf(computerShotsSelector);
    if (gridSelector)
        GameOptions.gridBits = ValueOf(gridSelector);
    if (contoursSelector)
        GameOptions.gridContours = ValueOf(contoursSelector);
    if (pairingSelector)
        GameOptions.pairingMode = ValueOf(pairingSelector);
    // The competitions keep their stored rules.
    if (!Competition()) {
        if (gimmesSelector)
            GameOptions.gimmeOption = ValueOf(gimmesSelector);
        if (mulligansSelector)
            GameOptions.mulliganOption = ValueOf(mulligansSelector);
    }
}

void GameOptionsScreen::Leave()
{
    FreeScreenSprites(selectorSprites);
    // Holds the addresses of the members, so the destroy call works on the members themselves and
    // not on copies of the pointers.
    OptionSelector** const all[] = {&gimmesSelector,        &mulligansSelector, &proArcSelector,   &mapSelector,
                                    &computerShotsSelector, &gridSelector,      &contoursSelector, &pairingSelector};
    for (OptionSelector** s : all)
        DestroyScreenControl(*s, OptionSelectorDestroy);
}

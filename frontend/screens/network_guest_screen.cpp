/*
 * Builds and refreshes what a joined machine shows while it waits for its host, and runs the loop
 * that takes it out of the game. Enter loads the sprites and makes the controls; Update then
 * rewrites the panel texts and positions from the shared set-up globals, so new host data appears
 * at the next call. Draw paints what Update left. A press on the leave panel makes Update call
 * LeaveGame, which polls the network and draws frames of its own until it may stop.
 */
#include "frontend/screens/network_guest_screen.h"

#include "frontend/controls/buttons.h"
#include "frontend/controls/text_panels.h"
#include "frontend/shell/backdrop.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/net/net_transport.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/text/name_fitting.h"
#include "platform/display/sprite_sets.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/golfer_roster.h"
#include "session/saves/save_files.h"
#include "session/saves/settings_file.h"
#include "simulation/course/course_list.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr char WAITING[] = "WAITING...";
// The row is the player count less one and the column is the panel. Three players use row 2, which
// puts the third panel below and between the first two; the zero pairs belong to panels that are
// not drawn for that count.
constexpr PanelSpot SPOTS[MAX_PLAYERS][MAX_PLAYERS] = {
    {{238, 119}, {0, 0}, {0, 0}, {0, 0}},
    {{121, 119}, {339, 119}, {0, 0}, {0, 0}},
    {{121, 119}, {339, 119}, {223, 160}, {0, 0}},
    {{121, 119}, {121, 160}, {339, 119}, {339, 160}},
};
// Stroke play passes over a slot holding this number, so the slot takes no panel.
constexpr int EMPTY_GOLFER = 97;
constexpr uint32_t LEAVE_WAIT_MS = 10;  // waited for a message between polls

const char* FittedName(int golfer)
{
    // The number is used as a roster index, so one outside the roster gives an empty name instead
    // of a read past the table.
    if (golfer < 0 || golfer >= ROSTER_SIZE)
        return "";
    char name[GOLFER_NAME_SIZE];
    std::memcpy(name, GolferRoster[golfer].name, GOLFER_NAME_SIZE);
    // Ends the copy even when the name fills its whole field.
    name[GOLFER_NAME_SIZE - 1] = '\0';
    SetFont(FrontEndFonts[FONT9]);
    const char* fitted = AbbreviateName(name, 100);
    return fitted ? fitted : "";
}

TextPanel* MakePanel(int x, int y, const char* label, const char* hint)
{
    TextPanelRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = 160;
    r.height = 21;
    CopyControlText(r.text, sizeof r.text, label);
    CopyControlText(r.hint, sizeof r.hint, hint);
    SetControlFonts(r, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    r.leftEndFrame = 13;
    r.rightEndFrame = 15;
    r.middleFrame = 14;
    return MakeScreenControl<TextPanel>(r, TextPanelCreate);
}

}  // namespace

NetworkGuestScreen::NetworkGuestScreen(const ScreenDescriptor& descriptor)
    : FrontEndScreen(descriptor), shell(descriptor.shell)
{
    std::memcpy(playerSpots, SPOTS, sizeof playerSpots);
}

NetworkGuestScreen::~NetworkGuestScreen()
{
    FreeParts();
}

// Both Leave and the destructor come here, so it has to bear being run twice for one visit.
void NetworkGuestScreen::FreeParts()
{
    FreeScreenSprites(nameSprites);
    FreeScreenSprites(statsSprites);
    for (TextPanel*& panel : namePanels)
        DestroyScreenControl(panel, TextPanelDestroy);
    DestroyScreenControl(versusMark, ListHotSpotDestroy);
    DestroyScreenControl(infoBox, FramedBoxDestroy);
    DestroyScreenControl(leavePanel, TextPanelDestroy);
}

// Three humans and two computer players give 5, held to 4. Callers use the result as a loop bound
// and the result less one as a row of playerSpots, so at 0 no row may be read.
int NetworkGuestScreen::ShownPlayers() const
{
    // The host's counts arrive over the network: held to the four panels.
    return std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 0, MAX_PLAYERS);
}

void NetworkGuestScreen::Enter()
{
    playersAtEntry = static_cast<uint8_t>(ShownPlayers());
    continueAllowed = 0;
    nameSprites = LoadScreenSprites("namesel");
    statsSprites = LoadScreenSprites("stats");
    LoadScreenBackdrop(this);
    leavePanel = MakePanel(348, 328, FrontEndText(16, 1), FrontEndText(15, 21));

    // All the panels are made whatever the count is now, because more players may arrive later and
    // Update only moves and renames panels. They start at the four-player spots.
    for (int i = 0; i < MAX_PLAYERS; i++) {
        const int golfer = SlotGolfers[i];
        namePanels[i] = MakePanel(playerSpots[3][i].x, playerSpots[3][i].y,
                                  golfer >= 0 && golfer < ROSTER_SIZE ? FittedName(golfer) : "", FrontEndText(9, 0));
    }

    ListHotSpotRecord v{};
    v.x = 293;
    v.y = 129;
    v.width = 41;
    v.height = 42;
    CopyControlText(v.hint, sizeof v.hint, FrontEndText(9, 3));
    v.normalFrame = 10;
    v.hoverFrame = 11;
    v.pressedFrame = 12;
    versusMark = MakeScreenControl<ListHotSpot>(v, ListHotSpotCreate);

    FramedBoxRecord b{};
    b.x = 109;
    b.y = 205;
    b.width = 400;
    b.rows = 6;
    b.topLeftFrame = 2;
    b.topRightFrame = 4;
    b.edgeFrame = 3;
    b.bottomLeftFrame = 6;
    b.bottomRightFrame = 5;
    infoBox = MakeScreenControl<FramedBox>(b, FramedBoxCreate);

    // Moves the panels in use to the layout for the count at entry. With no players the body never
    // runs, so row -1 is not read.
    for (int i = 0; i < playersAtEntry; i++)
        TextPanelMove(namePanels[i], playerSpots[playersAtEntry - 1][i].x, playerSpots[playersAtEntry - 1][i].y);
}

void NetworkGuestScreen::Update(char* hint, int hintLength)
{
    const int n = ShownPlayers();
    TextPanelUpdate(leavePanel);
    if (leavePanel && (leavePanel->state == CONTROL_HOVER || leavePanel->state == CONTROL_PRESSED))
        CopyHint(hint, hintLength, leavePanel->hint);
    // LeaveGame runs its whole wait inside this call; the rest of Update follows once it returns.
    if (leavePanel && leavePanel->state == CONTROL_PRESSED)
        LeaveGame();

    // Worked out here for Draw, which shows the versus mark only for these three game types.
    sidesShown = (GameType == GameTypeMatchPlay || GameType == GameTypeFourball || GameType == GameTypeFoursomes) ? 1 : 0;

    // A golfer numbered below DEFAULT_FIRST_CREATED_GOLFER can be named at once. From that number
    // up, the slot keeps the waiting text until its player's record is flagged as present.
    auto shownWithName = [](int slot) {
        const int golfer = GameOptions.OptionSlotGolfers[slot];
        return (Players[slot].netFlags & NET_RECORD_PRESENT) || (golfer >= 0 && golfer < DEFAULT_FIRST_CREATED_GOLFER);
    };
    if (GameType == GameTypeStrokePlay) {
        for (TextPanel* panel : namePanels)
            TextPanelSetText(panel, WAITING);
        // Stroke play packs the names: with slots 0 and 2 filled and slot 1 not, they go to panels
        // 0 and 1. Each slot uses at most one panel, so next cannot run past the array.
        int next = 0;
        for (int slot = 0; slot < MAX_PLAYERS; slot++) {
            const int golfer = GameOptions.OptionSlotGolfers[slot];
            if (shownWithName(slot) && golfer != EMPTY_GOLFER)
                TextPanelSetText(namePanels[next++], FittedName(golfer));
        }
    } else {
        // In the other game types the panel number is the slot number, so an unfilled slot keeps
        // its place and shows the waiting text.
        for (int i = 0; i < n; i++)
            TextPanelSetText(namePanels[i], WAITING);
        for (int slot = 0; slot < n; slot++)
            if (shownWithName(slot))
                TextPanelSetText(namePanels[slot], FittedName(GameOptions.OptionSlotGolfers[slot]));
    }
    // The layout follows the current count, not the one at entry, so the panels rearrange when it
    // changes.
    if (n > 0)
        for (int i = 0; i < n; i++)
            TextPanelMove(namePanels[i], playerSpots[n - 1][i].x, playerSpots[n - 1][i].y);
    FramedBoxUpdate(infoBox);
}

void NetworkGuestScreen::LeaveGame()
{
    const uint32_t start = GetGameTime();
    for (;;) {
        // Polling comes before the time check, so an answer already waiting when the limit passes
        // is still taken.
        const int event = PollNetworkUntilHandled();
        if (event == NETEV_START_GAME || event == NETEV_SESSION_LOST || event == NETEV_SETUP_DONE ||
            event == NETEV_BECAME_HOST)
            break;
        // A host that stopped answering must not hold the machine here for ever.
        if (GetGameTime() - start > GUEST_LEAVE_LIMIT_MS)
            break;
        // The whole frame, icon bar and notice strip too: the wait may last seconds.
        // Presenting pumps the window.
        if (shell && shell->currentScreen == this) {
            DrawFrontEndFrame(shell);
        } else {
            DrawBackdrop();
            Draw();
            PresentFrame();
        }
        HostNetWait(LEAVE_WAIT_MS);
    }
    // The network game ends before the settings are read back. NetworkScreen saves this same file
    // before it joins, so the load brings back the settings from before the join in place of the
    // host's.
    EndNetworkGame();
    NetworkLeft = 1;
    OwnedPointer holder;
    int32_t size = 0;
    (void)LoadDataFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, &size);
}

void NetworkGuestScreen::Draw()
{
    const int n = ShownPlayers();
    TextPanelDraw(leavePanel, nameSprites);
    for (int i = 0; i < n; i++)
        TextPanelDraw(namePanels[i], nameSprites);
    if (sidesShown && versusMark)
        ListHotSpotDraw(versusMark, nameSprites);
    // The text below is placed relative to the box, so without a box there is nothing more to
    // draw.
    if (!infoBox)
        return;
    FramedBoxDraw(infoBox, statsSprites);
    const int x = infoBox->x + 15;
    SetFont(FrontEndFonts[FONT9]);
    SetTextAlignment(0);
    // Names from the host are drawn as they stand, never read as formats.
    if (NetworkConnection && NetworkConnection->currentSession) {
        // The host's name, kept inside the box's margins.
        char name[256];
        // The text starts 15 pixels inside the box, so 30 come off the width: a box of 400 leaves
        // 370 for the name.
        CutTextToWidth(NetworkConnection->currentSession->desc.name.c_str(), infoBox->width - 30, name, sizeof name);
        PrintStringAt(name, x, infoBox->y + 25);
    }
    PrintStringAt(FrontEndText(1, GameType), x, infoBox->y + 41);
    const char* course = nullptr;
    // Declared outside the branches because course may point into it until the text is printed.
    std::string upper;
    // Practice with targetBalls at 1 or 2 shows a fixed text instead of a course name. A missing
    // list, course or name leaves course null and the line is not printed.
    if (GameType == GameTypePractice && GameOptions.targetBalls == 1) {
        course = FrontEndText(10, 9);
    } else if (GameType == GameTypePractice && GameOptions.targetBalls == 2) {
        course = FrontEndText(10, 8);
    } else if (const Course* c = Courses ? CourseListFind(Courses, CourseNumber) : nullptr; c && c->name) {
        upper = c->name;
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        course = upper.c_str();
    }
    if (course)
        PrintStringAt(course, x, infoBox->y + 57);
}

void NetworkGuestScreen::Leave()
{
    FreeParts();
}

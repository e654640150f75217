/*
 * Builds and draws the two boxes of a network game, each sized to its texts. The status panel
 * measures its names and counts its listed rows once in Open, but reads the players' flags again
 * at each Draw, so a status changes on screen without reopening. The lost-player notice gets its
 * third line from outside through NetworkMessagePanelSetText, which has to come before Open
 * because Open measures that line.
 */
#include "ingame_ui/flow/network_panels.h"

#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/kit/panel_layout.h"
#include "network/net_dispatch.h"
#include "network/net_wrapper.h"
#include "platform/text/name_fitting.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <algorithm>

namespace {

constexpr int TEXT_SECTION_NETWORK = 38;
// Frame style 3, hot keys (Enter and Escape close it), no UI pump, slide menu: a notice's.
constexpr uint16_t NOTICE_FLAGS = 0xD03;
constexpr int TEXT_TITLE = 0;
constexpr int TEXT_SUBTITLE = 1;
constexpr int TEXT_STATUS = 11;
constexpr int TEXT_WAITING = 12;
constexpr int TEXT_READY = 13;

int SessionPlayers()
{
    // The sum is held to 0..MAX_PLAYERS because it bounds the loops that index Players.
    const int n = HumanPlayerCount + GameOptions.ComputerPlayerCount;
    return std::clamp(n, 0, MAX_PLAYERS);
}

const char* NameOf(int i)
{
    const int golfer = Players[i].golfer;
    return golfer < ROSTER_SIZE ? GolferRoster[golfer].name : "";
}

const char* Text(int entry)
{
    return InGameText(TEXT_SECTION_NETWORK, entry);
}

const char* OrEmpty(const char* text)
{
    return text ? text : "";
}

}  // namespace

int PlayerStatusListed(int i)
{
    if (i < 0 || i >= SessionPlayers())
        return 0;
    // On a host playing human 0 and computer 1, with player 2 remote, 1 and 2 are listed. On a
    // guest its own players drop out, computers included.
    const bool local = IsPlayerLocal(i) != 0;
    return (local && ((Players[i].flags & PLAYER_HUMAN) || !IsHost)) ? 0 : 1;
}

void PlayerStatusPanel::Open()
{
    PanelInit(this);
    const PanelMetrics m = CurrentPanelMetrics();
    int width = std::max(TextWidthIn(0, Text(TEXT_TITLE)), TextWidthIn(3, Text(TEXT_SUBTITLE)));
    int nameMax = 0;
    int rows = 0;
    for (int i = 0; i < SessionPlayers(); ++i) {
        nameMax = std::max(nameMax, TextWidthIn(3, NameOf(i)));
        rows += PlayerStatusListed(i);
    }
    // The wider of the two words counts, so the column still fits when a player turns from waiting
    // to ready.
    statusWidth = TextWidthIn(3, Text(TEXT_STATUS)) +
                  std::max(TextWidthIn(3, Text(TEXT_WAITING)), TextWidthIn(3, Text(TEXT_READY)));
    w = std::max(width, nameMax + statusWidth) + (2 * m.mx);
    h = (rows * m.my) + m.l3;
    PanelFitToScreen(this);
}

void PlayerStatusPanel::Draw()
{
    DrawPanelBox(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, Text(TEXT_TITLE), cx, y + m.to);
    PrintIn(3, ALIGN_CENTRE, Text(TEXT_SUBTITLE), cx, y + m.l2);
    // Names get what the status column leaves: w 300, mx 10 and statusWidth 100 give 180. The
    // floor of 0 matters because a negative width would wrap to a huge one in the 16-bit cast
    // below.
    const int nameWidth = std::max(0, w - (2 * m.mx) - statusWidth);
    int rowY = y + m.l3;
    for (int i = 0; i < SessionPlayers(); ++i) {
        if (!PlayerStatusListed(i))
            continue;
        UseGameFont(3);
        PrintIn(3, ALIGN_LEFT, AbbreviateName(NameOf(i), static_cast<uint16_t>(nameWidth)), x + m.mx, rowY);
        char status[96];
        const bool ready = (Players[i].netFlags & NET_SLOT_TAKEN) != 0;
        FormatInto(status, sizeof status, "%s%s", Text(TEXT_STATUS), Text(ready ? TEXT_READY : TEXT_WAITING));
        PrintIn(3, ALIGN_LEFT, status, x + m.mx + nameWidth, rowY);
        rowY += m.my;
    }
}

void NetworkMessagePanel::Open()
{
    PanelInit(this);
    const PanelMetrics m = CurrentPanelMetrics();
    title = "Network Message";
    line2 = "Player Lost";
    w = std::max({TextWidthIn(0, title), TextWidthIn(3, line2), TextWidthIn(3, OrEmpty(line3))}) + (2 * m.mx);
    h = m.l3 + m.my;
    mode = PanelModeMenu;
    // The top four bits survive; the lower twelve become the notice's.
    flags = static_cast<uint16_t>((flags & 0xF000) | NOTICE_FLAGS);
    PanelFitToScreen(this);
    PanelAddNormalButton(this);
}

void NetworkMessagePanel::Draw()
{
    DrawPanelBox(this);
    const PanelMetrics m = CurrentPanelMetrics();
    const int cx = PanelCentreX(this);
    PrintIn(0, ALIGN_CENTRE, OrEmpty(title), cx, y + m.to);
    PrintIn(3, ALIGN_CENTRE, OrEmpty(line2), cx, y + m.l2);
    PrintIn(3, ALIGN_CENTRE, OrEmpty(line3), cx, y + m.l3);
    PanelDrawWidgets(this);
}

void NetworkMessagePanelSetText(NetworkMessagePanel* panel, const char* text)
{
    // Only the pointer is kept, so the text must outlive the panel's last Draw.
    if (panel)
        panel->line3 = text;
}

/*
 * Builds the common part of each menu screen and supplies the helpers that screens and shell
 * share. The history slides use LineMotion: LineMotionInit fixes the line and its start time, then
 * LineMotionStep is called once per drawn frame and makes as many steps as the game clock says are
 * due. Player presence is counted from the record flags, which lets the loop hold a host back
 * until everyone is there.
 */
#include "frontend/shell/front_end_screen.h"

#include "frontend/controls/hot_spot.h"
#include "host/window/surface.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/text/name_fitting.h"
#include "platform/display/sprite_sets.h"
#include "session/game_options.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool IsFlowScreenType(int type)
{
    return type >= ScreenTypeGameType;
}

// Names and title are copied because the descriptor lives only on its maker's stack; the pointers
// are kept as given and not owned.
FrontEndScreen::FrontEndScreen(const ScreenDescriptor& descriptor)
    : defaultNext(descriptor.defaultNext), next(descriptor.next), type(descriptor.type),
      historyFrame(descriptor.historyFrame), historyLitFrame(descriptor.historyLitFrame),
      continuePanel(descriptor.continuePanel)
{
    CopyControlText(backdropName, sizeof backdropName, descriptor.backdrop);
    CopyControlText(title, sizeof title, descriptor.title);
}

FrontEndScreen::~FrontEndScreen() = default;

void LoadScreenBackdrop(const FrontEndScreen* screen)
{
    BackdropLoader loader{};
    BackdropLoaderLoad(&loader, screen->backdropName[0] ? screen->backdropName : "BACK");
    BackdropLoaderDestroy(&loader);
}

uint32_t GetSurfaceCaps(HostSurface* surface)
{
    if (!surface)
        return 0;
    HostSurfaceDesc desc{};
    // A failed query gives 0 just like a missing surface, so callers see no capabilities in either
    // case.
    if (HostGetSurfaceDesc(surface, &desc) != DD_OK)
        return 0;
    return desc.caps;
}

void FormatChatLine(const char* text, char* out, size_t outSize, int player)
{
    if (!out || outSize == 0)
        return;
    SetFont(FrontEndFonts[FONT9]);
    const char* name = "";
    // A player or golfer out of range leaves the name empty, and the line then begins with the
    // colon.
    if (player >= 0 && player < MAX_PLAYERS && Players[player].golfer < ROSTER_SIZE)
        name = AbbreviateName(GolferRoster[Players[player].golfer].name, 75);
    std::snprintf(out, outSize, "%s: %s", name ? name : "", text ? text : "");
}

uint8_t CountLocalPlayerRecords()
{
    // Capped so that the loop stays inside Players.
    const int total = std::min<int>(MAX_PLAYERS, HumanPlayerCount + GameOptions.ComputerPlayerCount);
    uint8_t count = 0;
    for (int p = 0; p < total; p++)
        if (Players[p].netFlags & NET_RECORD_PRESENT)
            count++;
    return count;
}

// Also true when the session has no players, since 0 records are then enough.
bool AllPlayersPresent()
{
    return CountLocalPlayerRecords() >= HumanPlayerCount + GameOptions.ComputerPlayerCount;
}

// The longer axis advances evenly and the other follows from the line. From (8, 104) to (147, 420)
// in 10 steps, dx is 139 and dy 316, so y gains 31.6 a step and x about 13.9.
void LineMotionInit(LineMotion* m, int fromX, int fromY, int toX, int toY, int steps, int rate)
{
    m->dx = static_cast<int16_t>(toX - fromX);
    m->dy = static_cast<int16_t>(toY - fromY);
    m->targetX = static_cast<int16_t>(toX);
    m->x = static_cast<float>(fromX);
    m->y = static_cast<float>(fromY);
    m->currentX = static_cast<int16_t>(fromX);
    m->currentY = static_cast<int16_t>(fromY);
    m->stepsLeft = m->steps = static_cast<uint16_t>(std::max(steps, 0));
    m->rate = static_cast<uint16_t>(std::max(rate, 0));
    m->startTime = GetGameTime();
    m->slope = m->intercept = m->step = 0.0f;
    // Returns before the divisions; with no steps left, LineMotionStep reports the end at once.
    if (m->steps == 0)
        return;
    if (m->dx != 0 && m->dy != 0) {
        m->slope = static_cast<float>(m->dy) / static_cast<float>(m->dx);
        m->intercept = static_cast<float>(toY) - (m->slope * static_cast<float>(toX));
        m->step = (std::abs(m->dx) > std::abs(m->dy)) ? static_cast<float>(m->dx) / m->steps
                                                       : static_cast<float>(m->dy) / m->steps;
    } else {
        m->step = (m->dy != 0) ? static_cast<float>(m->dy) / m->steps : static_cast<float>(m->dx) / m->steps;
    }
}

namespace {

int16_t Rounded(float value)
{
    return static_cast<int16_t>(std::lround(value));
}

void OneStep(LineMotion* m)
{
    m->stepsLeft--;
    if (m->dx != 0 && m->dy != 0) {
        // Must choose the same axis as LineMotionInit, because step was computed for that axis
        // only.
        if (std::abs(m->dx) > std::abs(m->dy)) {
            m->x += m->step;
            m->y = (m->slope * m->x) + m->intercept;
        } else {
            m->y += m->step;
            m->x = (m->y - m->intercept) / m->slope;
        }
    } else if (m->dx == 0) {
        // Kept in the float and rounded, so steps under a pixel add up and the motion
        // ends on its target.
        m->y += m->step;
    } else {
        m->x += m->step;
    }
    m->currentX = Rounded(m->x);
    m->currentY = Rounded(m->y);
}

}  // namespace

bool LineMotionStep(LineMotion* m)
{
    if (m->stepsLeft == 0)
        return false;
    // Subtracted in 32 bits, so the elapsed time stays right when the clock wraps.
    const uint64_t elapsed = static_cast<uint32_t>(GetGameTime() - m->startTime);
    // After 150 ms at rate 20, 3 steps are due; a late call makes up all missed steps at once,
    // never more than steps.
    const uint64_t due = std::min<uint64_t>(m->steps, (static_cast<uint64_t>(m->rate) * elapsed) / 1000);
    const uint64_t made = m->steps - m->stepsLeft;
    for (uint64_t i = made; i < due; i++)
        OneStep(m);
    return true;
}

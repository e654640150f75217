/*
 * Builds a completed hole's text from the session's globals plus one remembered value, the winner.
 * Strokes, scores and money are read when the line is built, so the completing stroke must be
 * noted first and the line built before those globals move on.
 */
#include "tools/holerun/hole_lines.h"

#include "session/game_setup.h"
#include "session/players.h"
#include "session/session_driver.h"
#include "session/stroke_rules.h"
#include "simulation/course/course_list.h"

namespace {

int g_holeWinner = -1;  // as the stroke that completed the hole left it

// Clamped so that an out-of-range count cannot drive the loops past MAX_PLAYERS entries.
int Count()
{
    return PlayerCount < 0 ? 0 : (PlayerCount > MAX_PLAYERS ? MAX_PLAYERS : PlayerCount);
}

}  // namespace

void NoteStrokeForHoleLine(const StrokeReport& report)
{
    if (report.holeComplete)
        g_holeWinner = report.holeWinner;
}

std::string HoleLine(int hole)
{
    // A null slot prints par 0; hole 0 prints as "hole 1".
    const HoleSlot* slot = CourseListGetHoleSlot(Courses, CourseNumber, static_cast<uint32_t>(hole));
    std::string line = "hole " + std::to_string(hole + 1) + " par " + std::to_string(slot ? slot->par : 0) +
                       " strokes";
    for (int i = 0; i < Count(); ++i)
        line += " " + std::to_string(Players[i].strokes);
    const std::string winner = " winner " + std::to_string(g_holeWinner);
    switch (GameType) {
    case GameTypeMatchPlay:
        line += winner + " standing " + std::to_string(Players[0].score) + "-" + std::to_string(Players[1].score);
        break;
    case GameTypeFourball:
    case GameTypeFoursomes:
        // The second score comes from index 2, not 1 as in match play.
        line += winner + " standing " + std::to_string(Players[0].score) + "-" + std::to_string(Players[2].score);
        break;
    case GameTypeSkins:
        line += winner + " pot " + std::to_string(SkinsPot) + " money";
        for (int i = 0; i < Count(); ++i)
            line += " " + std::to_string(Players[i].skinsMoney);
        break;
    default:
        break;
    }
    return line;
}

void ResetHoleLines()
{
    // Keeps an earlier winner from showing before another hole completes.
    g_holeWinner = -1;
}

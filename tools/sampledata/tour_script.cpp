#include "tools/sampledata/tour_script.h"

#include "tools/sampledata/movie_files.h"

#include <fstream>

namespace {

// One event line: its time from the start of the front end, and the rest of the line.
struct TourLine {
    int ms;  // -1: a comment line
    const char* text;
};

}  // namespace

std::string HeadlessTourScript()
{
    // Times are host milliseconds from the window's first pump on the virtual clock, less
    // the intro and a second after it; each click leaves the slides and the button's repeat
    // time well behind it. The course screen stays up for its hole's whole fly-by.
    static const TourLine lines[] = {
        {-1, "# The headless tour of the sample install (make play without a display)."},
        {-1, "# Game type: stroke play for two players."},
        {2500, "mousemove 320 137     # STROKE PLAY"},
        {2600, "mousedown 1"},
        {2700, "mouseup 1"},
        {3000, "mousemove 140 204     # the spinner's up arrow: 2 players"},
        {3100, "mousedown 1"},
        {3200, "mouseup 1"},
        {3500, "mousemove 320 392     # CONTINUE"},
        {3600, "mousedown 1"},
        {3700, "mouseup 1"},
        {-1, "# Player selection: the best-ranked golfer as the opponent in slot 3."},
        {4700, "mousemove 419 129     # slot 3"},
        {4800, "mousedown 1"},
        {4900, "mouseup 1"},
        {5200, "mousemove 280 236     # the list's first row"},
        {5300, "mousedown 1"},
        {5400, "mouseup 1"},
        {5700, "mousemove 320 392     # CONTINUE"},
        {5800, "mousedown 1"},
        {5900, "mouseup 1"},
        {-1, "# Course selection: Birdwood Links from hole 3."},
        {6900, "mousemove 127 264     # the hole selector's right arrow, twice"},
        {7000, "mousedown 1"},
        {7100, "mouseup 1"},
        {7400, "mousedown 1"},
        {7500, "mouseup 1"},
        {11100, "mousemove 320 392     # PLAY"},
        {11200, "mousedown 1"},
        {11300, "mouseup 1"},
        {-1, "# In the game the quit menu leaves it (Alt+F4, then G once the menu is up); the"},
        {-1, "# front end comes back."},
        {12000, "close"},
        {15500, "keydown G            # leave the game"},
        {15600, "keyup G"},
        {18500, "keydown G"},
        {18600, "keyup G"},
        {21500, "keydown G"},
        {21600, "keyup G"},
        {31500, "mousemove 10 447     # QUIT"},
        {31600, "mousedown 1"},
        {31700, "mouseup 1"},
        {32500, "keydown Y            # yes, quit"},
        {32600, "keyup Y"},
        {-1, "# Should the game not have ended, the window is closed."},
        {63300, "close"},
    };
    std::string script;
    for (const TourLine& line : lines) {
        if (line.ms >= 0)
            script += std::to_string(line.ms + static_cast<int>(TOUR_FRONT_END_START_MS)) + " ";
        script += line.text;
        script += "\n";
    }
    return script;
}

int WriteHeadlessTour(const std::string& install, std::string* error)
{
    const std::string path = install + "/" + HEADLESS_TOUR_FILE;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << HeadlessTourScript();
    if (!file) {
        if (error)
            *error = "cannot write " + path;
        return 0;
    }
    return 1;
}

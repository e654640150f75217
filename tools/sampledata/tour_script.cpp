#include "tools/sampledata/tour_script.h"

#include <fstream>

std::string HeadlessTourScript()
{
    // Times are host milliseconds from the window's first pump on the virtual clock; each
    // click leaves the slides and the button's repeat time well behind it.
    return "# The headless tour of the sample install (make play without a display).\n"
           "# Game type: stroke play for two players.\n"
           "2500 mousemove 320 137     # STROKE PLAY\n"
           "2600 mousedown 1\n"
           "2700 mouseup 1\n"
           "3000 mousemove 140 204     # the spinner's up arrow: 2 players\n"
           "3100 mousedown 1\n"
           "3200 mouseup 1\n"
           "3500 mousemove 320 392     # CONTINUE\n"
           "3600 mousedown 1\n"
           "3700 mouseup 1\n"
           "# Player selection: the best-ranked golfer as the opponent in slot 3.\n"
           "4700 mousemove 419 129     # slot 3\n"
           "4800 mousedown 1\n"
           "4900 mouseup 1\n"
           "5200 mousemove 280 236     # the list's first row\n"
           "5300 mousedown 1\n"
           "5400 mouseup 1\n"
           "5700 mousemove 320 392     # CONTINUE\n"
           "5800 mousedown 1\n"
           "5900 mouseup 1\n"
           "# Course selection: Birdwood Links from hole 3.\n"
           "6900 mousemove 127 264     # the hole selector's right arrow, twice\n"
           "7000 mousedown 1\n"
           "7100 mouseup 1\n"
           "7400 mousedown 1\n"
           "7500 mouseup 1\n"
           "7800 mousemove 320 392     # PLAY\n"
           "7900 mousedown 1\n"
           "8000 mouseup 1\n"
           "# In the game the quit menu leaves it (Alt+F4, then G once the menu is up); the\n"
           "# front end comes back.\n"
           "8700 close\n"
           "12200 keydown G            # leave the game\n"
           "12300 keyup G\n"
           "15200 keydown G\n"
           "15300 keyup G\n"
           "18200 keydown G\n"
           "18300 keyup G\n"
           "28200 mousemove 10 447     # QUIT\n"
           "28300 mousedown 1\n"
           "28400 mouseup 1\n"
           "29200 keydown Y            # yes, quit\n"
           "29300 keyup Y\n"
           "# Should the game not have ended, the window is closed.\n"
           "60000 close\n";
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

#include "tools/sampledata/tour_script.h"

#include <fstream>

std::string HeadlessTourScript()
{
    // Times are host milliseconds from the window's first pump on the virtual clock; each
    // click leaves the slides and the button's repeat time well behind it.
    return "# The headless tour of the sample install (make play without a display).\n"
           "# The sample starts in practice: game type, player selection, the practice course.\n"
           "2500 mousemove 320 392     # CONTINUE on the game type screen\n"
           "2600 mousedown 1\n"
           "2700 mouseup 1\n"
           "3700 mousedown 1           # CONTINUE on the player selection screen\n"
           "3800 mouseup 1\n"
           "4820 mousedown 1           # PLAY on the course selection screen\n"
           "4920 mouseup 1\n"
           "# In the game the quit menu leaves it (Alt+F4, then G once the menu is up); the\n"
           "# front end comes back on the practice course screen.\n"
           "5500 close\n"
           "9000 keydown G             # leave the game\n"
           "9100 keyup G\n"
           "12000 keydown G\n"
           "12100 keyup G\n"
           "15000 keydown G\n"
           "15100 keyup G\n"
           "25000 mousemove 10 447     # QUIT\n"
           "25100 mousedown 1\n"
           "25200 mouseup 1\n"
           "26000 keydown Y            # yes, quit\n"
           "26100 keyup Y\n"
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

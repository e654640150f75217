/*
 * Builds three timed input scripts as text and writes them into an install folder. Each script
 * starts as a fixed table of rows, one for an event or a remark; a shared helper shifts the event
 * times by an offset and joins the rows into lines. A second helper puts one finished text into
 * one file and reports failure through the error string. The scripts run blind: positions and
 * times are fixed numbers, so a control that moves or a screen that comes up later means editing
 * the tables by hand.
 */
#include "tools/sampledata/tour_script.h"

#include "tools/sampledata/movie_files.h"

#include <fstream>

namespace {

// One event line: its time from the start of the front end, and the rest of the line.
struct TourLine {
    // Counts from the script's own zero point, before the offset is added. Any negative value
    // marks a remark, while 0 would still be written as an event.
    int ms;  // -1: a comment line
    // Points at a string literal, so nothing is owned or freed. It holds no line break, since
    // ScriptText adds one, and a trailing "# ..." note goes into the script along with the event.
    const char* text;
};

// The lines' times count from the start plus the offset (by default the front end's
// start, a second after the intro).
template <size_t N>
std::string ScriptText(const TourLine (&lines)[N], int offset = static_cast<int>(TOUR_FRONT_END_START_MS))
{
    std::string script;
    // Rows go out in table order without sorting, so a new step must be placed by its time. N
    // comes from the array's type, so a table can grow with no count to update.
    for (const TourLine& line : lines) {
        // Remarks get no time and so start with their "#". With offset 0, the row {2500,
        // "mousemove 608 33"} becomes "2500 mousemove 608 33"; with the default offset its time
        // would be INTRO_MOVIE_MS + 3500.
        if (line.ms >= 0)
            script += std::to_string(line.ms + offset) + " ";
        script += line.text;
        script += "\n";
    }
    return script;
}

// Returns 1 on success and 0 on failure, which lets WriteHeadlessTour chain the calls with &&. On
// success *error is left as it was.
int WriteScript(const std::string& install, const char* name, const std::string& text, std::string* error)
{
    // The install folder has to exist already, because opening the stream creates the file but no
    // folders.
    const std::string path = install + "/" + name;
    // Binary mode keeps each line end a bare "\n" on Windows too; trunc drops the old content, so
    // a shorter script leaves no tail of a longer one.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // A failed open sets the stream's fail state and the insertion above then does nothing, so
    // this one test covers both the open and the insertion.
    if (!file) {
        // A caller may pass null for error and rely on the return value alone.
        if (error)
            *error = "cannot write " + path;
        return 0;
    }
    return 1;
}

}  // namespace

// A click is three rows, normally 100 ms apart: move, press, release. The button rows carry no
// position, so a press lands where the last mousemove left the pointer; the hole selector's second
// click (7400) therefore needs no move of its own. Times are absolute, so a step put in the middle
// means shifting every later row. G is pressed three times, 3000 ms apart, so leaving the game
// doesn't hang on a single press meeting the menu.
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
    // The default offset moves the whole table past the intro: the first move, at 2500, is written
    // as INTRO_MOVIE_MS + 3500.
    return ScriptText(lines);
}

// Several rows click the same spot again to step a selector on, as with BREEZY then WINDY at 260
// 165, so the values named in the notes hold only for the settings the tour starts from. The music
// knob is a drag: the button stays down from 11100 to 11580 while eight moves take x from 278 to
// 217, 8 pixels at a time and 5 at the last. PLAY is released at 28680 and the close comes at
// 118980, which leaves about 90 seconds for play.
std::string SettingsTourScript()
{
    // Clicks sit 500 ms apart, past the selectors' 200 ms repeat; each icon screen gets
    // 700 ms to come up. The game is left from its quit menu after a few holes.
    static const TourLine lines[] = {
        {-1, "# The settings tour: a skins game set up through every settings screen of the icon bar."},
        {-1, "# Game type: skins, with a computer golfer in slot 2."},
        {1500, "mousemove 320 193   # SKINS"},
        {1600, "mousedown 1"},
        {1700, "mouseup 1"},
        {2200, "mousemove 320 392   # CONTINUE"},
        {2300, "mousedown 1"},
        {2400, "mouseup 1"},
        {3400, "mousemove 419 129   # slot 2"},
        {3500, "mousedown 1"},
        {3600, "mouseup 1"},
        {3900, "mousemove 280 236   # the list's first row: a computer golfer"},
        {4000, "mousedown 1"},
        {4100, "mouseup 1"},
        {4400, "mousemove 608 33   # swing icon"},
        {4500, "mousedown 1"},
        {4600, "mouseup 1"},
        {5600, "mousemove 419 146   # swing method: MOUSE SWING"},
        {5700, "mousedown 1"},
        {5800, "mouseup 1"},
        {6100, "mousemove 230 223   # SWING ANIMATION unticked"},
        {6200, "mousedown 1"},
        {6300, "mouseup 1"},
        {6600, "mousemove 608 87   # weather icon"},
        {6700, "mousedown 1"},
        {6800, "mouseup 1"},
        {7800, "mousemove 260 165   # wind: BREEZY"},
        {7900, "mousedown 1"},
        {8000, "mouseup 1"},
        {8300, "mousemove 260 165   # wind: WINDY"},
        {8400, "mousedown 1"},
        {8500, "mouseup 1"},
        {8800, "mousemove 442 165   # weather: SHOWERS"},
        {8900, "mousedown 1"},
        {9000, "mouseup 1"},
        {9300, "mousemove 442 165   # weather: RAIN"},
        {9400, "mousedown 1"},
        {9500, "mouseup 1"},
        {9800, "mousemove 608 311   # audio icon"},
        {9900, "mousedown 1"},
        {10000, "mouseup 1"},
        {11000, "mousemove 278 292   # the music knob, dragged to the track's middle"},
        {11100, "mousedown 1"},
        {11200, "mousemove 270 292"},
        {11240, "mousemove 262 292"},
        {11280, "mousemove 254 292"},
        {11320, "mousemove 246 292"},
        {11360, "mousemove 238 292"},
        {11400, "mousemove 230 292"},
        {11440, "mousemove 222 292"},
        {11480, "mousemove 217 292"},
        {11580, "mouseup 1"},
        {11880, "mousemove 447 150   # commentator: NONE"},
        {11980, "mousedown 1"},
        {12080, "mouseup 1"},
        {12380, "mousemove 447 206   # speakers: MONO"},
        {12480, "mousedown 1"},
        {12580, "mouseup 1"},
        {12880, "mousemove 608 348   # display icon"},
        {12980, "mousedown 1"},
        {13080, "mouseup 1"},
        {14080, "mousemove 235 157   # mode: 800,600  8"},
        {14180, "mousedown 1"},
        {14280, "mouseup 1"},
        {14580, "mousemove 235 157   # mode: 800,600  16"},
        {14680, "mousedown 1"},
        {14780, "mouseup 1"},
        {15080, "mousemove 463 157   # depth: 8 BIT"},
        {15180, "mousedown 1"},
        {15280, "mouseup 1"},
        {15580, "mousemove 97 240   # fogging unticked"},
        {15680, "mousedown 1"},
        {15780, "mouseup 1"},
        {16080, "mousemove 608 391   # game options icon"},
        {16180, "mousedown 1"},
        {16280, "mouseup 1"},
        {17280, "mousemove 241 112   # gimmes: OFF"},
        {17380, "mousedown 1"},
        {17480, "mouseup 1"},
        {17780, "mousemove 416 210   # computer shots: OFF"},
        {17880, "mousedown 1"},
        {17980, "mouseup 1"},
        {18780, "mousemove 320 392   # CONTINUE: back to player selection"},
        {18880, "mousedown 1"},
        {18980, "mouseup 1"},
        {19980, "mousemove 320 392   # CONTINUE: the skins stake"},
        {20080, "mousedown 1"},
        {20180, "mouseup 1"},
        {21980, "mousemove 442 183   # the stake's right arrow"},
        {22080, "mousedown 1"},
        {22180, "mouseup 1"},
        {22480, "mousemove 442 183   # the stake's right arrow"},
        {22580, "mousedown 1"},
        {22680, "mouseup 1"},
        {22980, "mousemove 442 183   # the stake's right arrow"},
        {23080, "mousedown 1"},
        {23180, "mouseup 1"},
        {23980, "mousemove 320 392   # CONTINUE"},
        {24080, "mousedown 1"},
        {24180, "mouseup 1"},
        {28480, "mousemove 320 392   # PLAY"},
        {28580, "mousedown 1"},
        {28680, "mouseup 1"},
        {118980, "close                # the quit menu, then G to leave the game"},
        {122480, "keydown G"},
        {122580, "keyup G"},
        {125480, "keydown G"},
        {125580, "keyup G"},
        {128480, "keydown G"},
        {128580, "keyup G"},
        {141480, "mousemove 20 460   # QUIT"},
        {141580, "mousedown 1"},
        {141680, "mouseup 1"},
        {142680, "keydown Y"},
        {142780, "keyup Y"},
        {-1, "# Should the game not have ended, the window is closed."},
        {147780, "close"},
    };
    return ScriptText(lines);
}

// Each icon is clicked 1300 ms after the one before, and nothing on the screens themselves is
// clicked, so the script shows the settings without working their controls. The last close comes
// 20 seconds after Y is released, as a fallback.
std::string SettingsLookScript()
{
    // Times from the window's first pump: no intro plays under -nointro.
    static const TourLine lines[] = {
        {-1, "# The settings look: after the settings tour, each settings screen of the icon bar in turn, QUIT and Y."},
        {2500, "mousemove 608 33   # the swing icon"},
        {2600, "mousedown 1"},
        {2700, "mouseup 1"},
        {3800, "mousemove 608 87   # the weather icon"},
        {3900, "mousedown 1"},
        {4000, "mouseup 1"},
        {5100, "mousemove 608 311   # the audio icon"},
        {5200, "mousedown 1"},
        {5300, "mouseup 1"},
        {6400, "mousemove 608 348   # the display icon"},
        {6500, "mousedown 1"},
        {6600, "mouseup 1"},
        {7700, "mousemove 608 391   # the game options icon"},
        {7800, "mousedown 1"},
        {7900, "mouseup 1"},
        {9000, "mousemove 20 460   # QUIT"},
        {9100, "mousedown 1"},
        {9200, "mouseup 1"},
        {10200, "keydown Y          # yes, quit"},
        {10300, "keyup Y"},
        {-1, "# Should the game not have ended, the window is closed."},
        {30300, "close"},
    };
    // The explicit 0 replaces the default offset, which would make every event wait for an intro
    // that isn't played here.
    return ScriptText(lines, 0);
}

int WriteHeadlessTour(const std::string& install, std::string* error)
{
    // The && stops at the first failure: later scripts are neither built nor written, files
    // already written stay, and *error names the one that failed. The bool result converts to the
    // 1 or 0 that callers expect.
    return WriteScript(install, HEADLESS_TOUR_FILE, HeadlessTourScript(), error) &&
           WriteScript(install, SETTINGS_TOUR_FILE, SettingsTourScript(), error) &&
           WriteScript(install, SETTINGS_LOOK_FILE, SettingsLookScript(), error);
}

// The null backend's input script (BIRDWOOD_INPUT=file): timed events, one per line.
//
//     <ms> <event> [arguments]        # a comment runs to the end of the line
//
// <ms> counts milliseconds on the host clock from the first HostPumpEvents after the
// window was created; times never go down from one line to the next. An event is
// delivered by the first pump at or after its time. Events:
//     keydown <key> [repeat]   keyup <key>      a key; <key> is a letter or digit (A, 7),
//                                               a name (RETURN, ESCAPE, F4, ...: see
//                                               HostKeyFromName) or a code (27, 0x1B)
//     mousedown <1|2>          mouseup <1|2>    left (1) or right (2) button
//     mousemove <x> <y>                         to client position x, y
//     mouserel <dx> <dy>                        by dx, dy from where the cursor is
//     char <c>                                  one character typed, or its code (0x41;
//                                               '#' starts a comment, so it is 0x23)
//     activate <0|1>                            the application lost (0) / gained (1) the foreground
//     close                                     the window manager asks to close
//     screensaver                               the system asks to start the screen saver
// For runs of several processes (NAME: 1 to 32 letters, digits, '-' or '_'):
//     wait NAME       holds later events until the game has raised mark NAME
//                     (HostInputMark) once more than earlier `wait NAME` lines used up;
//                     the times of the lines after it count from that moment (they
//                     may start again from 0)
//     waitfile NAME   likewise, until the file NAME exists in the folder BIRDWOOD_SYNC
//     mark NAME       makes the file NAME in BIRDWOOD_SYNC
//     snap NAME       the first frame begun after it is drawn and saved as NAME.bmp in
//                     BIRDWOOD_TEST_FRAMES
// `mark` and `waitfile` need BIRDWOOD_SYNC, `snap` BIRDWOOD_TEST_FRAMES. A wait still
// holding after 60 s of real time ends the process: exit 1, "input: wait NAME timed out".
// Blank lines and lines holding only a comment are skipped. A key event's system flag
// comes from whether Alt is held when it is delivered.
#pragma once

#include "host/window/window.h"

#include <cstdint>
#include <string>
#include <vector>

enum class InputScriptStep {
    EVENT,
    WAIT,
    WAIT_FILE,
    MARK,
    SNAP,
};

struct InputScriptEvent {
    uint32_t time = 0;       // milliseconds from the first pump
    InputScriptStep step = InputScriptStep::EVENT;
    std::string name;        // the other steps' NAME
    HostEvent event;
    int relativeMove = 0;    // mouserel: event.x, event.y are a movement, not a position
    int line = 0;            // line in the script, for messages
};

// Parses a whole script; 1 on success, else 0 with "<name> line <n>: <what>" in error
// and no events.
[[nodiscard]] int ParseInputScript(const std::string& text, const char* name, std::vector<InputScriptEvent>& events,
                                   std::string& error);

// Reads and parses the script file at path; 0 with the reason in error when it cannot
// be read or does not parse.
[[nodiscard]] int LoadInputScript(const char* path, std::vector<InputScriptEvent>& events, std::string& error);

// With the null backend and BIRDWOOD_INPUT set: reads and parses that script as the window
// will, so that a program can refuse a damaged one before it makes anything. 1 when there
// is nothing to refuse, else 0 with the reason ("<file> line <n>: <what>") in error.
[[nodiscard]] int HostCheckInputScript(std::string& error);

// Raises the mark NAME that `wait NAME` lines wait for.
void HostInputMark(const char* name);

// For tests: how long a wait may hold, in milliseconds of real time (0: the default).
void SetInputWaitLimitForTest(uint32_t milliseconds);

// The null backend's script clock: 1 with the ms since the script's time 0 once a script
// has started, else 0 (no script, or the sdl backend).
int HostInputScriptClock(uint32_t* ms);

// 1 when an input script was given (BIRDWOOD_INPUT, null backend) and every line of it has
// been delivered, with *endedAt the host tick (HostPeekTickCount) at which the last went;
// else 0 (no script, the sdl backend, or lines still to come or held by a wait).
int HostInputScriptEnded(uint32_t* endedAt);

// The virtual-key code for a key's name in a script (case ignored), 0 when unknown.
int HostKeyFromName(const std::string& name);

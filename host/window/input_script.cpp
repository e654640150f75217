/*
 * Turns the text of an input script into a list of timed entries; nothing is delivered here.
 * Loading reads the file whole and passes it to the parser, which takes each line through the same
 * stages: cut the comment, split into words, check the time, then fill an entry according to the
 * verb. The first bad line ends the parse, and the caller gets either the whole script or no
 * entries. The early check runs the same path and discards the list, so it refuses just what a
 * later load of the same file and environment would.
 */
#include "host/window/input_script.h"

#include "host/system/backend.h"
#include "host/system/environment.h"
#include "host/window/virtual_keys.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {
struct KeyName {
    const char* name;
    int key;
};

// Names must be in upper case, since HostKeyFromName compares them with the upper-cased word.
// Several names may share a code, as ESC and ESCAPE do. Letters, digits, F1 to F12 and the number
// pad digits are handled in code and need no entry.
const KeyName KEY_NAMES[] = {
    {"BACKSPACE", HOST_KEY_BACKSPACE}, {"BACK", HOST_KEY_BACKSPACE},    {"TAB", HOST_KEY_TAB},
    {"RETURN", HOST_KEY_RETURN},       {"ENTER", HOST_KEY_RETURN},      {"SHIFT", HOST_KEY_SHIFT},
    {"CONTROL", HOST_KEY_CONTROL},     {"CTRL", HOST_KEY_CONTROL},      {"ALT", HOST_KEY_ALT},
    {"MENU", HOST_KEY_ALT},            {"PAUSE", HOST_KEY_PAUSE},       {"CAPSLOCK", HOST_KEY_CAPS_LOCK},
    {"ESCAPE", HOST_KEY_ESCAPE},       {"ESC", HOST_KEY_ESCAPE},        {"SPACE", HOST_KEY_SPACE},
    {"PAGEUP", HOST_KEY_PAGE_UP},      {"PRIOR", HOST_KEY_PAGE_UP},     {"PAGEDOWN", HOST_KEY_PAGE_DOWN},
    {"NEXT", HOST_KEY_PAGE_DOWN},      {"END", HOST_KEY_END},           {"HOME", HOST_KEY_HOME},
    {"LEFT", HOST_KEY_LEFT},           {"UP", HOST_KEY_UP},             {"RIGHT", HOST_KEY_RIGHT},
    {"DOWN", HOST_KEY_DOWN},           {"PRINTSCREEN", HOST_KEY_PRINT_SCREEN}, {"INSERT", HOST_KEY_INSERT},
    {"DELETE", HOST_KEY_DELETE},       {"MULTIPLY", HOST_KEY_MULTIPLY}, {"ADD", HOST_KEY_ADD},
    {"SUBTRACT", HOST_KEY_SUBTRACT},   {"DECIMAL", HOST_KEY_DECIMAL},   {"DIVIDE", HOST_KEY_DIVIDE},
    {"CANCEL", HOST_KEY_CANCEL},       {"NUMLOCK", HOST_KEY_NUM_LOCK},    {"SCROLLLOCK", HOST_KEY_SCROLL_LOCK},
};

std::string Upper(const std::string& text)
{
    std::string out = text;
    // The cast matters where char is signed: toupper is undefined for negative values other than
    // EOF.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A whole decimal or 0x-hexadecimal number within [low, high].
bool ParseNumber(const std::string& word, long long low, long long high, long long& value)
{
    if (word.empty())
        return false;
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal, stops at the x and
    // is refused.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* start = word.c_str() + (hex ? 2 : 0);
    if (!hex && word[0] == '-' && word.size() == 1)
        return false;
    // strtoll would take a sign or blanks after the prefix; this refuses "0x-5".
    if (hex && !std::isxdigit(static_cast<unsigned char>(*start)))
        return false;
    errno = 0;
    char* end = nullptr;
    // Base 10 is explicit, so a leading zero does not mean octal: "010" is 10. The value is
    // written even when the function goes on to return false, so callers may use it only after
    // true.
    value = std::strtoll(start, &end, hex ? 16 : 10);
    // In turn: a number too large for long long, trailing characters as in "12ms", and no digits
    // at all.
    if (errno != 0 || *end != '\0' || end == start)
        return false;
    return value >= low && value <= high;
}

// For waitfile, mark and snap the name becomes a file name, so no slash or dot may get in: "../a"
// is refused.
bool ValidMarkName(const std::string& name)
{
    if (name.empty() || name.size() > 32)
        return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_')
            return false;
    return true;
}

bool HasEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value;
}

// Tries a single character, then a name, then a numeric code, and the order decides what a digit
// means: "7" is the 7 key, code 55, while code 7 has to be written "0x7".
bool ParseKey(const std::string& word, int& key)
{
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0]))) {
        key = std::toupper(static_cast<unsigned char>(word[0]));
        return true;
    }
    // 0 stands for an unknown name, so no key can have the code 0; the numeric range below starts
    // at 1 for the same reason.
    if (const int named = HostKeyFromName(word)) {
        key = named;
        return true;
    }
    long long value = 0;
    if (!ParseNumber(word, 1, HOST_KEY_COUNT - 1, value))
        return false;
    key = static_cast<int>(value);
    return true;
}
}

int HostKeyFromName(const std::string& name)
{
    const std::string upper = Upper(name);
    for (const KeyName& entry : KEY_NAMES)
        if (upper == entry.name)
            return entry.key;
    // F1..F12.
    if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F' && std::isdigit(static_cast<unsigned char>(upper[1]))) {
        long long number = 0;
        // "F4" gives HOST_KEY_F1 + 3, which needs the twelve codes to be consecutive. The test for
        // '0' refuses "F04", which ParseNumber alone would read as 4.
        if (ParseNumber(upper.substr(1), 1, 12, number) && upper[1] != '0')
            return HOST_KEY_F1 + static_cast<int>(number) - 1;
    }
    // NUMPAD0..NUMPAD9.
    if (upper.size() == 7 && upper.compare(0, 6, "NUMPAD") == 0 && std::isdigit(static_cast<unsigned char>(upper[6])))
        return HOST_KEY_NUMPAD_0 + (upper[6] - '0');
    return 0;
}

int ParseInputScript(const std::string& text, const char* name, std::vector<InputScriptEvent>& events,
                     std::string& error)
{
    events.clear();
    // Entries gather here and move to events only after the last line has passed, so a failure
    // leaves events empty.
    std::vector<InputScriptEvent> parsed;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    uint32_t lastTime = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Returns 0 so that a check can set the message and leave the parser in one statement. It
        // reads lineNumber by reference and so names the current line.
        const auto fail = [&](const std::string& what) {
            error = std::string(name) + " line " + std::to_string(lineNumber) + ": " + what;
            return 0;
        };
        // Words are read up to a zero byte, so "1\0junk" would pass as 1.
        if (line.find('\0') != std::string::npos)
            return fail("a zero byte in the line");
        // The cut comes before the split and ignores context, so "char #" is left without its
        // argument and fails.
        const size_t comment = line.find('#');
        std::istringstream words(comment == std::string::npos ? line : line.substr(0, comment));
        std::vector<std::string> w;
        // Splitting on white space also drops the carriage return of a file with Windows line
        // ends, which the binary read keeps.
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;

        long long time = 0;
        if (!ParseNumber(w[0], 0, 0xFFFFFFFFll, time))
            return fail("\"" + w[0] + "\" is not a time in milliseconds");
        // Equal times pass, so several events can share a moment and keep their script order.
        // After a wait the floor is 0 again: "0 keydown A" may follow "500 wait GO".
        if (static_cast<uint32_t>(time) < lastTime)
            return fail("time " + w[0] + " is earlier than the line before (" + std::to_string(lastTime) + ")");
        lastTime = static_cast<uint32_t>(time);
        if (w.size() < 2)
            return fail("an event name must follow the time");

        InputScriptEvent entry;
        entry.time = lastTime;
        entry.line = lineNumber;
        HostEvent& event = entry.event;
        const std::string verb = Upper(w[1]);
        // Counts the words after the verb. The size check above keeps this unsigned subtraction
        // from wrapping.
        const size_t arguments = w.size() - 2;
        const auto wantArguments = [&](size_t low, size_t high) { return arguments >= low && arguments <= high; };
        const std::string usage = "\"" + w[1] + "\" takes ";

        if (verb == "KEYDOWN" || verb == "KEYUP") {
            const bool down = verb == "KEYDOWN";
            if (!wantArguments(1, down ? 2 : 1))
                return fail(usage + (down ? "a key and optionally \"repeat\"" : "one key"));
            // The count has been checked by now, so w[2] exists; each branch with arguments has to
            // keep that order.
            if (!ParseKey(w[2], event.key))
                return fail("\"" + w[2] + "\" is not a key (a letter, a digit, a name such as RETURN, or 1 to 255)");
            event.kind = down ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP;
            if (arguments == 2) {
                if (Upper(w[3]) != "REPEAT")
                    return fail("\"" + w[3] + "\" after the key: only \"repeat\" may follow it");
                event.repeat = 1;
            }
        } else if (verb == "MOUSEDOWN" || verb == "MOUSEUP") {
            long long button = 0;
            // The count stands first so that a missing button ends the test before w[2] is read.
            if (!wantArguments(1, 1) || !ParseNumber(w[2], 1, 2, button))
                return fail(usage + "a button, 1 (left) or 2 (right)");
            // Buttons travel as key events with the key 1 or 2, so "mousedown 1" and "keydown 0x1"
            // produce the same event.
            event.kind = verb == "MOUSEDOWN" ? HostEventKind::KEY_DOWN : HostEventKind::KEY_UP;
            event.key = static_cast<int>(button);
        } else if (verb == "MOUSEMOVE" || verb == "MOUSEREL") {
            long long x = 0;
            long long y = 0;
            if (!wantArguments(2, 2) || !ParseNumber(w[2], -1000000, 1000000, x) ||
                !ParseNumber(w[3], -1000000, 1000000, y))
                return fail(usage + "two whole numbers, x and y");
            event.kind = HostEventKind::MOUSE_MOVE;
            event.x = static_cast<int>(x);
            event.y = static_cast<int>(y);
            // Both verbs give a MOUSE_MOVE; this flag alone tells a movement from a position.
            entry.relativeMove = verb == "MOUSEREL";
        } else if (verb == "CHAR") {
            if (!wantArguments(1, 1))
                return fail(usage + "one character or its code");
            long long code = 0;
            // One character stands for itself even when it is a digit: "char 7" types '7', code
            // 55, and code 7 is "char 0x7". A character of several bytes in UTF-8 is not one
            // character here and has to be given as a code.
            if (w[2].size() == 1)
                code = static_cast<unsigned char>(w[2][0]);
            else if (!ParseNumber(w[2], 1, 0x10FFFF, code))
                return fail("\"" + w[2] + "\" is neither one character nor a character code");
            event.kind = HostEventKind::CHAR;
            event.character = static_cast<uint32_t>(code);
        } else if (verb == "ACTIVATE") {
            long long active = 0;
            if (!wantArguments(1, 1) || !ParseNumber(w[2], 0, 1, active))
                return fail(usage + "0 (lost the foreground) or 1 (gained it)");
            event.kind = HostEventKind::ACTIVATE;
            event.active = static_cast<int>(active);
        } else if (verb == "WAIT" || verb == "WAITFILE" || verb == "MARK" || verb == "SNAP") {
            if (!wantArguments(1, 1) || !ValidMarkName(w[2]))
                return fail(usage + "one name of 1 to 32 letters, digits, '-' or '_'");
            // The folders are checked while parsing, so a missing variable stops the script before
            // its first event instead of midway. A plain wait uses no folder.
            const bool sync = verb == "WAITFILE" || verb == "MARK";
            if (sync && !HasEnvironment(HOST_ENV_SYNC))
                return fail("\"" + w[1] + "\" needs the folder BIRDWOOD_SYNC");
            if (verb == "SNAP" && !HasEnvironment(HOST_ENV_TEST_FRAMES))
                return fail("\"snap\" needs the folder BIRDWOOD_TEST_FRAMES");
            // These steps leave entry.event at its defaults; step and name carry the meaning. The
            // other verbs leave step as EVENT.
            entry.step = verb == "WAIT"       ? InputScriptStep::WAIT
                         : verb == "WAITFILE" ? InputScriptStep::WAIT_FILE
                         : verb == "MARK"     ? InputScriptStep::MARK
                                              : InputScriptStep::SNAP;
            entry.name = w[2];
            // The lines after a wait count from the moment it lets go.
            if (entry.step == InputScriptStep::WAIT || entry.step == InputScriptStep::WAIT_FILE)
                lastTime = 0;
        } else if (verb == "CLOSE" || verb == "SCREENSAVER") {
            if (!wantArguments(0, 0))
                return fail(usage + "no arguments");
            event.kind = verb == "CLOSE" ? HostEventKind::CLOSE : HostEventKind::SCREEN_SAVER;
        } else {
            return fail("unknown event \"" + w[1] +
                        "\" (keydown, keyup, mousedown, mouseup, mousemove, mouserel, char, activate, close, "
                        "screensaver, wait, waitfile, mark, snap)");
        }
        // Skipped lines add no entry, so entry.line and not the position in the list leads back to
        // the script.
        parsed.push_back(entry);
    }
    events = std::move(parsed);
    return 1;
}

int LoadInputScript(const char* path, std::vector<InputScriptEvent>& events, std::string& error)
{
    events.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read the input script ") + path + ": " + std::strerror(errno);
        return 0;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which parses as a script without events and succeeds.
    text << in.rdbuf();
    if (in.bad()) {
        error = std::string("cannot read the input script ") + path;
        return 0;
    }
    // The path serves as the script's name, so messages begin with the file.
    return ParseInputScript(text.str(), path, events, error);
}

int HostCheckInputScript(std::string& error)
{
    const char* path = std::getenv(HOST_ENV_INPUT);
    if (CurrentHostBackend() != HostBackend::NULL_HOST || !path || !*path)
        return 1;
    std::vector<InputScriptEvent> events;
    return LoadInputScript(path, events, error);
}

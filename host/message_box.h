// Message boxes with one OK button. The sdl backend shows a real box (over the main
// window when it exists; SDL's video need not be started). Both backends also write
// the box to standard error and append it to the message log, so a headless or Xvfb
// run can be checked.
//
// Message log (BIRDWOOD_MESSAGES=file): one line per box, appended,
//     <caption> TAB <text> LF
// where a backslash, tab, line feed and carriage return inside the caption or text are
// written as \\ \t \n \r, so "Not Installed Correctly\nPlease install ..." is one line.
#pragma once

#include <string>
#include <vector>

// Shows the box and returns when the user has closed it. Text is shown as given.
void HostMessageBox(const char* caption, const char* text);

// Appends one message to the message log (BIRDWOOD_MESSAGES), when one is set.
void HostAppendMessageLog(const char* caption, const char* text);

struct HostLoggedMessage {
    std::string caption;
    std::string text;
};

// Reads a message log back, escapes undone; lines that are not messages are skipped.
// An unreadable file gives an empty list.
std::vector<HostLoggedMessage> HostReadMessageLog(const char* path);

// Message boxes with one OK button. The sdl backend shows a real box (over the main
// window when it exists; SDL's video need not be started). Both backends also write
// the box to standard error and append it to the message log, so a headless or Xvfb
// run can be checked.
//
// Message log (BIRDWOOD_MESSAGES=file): each box is appended as a line "[<caption>]",
// then the text as given (its line breaks kept), then a line feed; standard error gets
// the same lines. The log is opened, appended to and closed for each box.
#pragma once

// Shows the box and returns when the user has closed it. Text is shown as given.
void HostMessageBox(const char* caption, const char* text);

// Appends one message to the message log (BIRDWOOD_MESSAGES), when one is set.
void HostAppendMessageLog(const char* caption, const char* text);

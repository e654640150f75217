// Message boxes with one OK button. The sdl backend shows a real box; the null backend
// writes the caption and text to standard error and appends them to BIRDWOOD_MESSAGES.
#pragma once

// Shows the box and returns when the user has closed it. Text is shown as given.
void HostMessageBox(const char* caption, const char* text);

// Appends one message to the message log (BIRDWOOD_MESSAGES), when one is set.
void HostAppendMessageLog(const char* caption, const char* text);

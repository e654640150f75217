// A dialog that shows one read-only text and one button. The sdl backend shows a real
// dialog window whose button is no keyboard default, so Enter and Escape do nothing;
// the button or closing the window ends it. The null backend writes the caption and the
// text to standard output. Both append them to the message log (BIRDWOOD_MESSAGES).
#pragma once

// Shows the dialog and returns when the user has closed it. "\r\n" in the text is a line
// break, as "\n" is; the text is shown as given otherwise, never used as a format.
void HostTextDialog(const char* caption, const char* text, const char* buttonText);

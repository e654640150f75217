// The front end's code words: letters typed on any screen that switch on hidden modes
// for the rest of the run.
#pragma once

struct FrontEndShell;

// Once a frame, after the shell is drawn: a word at the end of the typed keys takes
// effect, empties them and hides the icon bar for half a second.
void CodeWordCheck(FrontEndShell* shell);

// The user's settings file DATA\OPTIONS.DEF as the front end writes and reads it, the
// network handler at the start of every front-end frame, and the "-plug" picture.
#pragma once

struct FrontEndShell;

// Writes the settings with the description "Default" and the screen types of the
// history; a failed write leaves the old file and is not reported.
void SaveDefaultOptions(FrontEndShell* shell);
// Reads the settings file back over the current settings; a file that cannot be read
// changes nothing.
void LoadDefaultOptions(FrontEndShell* shell);
// Takes one network event and acts on it.
void FrontEndNetworkPoll(FrontEndShell* shell);

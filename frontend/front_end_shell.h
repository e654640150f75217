// The front end's manager: built for one front-end pass, runs the menu loop.
#pragma once

struct FrontEndShell {
    int built;  // 1 between CreateFrontEndShell and DestroyFrontEndShell
};

// Builds the shell with its controls, screens and typed-key queue on the caller's storage.
void CreateFrontEndShell(FrontEndShell* shell);

// Destroys everything the shell owns.
void DestroyFrontEndShell(FrontEndShell* shell);

// Runs the front-end loop: 1 to start a game, 0 to quit.
int RunFrontEnd(FrontEndShell* shell, int unused);

// Shows the promotional picture until a click or for at most 15 seconds.
void ShowPlugScreen(FrontEndShell* shell, int unused);

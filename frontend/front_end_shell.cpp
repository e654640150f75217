#include "frontend/front_end_shell.h"

// Standing in until the front end is built: an empty shell.
void CreateFrontEndShell(FrontEndShell* shell)
{
    shell->built = 1;
}

// Standing in: the empty shell owns nothing.
void DestroyFrontEndShell(FrontEndShell* shell)
{
    shell->built = 0;
}

// Standing in: the player quits at once.
int RunFrontEnd(FrontEndShell* /*shell*/, int /*unused*/)
{
    return 0;
}

// Standing in: no picture is shown.
void ShowPlugScreen(FrontEndShell* /*shell*/, int /*unused*/)
{
}

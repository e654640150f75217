#include "ingame_ui/flow/hole_results.h"

// Standing in until the hole result screens are built: nothing is shown.
void ShowStrokeHoleResult()
{
}

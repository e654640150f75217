#include "media/shot_commentary.h"

// Standing in until the commentary is built: the aim-error field only, and a clear line.
ShotCommentaryRecord TheShotCommentary;

int CountObjectsOnLine(int, int, int, int)
{
    return 0;
}

#include "media/commentary.h"

// Standing in until commentary is built: no streamer, so always idle.
int GetCommentaryState()
{
    return 1;
}

// Standing in: no speech plays.
void StopSpeech()
{
}

// Standing in: no speech library is open.
void CloseSpeech()
{
}

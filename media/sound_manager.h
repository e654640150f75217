// The sound manager's calls made by the hole load and unload.
#pragma once

// Loads the ambient sound library of the current course and its loops.
void LoadCourseSounds();
// Stops the weather and ambient loops and frees the local sound library.
void FreeLocalSounds();

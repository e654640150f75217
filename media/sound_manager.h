// The game's sound manager and its sample libraries for the menus, the front end and play.
#pragma once

// 0, or 1 on failure (the caller goes on without a sound manager).
int CreateSoundManager();
void DestroySoundManager();

void LoadMenuSounds();
void FreeMenuSounds();
void LoadFrontEndSounds();
void LoadGlobalSounds();
void FreeGlobalSounds();
void FreeLocalSounds();
// Loads the ambient sound library of the current course and its loops.
void LoadCourseSounds();

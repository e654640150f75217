// The movie player: front-end movies and the menu music (only its sound is played).
// Standing in until movies are played: no movie ever opens, so every call is quiet.
#pragma once

#include <cstdint>

struct HostDrawDevice;
struct HostSurface;

struct MoviePlayer {
    uint32_t opened;        // 1 when the file opened without error
    int32_t loop;           // 1: the movie starts again at its end
    int32_t direction;      // 1 forward, -1 backward; as last set
    int32_t currentFrame;
    int32_t volume;
};

// A movie of the file on the device (surfaceCaps for its frame surface); null when
// memory runs out. IsMovieReady says whether it opened.
[[nodiscard]] MoviePlayer* OpenMovie(const char* path, HostDrawDevice* device, uint32_t surfaceCaps);
[[nodiscard]] MoviePlayer* OpenMovieWithSound(const char* path, HostDrawDevice* device, int soundChunks,
                                              int chunkMs, uint32_t surfaceCaps);
// The maker's logo movie drawn in a corner of every front-end frame.
[[nodiscard]] MoviePlayer* CreateLogoMovie();
// Closes and frees; nothing for null.
void CloseMovie(MoviePlayer* movie);

int IsMovieReady(const MoviePlayer* movie);
int IsMovieFinished(const MoviePlayer* movie);
void SetMoviePosition(MoviePlayer* movie, int frame);
void RewindMovie(MoviePlayer* movie);
void PauseMovie(MoviePlayer* movie);
// Plays on in the direction (1 forward, -1 backward).
void ResumeMovie(MoviePlayer* movie, int direction);
void SetMovieVolume(MoviePlayer* movie, int volume);
// Takes the frame now due and draws it onto the target at (x, y).
void UpdateMovie(MoviePlayer* movie, HostSurface* target, int x, int y);
void StartMovieSound(MoviePlayer* movie);
void StopMovieSound(MoviePlayer* movie);

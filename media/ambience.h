// The sounds round the camera: the 3D listener and the ambient, weather and rain loops.
#pragma once

#include <cstdint>

// Puts the listener at (x, 0, z) facing along the yaw; y, pitch and roll are not used.
void SetSoundListener(int32_t x, int32_t y, int32_t z, int32_t pitch, int32_t yaw, int32_t roll);
// The per-frame ambience, wind and weather sounds at the camera.
void UpdateAmbience();
// Silences the ambient, weather and rain loops.
void MuteAmbientLoops();

// The world view of each frame: where the ball is drawn and the aim requests.
#pragma once

#include <cstdint>

struct DrawnBall {
    int16_t x, height, z;
};

extern DrawnBall DrawnBallPosition;  // where the ball sprite is drawn
extern uint8_t AimAtPinRequest;      // every heading update aims at the pin while set
extern uint8_t AimFromTeeRequest;    // the next heading update re-derives the facing
extern int16_t PinAim;               // the last aim computed toward the pin or first waypoint

// Draws the 3D part of one in-game frame between Begin2DDrawing and End2DDrawing:
// mode 0 everything, 1 nothing, 2 the swing meter alone, 3 returns at once.
void DrawGameView(int mode);

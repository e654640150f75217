#include "simulation/world_view.h"

#include "platform/drawing.h"

// Standing in until the world view is built: its requests and the drawn ball only.
DrawnBall DrawnBallPosition;
uint8_t AimAtPinRequest = 1;
uint8_t AimFromTeeRequest;
int16_t PinAim;

// Standing in until the world view is built: the full view is a black screen.
void DrawGameView(int mode)
{
    if (mode == 0)
        ClearScreen();
}

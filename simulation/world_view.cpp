#include "simulation/world_view.h"

// Standing in until the world view is built: its requests and the drawn ball only.
DrawnBall DrawnBallPosition;
uint8_t AimAtPinRequest = 1;
uint8_t AimFromTeeRequest;
int16_t PinAim;

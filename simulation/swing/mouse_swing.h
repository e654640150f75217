// The mouse swing: the club as a rotating body driven by the vertical mouse speed.
// Pulling the mouse toward the player takes the club back, pushing it away brings it
// through the ball; at the address angle the club's speed becomes the power and the
// sideways error the accuracy. 32-bit floats throughout: the swing decides only this
// machine's power and accuracy, which travel as whole numbers.
#pragma once

#include <cstdint>

struct InputState;

inline constexpr uint32_t MOUSE_SWING_ACTIVE = 0x1;
inline constexpr uint32_t MOUSE_SWING_PRACTICE = 0x2;
inline constexpr uint32_t MOUSE_SWING_WAITING = 0x4;

class MouseSwingController {
public:
    virtual ~MouseSwingController() = default;
    // Keeps the frame within the clip and shows it on the golfer.
    virtual void ApplySwingFrame();
    // While active: the golfer's frame and the meter's needle and accuracy.
    virtual void DrawMouseSwingNeedle();
    // Once a frame: 1 to go on, 0 at the impact.
    virtual int StepMouseSwing(const InputState* input);
    virtual void StartMouseSwingClip();
    virtual void BeginMouseSwing();
    virtual void CancelMouseSwing();
    virtual void EndMouseSwing();
    virtual void ResetMouseSwing();
    virtual void ShutdownMouseSwing();
    virtual void ClearSwingControllerFlag();
    virtual void SwingControllerNop();

    float accuracy = 1024.0f;
    int32_t frame = 0;
    int32_t frameCount = 1;
    int32_t topReached = 0;
    uint32_t flags = 0;
    float gain = 0.25f;
    float accuracyFactor = 1.0f;
    float angle = 0.0f;
    float fullAngle = 1.2f * 6.282f;
    float topAngle = (1.2f * 6.282f) / 2.0f;
    float limitAngle = ((1.2f * 6.282f) / 2.0f) * 1.5f;
    float endAngle = 0.0f;
    float addressAngle = 0.0f;
    float angleScale = 1.2f;
    float drive = 0.0f, force = 0.0f, totalForce = 0.0f, momentumBefore = 0.0f;
    float impulse = 0.0f, momentumAfter = 0.0f, newSpeed = 0.0f, angleStep = 0.0f;
    float mass = 10.0f;
    float angularSpeed = 0.0f;
    float impactSpeed = 0.0f;
    float stepSeconds = 0.0f;
    int32_t lastTime = 0;
    int32_t now = 0;
};

// Sets or clears the practice bit.
void SetSwingControllerFlag(MouseSwingController& controller, int on);
void StartPracticeFinishIfFlagged(MouseSwingController& controller);
void InitSwingPhysics(MouseSwingController& controller);
// The meter's needle (-18..118) and accuracy marks from a club angle and an accuracy.
void SetSwingNeedle(int percent, int accuracy);
void SetSwingFrameAndNeedle(int percent, int accuracy, int frame);

// The swing clip of the swing group for a shot type (12 when putting).
int MouseSwingClip(int shotType, int putting);

// The mouse swing of the swing method 2, in its own frame loop: leaves power and
// accuracy in the shot.
void RunMouseSwingLoop();

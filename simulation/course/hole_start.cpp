/*
 * Puts ball, golfer, camera and pin in place for a new hole. PrepareHole loads the hole first,
 * because the tee, the pin and the ground heights come from it, and calls ChoosePin, which also
 * selects the contour set.
 */
#include "simulation/course/hole_start.h"

#include "frontend/shell/backdrop.h"
#include "frontend/shell/ball_snapshot.h"
#include "platform/core/random.h"
#include "session/session_driver.h"
#include "simulation/view/camera.h"
#include "simulation/course/course_list.h"
#include "simulation/golfers/golfer_actions.h"
#include "simulation/course/hole_loading.h"
#include "simulation/course/hole_map.h"
#include "simulation/physics/shot_records.h"
#include "simulation/course/terrain_query.h"
#include "simulation/view/world_view.h"

void PrepareHole()
{
    FreeBackdrop();
    LoadHole(CourseNumber, HoleNumber);
    const TeeRecord& tee = CurrentHoleMap->tees[0];
    // The cast to 16 bits loses nothing: ParseHoleMap keeps tees within -440..28600.
    TeeSpot = {static_cast<int16_t>(tee.x), static_cast<int16_t>(tee.z)};
    ChoosePin();
    TheBallPosition.x = TeeSpot.x;
    TheBallPosition.z = TeeSpot.z;
    CameraTarget = {TeeSpot.x, TeeSpot.z};
    CurrentCameraMode = CAMERA_BEHIND_GOLFER;
    SnapshotBallPosition(&GolferSpot);
    TheBallPosition.height = GroundHeightIfLoaded(TheBallPosition.x, TheBallPosition.z);
    // The ball is drawn on the ground again, and the next frame aims from the tee (the
    // automatic shot preparation takes the same request to aim and size its power anew).
    BallHeightFromFlight = 0;
    AimFromTeeRequest = 1;
}

void ChoosePin()
{
    const HoleMap* map = CurrentHoleMap;
    const int32_t count = map->pinCount;
    // Any PinIndex from 128 to 255 reads as negative and counts as not chosen; the drawn index is
    // stored, so later calls keep it.
    if (static_cast<int8_t>(PinIndex) < 0)
        PinIndex = static_cast<uint8_t>(Random() % count);
    // Index 5 on a hole with 4 pins gives pin 1.
    const int32_t i = PinIndex % count;
    const PinRecord& pin = map->pins[i];
    PinPosition.x = static_cast<int16_t>(pin.x);
    PinPosition.z = static_cast<int16_t>(pin.z);
    PinPosition.height = static_cast<int16_t>(GroundHeight(PinPosition.x, PinPosition.z));
    CurrentContourSet = (map->contourSets && i < map->contourSetCount) ? map->contourSets[i] : nullptr;
}

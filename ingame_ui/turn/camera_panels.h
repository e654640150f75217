// The three camera lists of a turn: the camera the hole is seen from while aiming
// (panel 1), the television view that films the flight (panel 2, kept with the golfer)
// and the view of shots shown again (panel 14). Each list is a check list; the item
// callbacks reach it through its global.
#pragma once

#include "ingame_ui/kit/panel.h"

struct MenuItem;
struct MenuList;

inline constexpr int CAMERA_POSITION_ITEM_COUNT = 15;  // 14 cameras and the end item
inline constexpr int FLIGHT_CAMERA_ITEM_COUNT = 13;    // 12 views and the end item
inline constexpr int REPLAY_CAMERA_ITEM_COUNT = 16;    // 15 views and the end item

extern MenuItem CameraPositionItems[CAMERA_POSITION_ITEM_COUNT];
extern MenuItem FlightCameraItems[FLIGHT_CAMERA_ITEM_COUNT];
extern MenuItem ReplayCameraItems[REPLAY_CAMERA_ITEM_COUNT];

// The open panels' lists; null while the panel is closed.
extern MenuList* CameraPositionList;
extern MenuList* FlightCameraList;
extern MenuList* ReplayCameraList;

// What the three share: a titled check list with the Normal button. Made current and
// left, each tells the flow observer.
class CameraListPanel : public Panel {
public:
    CameraListPanel(int panelId, int titleEntry) : panelId(panelId), titleEntry(titleEntry) {}
    void Activate() override;
    void Deactivate() override;
    void Close() override;
    void Draw() override;
    // The list takes the input, then the base update decides.
    int Update(const InputState* input) override;

protected:
    // The list over the items, sized and fitted; the caller has set the labels.
    void OpenList(MenuItem* items, MenuList** global, bool disabledFont);

    MenuList* list = nullptr;   // owned; also in the panel's global
    MenuList** global = nullptr;
    const int panelId;
    const int titleEntry;       // in-game text 14.n
};

class CameraPositionPanel : public CameraListPanel {
public:
    CameraPositionPanel() : CameraListPanel(1, 1) {}
    void Open() override;
    // The current camera is marked again first: the HUD's camera button may change it.
    void Draw() override;
};

class FlightCameraPanel : public CameraListPanel {
public:
    FlightCameraPanel() : CameraListPanel(2, 2) {}
    void Open() override;
};

class ReplayCameraPanel : public CameraListPanel {
public:
    ReplayCameraPanel() : CameraListPanel(14, 20) {}
    void Open() override;
};

// The camera chosen: its mode set, kept in the player's record, its row checked.
void OnCameraPositionItem(MenuItem* item);
// Checks the row of a camera mode (12 as 0).
void MarkCameraPositionItem(int mode);
// The flight view chosen: views 1 to 8 are disabled while the camera is fixed and a
// disabled choice falls back to view 0; kept in ViewScriptIndex and the golfer's record.
void OnFlightCameraItem(MenuItem* item);
// The replay view chosen: kept in ReplayViewScriptIndex.
void OnReplayCameraItem(MenuItem* item);

// The club selection panel: the clubs of the golfer's bag beside the twelve kinds of
// shot, each list with check marks. A kind that the club or the ball's lie forbids is
// disabled. Leaving after a new club brings the commentator's remark, and any new choice
// goes to the other machines.
#pragma once

#include "ingame_ui/kit/panel.h"

#include <cstdint>

struct MenuItem;
struct MenuList;

inline constexpr int PANEL_CLUB_SELECT = 3;

class ClubSelectPanel : public Panel {
public:
    ~ClubSelectPanel() override;
    void Open() override;
    void Close() override;
    void Activate() override;
    void Deactivate() override;
    void Draw() override;
    int Update(const InputState* input) override;

    int32_t chosenClubSlot = -1;  // the club slot chosen since the panel became current, -1 none
    int32_t chosenShotType = -1;  // likewise the shot type
};

// The bag's clubs (ids = club slot, 2 first) and the end item; the twelve shot types.
inline constexpr int CLUB_ITEM_COUNT = 15;
inline constexpr int SHOT_TYPE_ITEM_COUNT = 13;
extern MenuItem ClubItems[CLUB_ITEM_COUNT];
extern MenuItem ShotTypeItems[SHOT_TYPE_ITEM_COUNT];

// The two lists of the open panel (null otherwise) and the one with the keyboard
// (0 clubs, 1 shot types).
extern MenuList* ClubList;
extern MenuList* ShotTypeList;
extern uint8_t ActiveClubColumn;

// The commentator's remark on each club: 1 a remark of its own, 0 the generic one; the
// phrase (category 2) and where the golfer's name goes (0 first, 1 after, 2 none).
extern const uint8_t ClubRemarkKind[19];
extern const uint8_t ClubRemarkPhrase[19];
extern const uint8_t ClubRemarkNameOrder[19];

void OnClubItem(MenuItem* item);
void OnShotTypeItem(MenuItem* item);
// Both lists' checks and disabled marks from the player's club, the shot type and the lie.
void ClubSelectMarkCurrent();

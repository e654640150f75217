// The screen a joined machine shows until the host starts the game: the game's name,
// type and course, the players' names as the host's set-up arrives, and one control to
// leave. Nothing here changes the game.
#pragma once

#include "frontend/shell/front_end_screen.h"
#include "session/players.h"

#include <cstdint>

struct FramedBox;
struct FrontEndShell;
struct ListHotSpot;
struct SpriteSet;
struct TextPanel;

inline constexpr uint32_t GUEST_LEAVE_LIMIT_MS = 10000;  // game time the host has to answer a leave

struct PanelSpot {
    int16_t x, y;
};

class NetworkGuestScreen : public FrontEndScreen {
public:
    explicit NetworkGuestScreen(const ScreenDescriptor& descriptor);
    ~NetworkGuestScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // Leaves the network game once the host answered or the session ended, or after
    // GUEST_LEAVE_LIMIT_MS; each pass draws a frame and waits for a message.
    void LeaveGame();

    PanelSpot playerSpots[MAX_PLAYERS][MAX_PLAYERS];
    uint32_t sidesShown = 0;
    uint8_t playersAtEntry = 0;
    ListHotSpot* versusMark = nullptr;
    TextPanel* leavePanel = nullptr;
    TextPanel* namePanels[MAX_PLAYERS] = {};
    SpriteSet* nameSprites = nullptr;   // "namesel"
    SpriteSet* statsSprites = nullptr;  // "stats"
    FramedBox* infoBox = nullptr;
    FrontEndShell* shell = nullptr;  // draws the whole frame while leaving; not owned

private:
    int ShownPlayers() const;
    void FreeParts();
};

// The network game screen: the connection (service provider), the mode (look for games,
// join one, host one), CONNECT, the list of the sessions found, the name and the number
// of players of a hosted game. Hosting or joining sets NetworkSwitch, and the loop
// leaves for the host's player selection or the guest screen. Names of sessions come
// from other machines: each row is written into its own buffer with the name as an
// argument, cut to the row.
#pragma once

#include "frontend/shell/front_end_screen.h"

#include <cstddef>
#include <cstdint>

struct ListBox;
struct OptionSelector;
struct Spinner;
struct SpriteSet;
struct TextEntry;
struct TextPanel;

enum NetworkMode : int32_t {
    NETWORK_MODE_LOOK = 8,
    NETWORK_MODE_JOIN = 9,
    NETWORK_MODE_HOST = 10,
};

inline constexpr int NETWORK_PROVIDER_MAX = 8;
inline constexpr int NETWORK_SESSION_ROWS_MAX = 64;
inline constexpr int NETWORK_ROW_SIZE = 96;
inline constexpr int NETWORK_ROW_WIDTH = 279 - 27 - 8;  // pixels of a row's text
inline constexpr int GAME_NAME_MAX = 21;                // characters

// The selector's text for a provider's name: upper case, everything up to and including
// the first `prefix` removed, ended where "CONNECTION FOR DIRECTPLAY" begins.
void ProviderText(const char* name, const char* prefix, char* out, size_t outSize);
// A session row: format (a "%s %d %d" text) with the name in upper case, cut until the
// row fits width pixels of font; a format with other conversions is not used.
void FormatSessionRow(const char* format, const char* name, int players, int maxPlayers, int width, char* out,
                      size_t outSize);

class NetworkScreen : public FrontEndScreen {
public:
    explicit NetworkScreen(const ScreenDescriptor& descriptor);
    ~NetworkScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    uint32_t connecting = 0;
    uint32_t naming = 0;
    TextEntry* nameEntry = nullptr;
    SpriteSet* multiSprites = nullptr;  // "multisel"
    SpriteSet* nameSprites = nullptr;   // "namesel"
    SpriteSet* digitSprites = nullptr;  // "playrnum"
    Spinner* playersSpinner = nullptr;
    ListBox* sessionList = nullptr;
    OptionSelector* modeSelector = nullptr;
    OptionSelector* providerSelector = nullptr;
    TextPanel* connectPanel = nullptr;
    TextPanel* gameNamePanel = nullptr;
    TextPanel* statusPanel = nullptr;
    int providerCount = 0;  // providers offered; 0 shows the single "no provider" option

    void RefreshSessionList();

private:
    void ControlsStep(char* hint, int hintLength);
    void IdleStep(char* hint, int hintLength);
    void ConnectionStep();
    void FreeParts();
};

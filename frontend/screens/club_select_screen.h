// The club screen: each human player ticks the clubs of his golfer's bag, at most
// fourteen, the putter always in. The club clicked last is shown with its pictures,
// distance and description, and its movie, loaded by club_movie_loader, plays in place
// of the still once loaded. Only the shown club's movie is ever drawn. The bag is edited
// in the roster directly.
#pragma once

#include "frontend/shell/front_end_screen.h"

#include <cstdint>

struct CheckBox;
struct MoviePlayer;
struct Spinner;
struct SpriteSet;
struct TextButton;
struct TextPanel;

inline constexpr int CLUB_COUNT = 19;
inline constexpr int CLUB_MOVIE_X = 153;
inline constexpr int CLUB_MOVIE_Y = 289;
inline constexpr uint32_t CLUB_MOVIE_DELAY_MS = 1500;

// The movie file of each club id.
extern const char* const CLUB_MOVIE_FILES[CLUB_COUNT];
// Typical distance of each club id, yards.
extern const int16_t CLUB_DISTANCES[CLUB_COUNT];

// Rebuilds the bag from the ticks: 14 empty slots, then the ticked club ids in ascending
// order from the first slot (at most 14). Returns the number placed.
int FillBagFromTicks(uint8_t* bag, const bool* ticked);

class ClubSelectScreen : public FrontEndScreen {
public:
    explicit ClubSelectScreen(const ScreenDescriptor& descriptor);
    ~ClubSelectScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // The roster index of the edited golfer; -1 when the chosen slot holds no created
    // golfer (then nothing is edited).
    int ChosenGolfer() const;
    void ShowBagTicks();
    void ResetBagToDefault();
    void StartClubMovie();

    SpriteSet* digitSprites = nullptr;   // "playrnum"
    SpriteSet* panelSprites = nullptr;   // "namesel"
    SpriteSet* tickSprites = nullptr;    // "multisel"
    SpriteSet* clubSprites = nullptr;    // "clubstil"
    uint16_t clubCount = CLUB_COUNT;
    int16_t clubDistance[CLUB_COUNT] = {};
    CheckBox* clubBoxes[CLUB_COUNT] = {};
    Spinner* playerSpinner = nullptr;
    TextButton* nameButton = nullptr;
    TextPanel* resetPanel = nullptr;
    int16_t shownClub = -1;
    int16_t movieClub = -1;             // the club of the movie asked for last, or present
    uint8_t bagCount = 0;
    MoviePlayer* movie = nullptr;       // adopted from the loader; movieClub's
    int32_t moviePresent = 0;
    uint32_t movieShowTime = 0;         // game ms

private:
    void FreeParts();
    void CloseShownMovie();
    void ShowChosenName();
    void SetControlsActive(bool active);
};

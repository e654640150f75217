// The records screen: the ranking as a numbered list of names and handicaps and, for the
// golfer chosen in it, his statistics and money. It reads the roster only; entering it
// ranks the golfers again.
#pragma once

#include "frontend/shell/front_end_screen.h"

#include <cstddef>
#include <cstdint>

struct FramedBox;
struct GolferProfile;
struct ListBox;
struct SpriteSet;
struct TextButton;

inline constexpr int RECORD_VALUE_LINES = 12;
inline constexpr int RECORD_SCORE_COLUMNS = 6;
inline constexpr size_t RECORD_VALUE_SIZE = 16;

// The list row of a golfer: the name fitted to 100 pixels of FONT9, then the column mark
// and the handicap ("-7", or "0" for none).
void FormatRankRow(const GolferProfile& golfer, char* out, size_t outSize);
// The twelve value lines of the golfer, top to bottom. Scoring average and best round
// are signed, money unsigned.
void FormatRecordValues(const GolferProfile& golfer, char values[RECORD_VALUE_LINES][RECORD_VALUE_SIZE]);

class RecordsScreen : public FrontEndScreen {
public:
    explicit RecordsScreen(const ScreenDescriptor& descriptor);
    ~RecordsScreen() override;
    void Enter() override;
    void Draw() override;
    void Update(char* hint, int hintLength) override;
    void Leave() override;

    // The roster index of the chosen row's golfer; -1 when the ranking has none there.
    int ChosenGolfer() const;

    SpriteSet* statsSprites = nullptr;  // "stats"
    ListBox* rankList = nullptr;
    TextButton* nameButton = nullptr;
    FramedBox* statsBox = nullptr;
    FramedBox* scoreGrid = nullptr;
    int chosenRow = 0;

private:
    void FreeParts();
    void ShowChosenName();
};

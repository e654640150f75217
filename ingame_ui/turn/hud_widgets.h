// The heads-up display's widgets: each formats one game value of the current player and
// hole into its text (hole, par, length, strokes, lie, club, distances, match status,
// money), or shows a picture button. Refresh reads the game's globals; the club text
// and the mode picture refresh on every Tick. Values that come from saved games,
// golfer files or peers are checked before they index a text.
#pragma once

#include "ingame_ui/kit/widgets.h"

// A text widget whose Refresh formats its text.
class HudTextWidget : public TextWidget {
protected:
    // printf into at most WIDGET_TEXT_MAX characters, then TextWidgetSetText.
    void SetFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same with a format that comes from the language file (already checked).
    void SetFromLanguageFormat(const char* format, int value);
};

class HoleSummaryWidget : public HudTextWidget {
public:
    void Refresh() override;
    // Hover and click like a button; a left press opens the hole information.
    int HandleInput(const InputState* input) override;
};
class MatchStatusWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class HoleNumberWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class CaptionWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class ParWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class HoleLengthWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class ClubWidget : public HudTextWidget {
public:
    void Tick() override { Refresh(); }
    void Refresh() override;
    // Off the green a press opens the club selection; on it the press is only taken.
    int HandleInput(const InputState* input) override;
};
class LieWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class DistanceToPinWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class TargetZoneWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class MulligansWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class LandingLieWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class LastShotWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class StrokeWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class MoneyWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class ResultCaptionWidget : public HudTextWidget {
public:
    void Refresh() override;
};
class HeightToPinWidget : public HudTextWidget {
public:
    void Refresh() override;
};
// Only the number, no box: drawn over the badge picture.
class HoleBadgeWidget : public HudTextWidget {
public:
    void Refresh() override;
};

// The picture of the current panel's mode (by the spin in aim mode). A press clears
// the spin in aim mode, else goes back to aiming (watching in a remote turn).
class ModeButton : public PictureWidget {
public:
    void Tick() override { Refresh(); }
    void Refresh() override;
    int HandleInput(const InputState* input) override;
};
// A press switches to the view of the last trajectory point and back.
class CameraButton : public PictureWidget {
public:
    void Refresh() override;
    int HandleInput(const InputState* input) override;
};
// The background of the hole badge.
class HudPicture : public PictureWidget {
public:
    void Refresh() override;
};

// In-game sprites of the HUD.
enum HudFrame : int {
    FRAME_HUD_BADGE = 82,
    FRAME_MODE_CAMERA = 84,
    FRAME_MODE_PRACTICE = 85,
    FRAME_MODE_TAKE_SHOT = 86,
    FRAME_MODE_AIM_SPIN_2 = 87,
    FRAME_MODE_AIM = 88,
    FRAME_MODE_AIM_SPIN_1 = 89,
    FRAME_MODE_MENU = 90,
    FRAME_MODE_WATCH = 91,
    FRAME_CAMERA_BUTTON = 93,
    FRAME_HUD_BADGE_OVERLAY = 105,
};

// The frame the mode button shows for a panel mode and spin state.
int ModeButtonFrame(int panelMode, int spinState);

// A target-challenge course is being played (its statistics are kept).
bool OnTargetCourse();

// The match status text of the current player, into at most size - 1 characters.
void FormatMatchStatus(char* buffer, unsigned size);

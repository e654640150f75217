// The program's static panels by PanelId. Until its own class is built, each slot holds
// a stand-in: a centred framed box with the panel's name and a Normal button.
#include "ingame_ui/kit/panel.h"

#include "ingame_ui/boards/boards.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/camera_panels.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/wind_edit_panel.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/flow/save_panel.h"
#include "ingame_ui/turn/hole_info_panel.h"
#include "ingame_ui/turn/swing_panels.h"
#include "platform/fonts.h"

namespace {

class StandInPanel : public Panel {
public:
    explicit StandInPanel(int id) : id(id) {}

    // Standing in until the panel's own class is built: its name and a Normal button.
    void Open() override
    {
        PanelInit(this);
        SelectGameFont(-1, 0, 0);
        const int titleWidth = GetTextWidth(InGameText(34, id));
        SelectGameFont(-7, 0, 0);
        const int buttonWidth = GetTextWidth(InGameText(34, 0)) + (2 * UiLayout[WidgetMargin]);
        const int buttonHeight = GetLineHeight();
        w = (titleWidth > buttonWidth ? titleWidth : buttonWidth) + (2 * UiLayout[TextMarginX]);
        h = UiLayout[LineTwoOffset] + buttonHeight;
        PanelFitToScreen(this);
        PanelAddNormalButton(this);
    }

    void Draw() override
    {
        DrawFramedBox(x, y, w, h, static_cast<uint8_t>(flags & PANEL_STYLE_MASK));
        SelectGameFont(-1, 0, 0);
        SetTextAlignment(1);
        PrintStringAt(InGameText(34, id), x + (w / 2), y + UiLayout[TitleOffset]);
        PanelDrawWidgets(this);
    }

    const int id;
};

StandInPanel Chat(24);
CameraPositionPanel CameraPosition;
FlightCameraPanel FlightCamera;
ReplayCameraPanel ReplayCamera;
ClubSelectPanel ClubSelect;
GameOptionsPanel GameOptions;
GraphicsOptionsPanel GraphicsOptions;
SavePanel Save;
CardPanel Card;
HoleInfoPanel HoleInfo;
WindEditPanel WindEdit;
OptimisePromptPanel OptimisePrompt;
LeaderboardPanel Leaderboard;
MatchBoardPanel MatchBoard;
ScoreCardPanel ScoreCard;
QuitMenuPanel QuitMenu;
AimPanel Aim;
ArcMovePanel ArcMove;
CameraMovePanel CameraMove;
WatchPanel Watch;
TakeShotPanel TakeShot;
SwingShotPanel SwingShot;
PracticePanel Practice;
SwingPracticePanel SwingPractice;

}  // namespace

Panel* const PanelTable[PANEL_COUNT] = {
    &Aim,        &CameraPosition, &FlightCamera, &ClubSelect,   &GameOptions, &GraphicsOptions, &Save,
    &Card,       &HoleInfo,       &Leaderboard,  &MatchBoard,   &ArcMove,     &CameraMove,      &Watch,
    &ReplayCamera, &TakeShot,     &SwingShot,    &Practice,     &SwingPractice, &QuitMenu,      &WindEdit,
    &OptimisePrompt, &ScoreCard,  nullptr,       &Chat,         nullptr,
};

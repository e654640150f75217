// The program's static panels by PanelId.
#include "ingame_ui/kit/panel.h"

#include "ingame_ui/boards/boards.h"
#include "ingame_ui/boards/card_panel.h"
#include "ingame_ui/turn/aim_panels.h"
#include "ingame_ui/turn/camera_panels.h"
#include "ingame_ui/turn/club_select_panel.h"
#include "ingame_ui/turn/optimise_prompts.h"
#include "ingame_ui/turn/option_panels.h"
#include "ingame_ui/turn/wind_edit_panel.h"
#include "network/chat_panel.h"
#include "ingame_ui/kit/framed_box.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "ingame_ui/kit/ingame_texts.h"
#include "ingame_ui/flow/quit_menu.h"
#include "ingame_ui/flow/save_panel.h"
#include "ingame_ui/turn/hole_info_panel.h"
#include "ingame_ui/turn/swing_panels.h"
#include "platform/display/fonts.h"

namespace {

// These objects have static storage, so pointers to them stay valid for the whole run and must
// never be deleted. What a panel keeps in its fields lasts from one opening to the next. Their
// order here does not matter; the table below sets the ids.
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
// RunUiFrame builds a QuitMenuPanel of its own for Alt+F4, so state kept in this one is not shared
// with that menu.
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

// Position is the id: Aim is 0, QuitMenu falls on 19 as PANEL_QUIT_MENU demands, and inserting an
// entry shifts all those after it. The null slots must be tested before use.
Panel* const PanelTable[PANEL_COUNT] = {
    &Aim,        &CameraPosition, &FlightCamera, &ClubSelect,   &GameOptions, &GraphicsOptions, &Save,
    &Card,       &HoleInfo,       &Leaderboard,  &MatchBoard,   &ArcMove,     &CameraMove,      &Watch,
    &ReplayCamera, &TakeShot,     &SwingShot,    &Practice,     &SwingPractice, &QuitMenu,      &WindEdit,
    &OptimisePrompt, &ScoreCard,  nullptr,       &TheChatPanel,         nullptr,
};

#include "ingame_ui/turn/hud_builders.h"

#include "ingame_ui/turn/hud_widgets.h"
#include "ingame_ui/kit/ingame_resources.h"
#include "platform/display/display.h"
#include "session/competition/competition_state.h"
#include "session/game_setup.h"
#include "session/players.h"
#include "simulation/course/course_list.h"
#include "simulation/shot/shot_player.h"
#include "simulation/physics/shot_records.h"
#include "simulation/swing/swing_meter.h"

int32_t ModeButtonLeft;

namespace {

// The widgets of a HUD in list order, placed as they are made.
struct HudList {
    Widget* widgets[HUD_MAX_WIDGETS + 1] = {};
    int count = 0;

    // Made, refreshed (so that it has its size), then placed.
    template <typename W>
    W* Add(int x, int y)
    {
        W* widget = new W;
        widget->Refresh();
        WidgetSetPos(widget, x, y);
        if (count < HUD_MAX_WIDGETS)
            widgets[count++] = widget;
        else
            delete widget;
        return widget;
    }

    WidgetGroup* Make()
    {
        widgets[count] = nullptr;
        return WidgetGroupCreate(new WidgetGroup, widgets);
    }
};

int ScreenWidth()
{
    return TheDisplay ? TheDisplay->width : 0;
}

int ScreenHeight()
{
    return TheDisplay ? TheDisplay->height : 0;
}

// Top left: the hole summary, and the badge's number centred on its picture.
void AddHoleBadge(HudList& hud)
{
    if (OnTargetCourse())
        return;
    const int m = UiLayout[WidgetMargin];
    const int s = UiLayout[HudSpacing];
    const Widget* summary = hud.Add<HoleSummaryWidget>(m, s);
    const int h1 = summary->h;
    const Widget* picture = hud.Add<HudPicture>(m, h1);
    Widget* badge = hud.Add<HoleBadgeWidget>(m, 0);
    // An arithmetic shift: a badge taller than its picture rounds toward minus infinity.
    WidgetSetPos(badge, m, h1 + ((picture->h - badge->h) >> 1));
}

// Top centre: the stroke, and the money under it in skins games.
void AddStrokeLine(HudList& hud)
{
    const int s = UiLayout[HudSpacing];
    const int centre = ScreenWidth() / 2;
    Widget* stroke = hud.Add<StrokeWidget>(0, s);
    WidgetSetPos(stroke, centre - (stroke->w / 2), s);
    if (GameType == GameTypeSkins) {
        Widget* money = hud.Add<MoneyWidget>(0, 0);
        WidgetSetPos(money, centre - (money->w / 2), s + stroke->h + s);
    }
}

// Top right: the distance to the pin, and the height to it when putting.
void AddDistance(HudList& hud)
{
    if (OnTargetCourse())
        return;
    const int s = UiLayout[HudSpacing];
    const int x = (3 * ScreenWidth()) / 4;
    const Widget* distance = hud.Add<DistanceToPinWidget>(x, s);
    if (TheShotSettings.putting)
        hud.Add<HeightToPinWidget>(x, s + distance->h + s);
}

// Bottom left: lie and club on one line, the match status under them.
void AddPlayerLines(HudList& hud)
{
    const int m = UiLayout[WidgetMargin];
    const int s = UiLayout[HudSpacing];
    Widget* lie = hud.Add<LieWidget>(m, 0);
    Widget* club = hud.Add<ClubWidget>(0, 0);
    Widget* status = hud.Add<MatchStatusWidget>(m, 0);
    const int statusY = ScreenHeight() - s - status->h;
    WidgetSetPos(status, m, statusY);
    const int lieY = statusY - s - lie->h;
    WidgetSetPos(lie, m, lieY);
    WidgetSetPos(club, m + m + lie->w, lieY);
}

// Bottom right, above the swing meter: the camera button over the mode button.
void AddButtons(HudList& hud)
{
    const int m = UiLayout[WidgetMargin];
    const int s = UiLayout[HudSpacing];
    const int right = ScreenWidth() - m;
    const int top = MeterLayout.cy - MeterLayout.r - s;
    Widget* camera = hud.Add<CameraButton>(0, 0);
    Widget* mode = hud.Add<ModeButton>(0, 0);
    WidgetSetPos(mode, right - mode->w, top - mode->h);
    ModeButtonLeft = right - mode->w - UiLayout[TextMarginX];
    WidgetSetPos(camera, right - camera->w, mode->y - s - camera->h);
}

// A column from (m, s) down, s between widgets.
struct Column {
    HudList& hud;
    int y = UiLayout[HudSpacing];

    template <typename W>
    void Add()
    {
        const Widget* widget = hud.Add<W>(UiLayout[WidgetMargin], y);
        y += widget->h + UiLayout[HudSpacing];
    }
};

}  // namespace

WidgetGroup* BuildTurnHud()
{
    HudList hud;
    AddHoleBadge(hud);
    AddStrokeLine(hud);
    AddDistance(hud);
    AddPlayerLines(hud);
    AddButtons(hud);
    return hud.Make();
}

WidgetGroup* BuildPlayHud()
{
    HudList hud;
    AddHoleBadge(hud);
    AddPlayerLines(hud);
    AddStrokeLine(hud);
    AddDistance(hud);
    return hud.Make();
}

WidgetGroup* BuildPostShotHud()
{
    HudList hud;
    Column column{hud};
    column.Add<LastShotWidget>();
    const PlayerRecord* player = ShotPlayer();
    if (OnTargetCourse()) {
        column.Add<TargetZoneWidget>();
    } else if (player && (player->flags & PLAYER_HOLE_STATE_MASK) == PLAYER_FINISHED) {
        column.Add<ResultCaptionWidget>();
    } else {
        column.Add<LandingLieWidget>();
        column.Add<DistanceToPinWidget>();
    }
    if (MulligansOn && player && player->mulliganRule == 2)
        column.Add<MulligansWidget>();
    return hud.Make();
}

WidgetGroup* BuildHoleIntroHud()
{
    HudList hud;
    Column column{hud};
    const int kind = CurrentCourse ? static_cast<int>(CurrentCourse->kind) : static_cast<int>(COURSE_KIND_NORMAL);
    if (CompetitionState.PlayoffHoles > 0)
        column.Add<CaptionWidget>();
    if (kind != COURSE_KIND_TARGET) {
        column.Add<HoleNumberWidget>();
        column.Add<ParWidget>();
    }
    if (kind == COURSE_KIND_NORMAL)
        column.Add<HoleLengthWidget>();
    if (GameType == GameTypeSkins)
        column.Add<MoneyWidget>();
    return hud.Make();
}

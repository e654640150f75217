// The four heads-up displays: of a turn, of a shot being played, of the after-shot menu
// and of the hole introduction. The caller owns the group it gets and destroys it with
// WidgetGroupDestroyAll and delete.
#pragma once

#include <cstdint>

struct WidgetGroup;

// At most this many widgets in a HUD.
inline constexpr int HUD_MAX_WIDGETS = 32;

// The left edge of the turn HUD's mode button less TextMarginX, as the last
// BuildTurnHud left it: the swing practice panel keeps clear of it.
extern int32_t ModeButtonLeft;

WidgetGroup* BuildTurnHud();
WidgetGroup* BuildPlayHud();
WidgetGroup* BuildPostShotHud();
WidgetGroup* BuildHoleIntroHud();

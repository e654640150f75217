/*
 * Shows four option values in selectors and copies them back each frame. Enter builds the
 * selectors and sets them from GameOptions, Update lets them react and stores their values, and
 * Leave only releases them, because the options are already current. The selectors do not depend
 * on each other.
 */
#include "frontend/screens/weather_screen.h"

#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/shell/screen_parts.h"
#include "session/game_options.h"

namespace {

// Each row holds text section, text entry and stored value. The value need not equal the entry: in
// the next list text 4.5 stands for weather 2.
constexpr SettingsOption WIND_OPTIONS[] = {{4, 0, 0}, {4, 1, 1}, {4, 2, 2}};
constexpr SettingsOption WEATHER_OPTIONS[] = {{4, 3, 0}, {4, 4, 1}, {4, 5, 2}};
constexpr SettingsOption ON_OFF_OPTIONS[] = {{5, 0, 0}, {5, 1, 1}};

}  // namespace

WeatherScreen::~WeatherScreen()
{
    Leave();
}

void WeatherScreen::Enter()
{
    LoadScreenBackdrop(this);
    selectorSprites = LoadScreenSprites("multisel");
    // The last argument must match the length of the option list, as the maker reads that many
    // rows.
    windSelector = MakeSettingsSelector(141, 156, 150, 4, 6, 4, 7, WIND_OPTIONS, 3);
    weatherSelector = MakeSettingsSelector(323, 156, 150, 4, 8, 4, 9, WEATHER_OPTIONS, 3);
    windArcSelector = MakeSettingsSelector(141, 233, 150, 4, 10, 4, 11, ON_OFF_OPTIONS, 2);
    windometerSelector = MakeSettingsSelector(323, 233, 150, 4, 12, 4, 13, ON_OFF_OPTIONS, 2);
    // These selections must come before the first Update, which would otherwise overwrite the
    // options with whatever the new selectors start on.
    OptionSelectorSelectValue(windSelector, GameOptions.windOption);
    OptionSelectorSelectValue(weatherSelector, GameOptions.weatherKind);
    OptionSelectorSelectValue(windArcSelector, GameOptions.ballTrailOn);
    OptionSelectorSelectValue(windometerSelector, GameOptions.windometerOption);
}

void WeatherScreen::Draw()
{
    OptionSelectorDraw(windSelector, selectorSprites);
    OptionSelectorDraw(weatherSelector, selectorSprites);
    OptionSelectorDraw(windArcSelector, selectorSprites);
    OptionSelectorDraw(windometerSelector, selectorSprites);
}

void WeatherScreen::Update(char* hint, int hintLength)
{
    OptionSelector* const order[] = {windSelector, weatherSelector, windArcSelector, windometerSelector};
    for (OptionSelector* s : order)
        OptionSelectorUpdate(s);
    // Written every frame: leaving by the icon bar needs no step of its own.
    if (windSelector)
        GameOptions.windOption = static_cast<int16_t>(OptionSelectorGetValue(windSelector));
    // A selector that could not be made leaves its option as it was.
    if (weatherSelector)
        GameOptions.weatherKind = static_cast<int16_t>(OptionSelectorGetValue(weatherSelector));
    if (windArcSelector)
        GameOptions.ballTrailOn = static_cast<int16_t>(OptionSelectorGetValue(windArcSelector));
    if (windometerSelector)
        GameOptions.windometerOption = static_cast<int16_t>(OptionSelectorGetValue(windometerSelector));
    // The search ends at the first selector that passes a hint, so a later one cannot replace it.
    for (OptionSelector* s : order)
        if (PassSelectorHint(s, hint, hintLength))
            break;
}

void WeatherScreen::Leave()
{
    FreeScreenSprites(selectorSprites);
    DestroyScreenControl(windSelector, OptionSelectorDestroy);
    DestroyScreenControl(weatherSelector, OptionSelectorDestroy);
    DestroyScreenControl(windArcSelector, OptionSelectorDestroy);
    DestroyScreenControl(windometerSelector, OptionSelectorDestroy);
}

/*
 * Builds the controls of the settings screens and switches them between active and inactive. Each
 * maker fills a record with position, size, texts and frame numbers and hands it to the shared
 * control factory together with the matching create function, so a caller passes only what differs
 * between screens. The swing and weather screens keep the returned pointers and destroy them in
 * their Leave methods. The two switches at the end accept null, so a maker's result can be passed
 * to them unchecked.
 */
#include "frontend/screens/settings_controls.h"

#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/screen_parts.h"
#include "platform/display/fonts.h"

#include <vector>

namespace {

constexpr uint16_t SLIDER_BACKGROUND_FRAME = 21;
constexpr uint16_t SLIDER_KNOB_FRAME = 22;
constexpr uint16_t SLIDER_FILL_FRAME = 23;
// Keep the track within the 160 by 45 size that MakeSettingsSlider sets: 31 + 111 = 142 stays
// inside the width and 26 inside the height.
constexpr uint16_t SLIDER_TRACK_LENGTH = 111;
constexpr uint16_t SLIDER_TRACK_X = 31;
constexpr uint16_t SLIDER_TRACK_Y = 26;

}  // namespace

OptionSelector* MakeSettingsSelector(int x, int y, int width, int labelSection, int labelEntry, int hintSection,
                                     int hintEntry, const SettingsOption* options, int count)
{
    // The two arrays run in parallel, text i standing for value i, and last only until this
    // function returns.
    std::vector<const char*> texts;
    std::vector<int32_t> values;
    for (int i = 0; i < count; i++) {
        texts.push_back(FrontEndText(options[i].section, options[i].entry));
        values.push_back(options[i].value);
    }
    return MakeCourseScreenSelector(x, y, width, FrontEndText(labelSection, labelEntry),
                                    FrontEndText(hintSection, hintEntry), texts.data(), values.data(), count);
}

CheckBox* MakeSettingsCheckBox(int x, int y, int captionSection, int captionEntry, int hintSection, int hintEntry)
{
    CheckBoxRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = 185;
    r.height = 21;
    CopyControlText(r.hint, sizeof r.hint, FrontEndText(hintSection, hintEntry));
    CopyControlText(r.caption, sizeof r.caption, FrontEndText(captionSection, captionEntry));
    r.tickHoverFrame = 14;
    r.tickedFrame = 15;
    r.tickedHoverFrame = 10;
    return MakeScreenControl<CheckBox>(r, CheckBoxCreate);
}

Slider* MakeSettingsSlider(int x, int y, int captionSection, int captionEntry, int hintSection, int hintEntry,
                           int minimum, int maximum)
{
    SliderRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = 160;
    r.height = 45;
    CopyControlText(r.hint, sizeof r.hint, FrontEndText(hintSection, hintEntry));
    CopyControlText(r.text, sizeof r.text, FrontEndText(captionSection, captionEntry));
    SetControlFonts(r, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    r.backgroundFrame = SLIDER_BACKGROUND_FRAME;
    r.knobFrame = SLIDER_KNOB_FRAME;
    r.fillFrame = SLIDER_FILL_FRAME;
    // The limits are cast to unsigned 16 bits, so both must lie in 0 to 65535; a minimum of -1
    // would turn into 65535.
    r.minimum = static_cast<uint16_t>(minimum);
    r.maximum = static_cast<uint16_t>(maximum);
    r.trackLength = SLIDER_TRACK_LENGTH;
    r.trackX = SLIDER_TRACK_X;
    r.trackY = SLIDER_TRACK_Y;
    return MakeScreenControl<Slider>(r, SliderCreate);
}

Spinner* MakePlayerSpinner(int x, int y, const char* hint, int maximum)
{
    SpinnerRecord s{};
    s.x = static_cast<int16_t>(x);
    s.y = static_cast<int16_t>(y);
    s.width = 72;
    s.height = 50;
    CopyControlText(s.hint, sizeof s.hint, hint);
    // Arrow frames come in down and up pairs: 1 and 2 normal, 3 and 4 pressed, 5 and 6 hover, 11
    // and 12 focused.
    s.downHoverFrame = 5;
    s.downPressedFrame = 3;
    s.downNormalFrame = 1;
    s.downFocusedFrame = 11;
    s.upHoverFrame = 6;
    s.upPressedFrame = 4;
    s.upNormalFrame = 2;
    s.upFocusedFrame = 12;
    s.backgroundFrame = 0;
    s.firstDigitFrame = 7;
    Spinner* spinner = MakeScreenControl<Spinner>(s, SpinnerCreate);
    // The range is set before the value. It is fixed here, so a maximum taken from a player count
    // does not follow later changes of that count.
    SpinnerSetMinimum(spinner, 1);
    SpinnerSetMaximum(spinner, maximum);
    SpinnerSetValue(spinner, 1);
    return spinner;
}

void SetCheckBoxActive(CheckBox* box, bool active)
{
    if (!box)
        return;
    if (active) {
        // A screen may call this every frame, so a box already in the normal family keeps the
        // exact state its own update gave it.
        if (!InNormalFamily(box->state))
            ControlSetNormal(box);
    } else {
        ControlSetFocused(box);
    }
}

void SetSelectorActive(OptionSelector* selector, bool active)
{
    if (!selector)
        return;
    if (active) {
        if (!InNormalFamily(selector->state))
            ControlSetNormal(selector);
    } else {
        ControlSetFocused(selector);
    }
}

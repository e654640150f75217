/*
 * Lets the player set volumes and sound choices, with GameOptions as the shared store. Enter
 * builds the controls and sets them from the options. Each Update runs the controls, writes their
 * values back and then may start a preview sample. Leave frees the controls and calls
 * SaveGameDisplay. Enter also notes the knob positions, after the sliders are set, so that Update
 * can tell a moved knob from an untouched one.
 */
#include "frontend/screens/audio_screen.h"

#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/shell/screen_parts.h"
#include "host/sound/sound.h"
#include "media/sound/sample_library.h"
#include "media/sound/sound.h"
#include "media/sound/sound_manager.h"
#include "platform/display/display_modes.h"
#include "session/game_options.h"

namespace {

constexpr int PREVIEW_EFFECT = 101;
constexpr SettingsOption COMMENTATOR_OPTIONS[] = {{7, 8, 0}, {7, 9, 1}, {7, 10, 2}, {9, 7, 3}};
// The values are the DirectSound speaker constants themselves, because Update hands the stored
// choice to HostSetSpeakerConfig without mapping it.
constexpr SettingsOption SPEAKER_OPTIONS[] = {{7, 13, DSSPEAKER_HEADPHONE}, {7, 14, DSSPEAKER_MONO},
                                              {7, 15, DSSPEAKER_STEREO},    {7, 16, DSSPEAKER_SURROUND},
                                              {7, 17, DSSPEAKER_QUAD}};
constexpr SettingsOption ON_OFF_OPTIONS[] = {{5, 0, 0}, {5, 1, 1}};

// A missing record, a missing buffer or a failed status call all count as silent, so the caller
// goes on to start the sample.
bool Sounding(const SampleRecord* record)
{
    uint32_t status = 0;
    return record && record->buffer && HostGetSoundStatus(record->buffer, &status) == DS_OK &&
           (status & DSBSTATUS_PLAYING);
}

// The preview repeats as it ends: a sample still sounding is left alone.
void PreviewEffect()
{
    if (!Sounding(EffectSample(PREVIEW_EFFECT)))
        PlayEffect(PREVIEW_EFFECT, 255, 0);
}

// Update stores speechVolume before it calls this, so the sample starts at the level the knob has
// just reached. Without a sound manager there is no record and nothing plays.
void PreviewCommentary()
{
    SampleRecord* record = TheSoundManager ? LibrarySample(TheSoundManager->localLibrary, 0) : nullptr;
    if (record && !Sounding(record))
        (void)PlaySample(record, 0, 0, GameOptions.speechVolume, 0);
}

}  // namespace

AudioOptionsScreen::~AudioOptionsScreen()
{
    Leave();
}

void AudioOptionsScreen::Enter()
{
    LoadScreenBackdrop(this);
    ControlInput.repeatInterval = 0;
    selectorSprites = LoadScreenSprites("multisel");
    effectsSlider = MakeSettingsSlider(131, 115, 7, 0, 7, 1, 0, 255);
    commentarySlider = MakeSettingsSlider(131, 189, 7, 2, 7, 3, 0, 255);
    musicSlider = MakeSettingsSlider(131, 261, 7, 4, 7, 5, 0, 2500);
    // The last argument is the length of the option table and must change with it.
    commentatorSelector = MakeSettingsSelector(342, 141, 150, 7, 6, 7, 7, COMMENTATOR_OPTIONS, 4);
    speakerSelector = MakeSettingsSelector(342, 197, 150, 7, 11, 7, 12, SPEAKER_OPTIONS, 5);
    soundOptionSelector = MakeSettingsSelector(342, 259, 150, 7, 55, 7, 56, ON_OFF_OPTIONS, 2);
    SliderSetValue(effectsSlider, GameOptions.effectsVolume);
    SliderSetValue(commentarySlider, GameOptions.speechVolume);
    SliderSetValue(musicSlider, GameOptions.movieVolume);
    // Positions are read from the knobs only after SliderSetValue has placed them. The array order
    // (effects, commentary, music) is the index that Update passes to SliderVolume.
    const Slider* sliders[3] = {effectsSlider, commentarySlider, musicSlider};
    const int16_t volumes[3] = {GameOptions.effectsVolume, GameOptions.speechVolume, GameOptions.movieVolume};
    for (int i = 0; i < 3; i++) {
        enteredPositions[i] = sliders[i] ? sliders[i]->position : 0;
        enteredVolumes[i] = volumes[i];
    }
    OptionSelectorSelectValue(commentatorSelector, GameOptions.commentator);
    OptionSelectorSelectValue(speakerSelector, GameOptions.soundSelectorA);
    OptionSelectorSelectValue(soundOptionSelector, GameOptions.soundSelectorB);
}

// On a track of 100 steps, for example, position 50 reads back as 255 x 50 / 100 = 127, whatever
// nearby volume put the knob there. A knob moved away and then returned to its entry position also
// gives the entered volume again.
int16_t AudioOptionsScreen::SliderVolume(int slider, const Slider* control) const
{
    // Read back from the knob, a stored volume would lose a step at every visit.
    if (control->position == enteredPositions[slider])
        return enteredVolumes[slider];
    return static_cast<int16_t>(SliderGetValue(control));
}

void AudioOptionsScreen::Draw()
{
    SliderDraw(effectsSlider, selectorSprites);
    SliderDraw(commentarySlider, selectorSprites);
    SliderDraw(musicSlider, selectorSprites);
    OptionSelectorDraw(commentatorSelector, selectorSprites);
    OptionSelectorDraw(speakerSelector, selectorSprites);
    OptionSelectorDraw(soundOptionSelector, selectorSprites);
}

void AudioOptionsScreen::Update(char* hint, int hintLength)
{
    // The controls run before their values are read, so the options take this frame's input. A
    // control that could not be made leaves its option as it was.
    SliderUpdate(effectsSlider);
    SliderUpdate(commentarySlider);
    SliderUpdate(musicSlider);
    OptionSelectorUpdate(commentatorSelector);
    OptionSelectorUpdate(speakerSelector);
    OptionSelectorUpdate(soundOptionSelector);

    if (commentarySlider)
        GameOptions.speechVolume = SliderVolume(1, commentarySlider);
    if (effectsSlider) {
        GameOptions.effectsVolume = SliderVolume(0, effectsSlider);
        // The crowd has no slider of its own and follows the effects volume.
        GameOptions.crowdVolume = GameOptions.effectsVolume;
    }
    if (musicSlider)
        GameOptions.movieVolume = SliderVolume(2, musicSlider);
    if (speakerSelector)
        GameOptions.soundSelectorA = static_cast<int16_t>(OptionSelectorGetValue(speakerSelector));
    if (soundOptionSelector)
        GameOptions.soundSelectorB = static_cast<int16_t>(OptionSelectorGetValue(soundOptionSelector));
    if (commentatorSelector)
        GameOptions.commentator = static_cast<int16_t>(OptionSelectorGetValue(commentatorSelector));

    // Runs after soundSelectorA is stored, so the device gets the new choice.
    if (speakerSelector && speakerSelector->state == CONTROL_PRESSED && HasSoundSystem())
        (void)HostSetSpeakerConfig(static_cast<uint32_t>(GameOptions.soundSelectorA));

    ControlInput.repeatInterval = 0;
    // The first control to pass its hint ends the chain, so at most one preview is tried in a
    // frame. Music has no preview, but its empty branch still keeps the selectors from being
    // asked. The repeat interval stays 0 unless a selector passes its hint.
    if (PassControlHint(effectsSlider, hint, hintLength)) {
        PreviewEffect();
    } else if (PassControlHint(commentarySlider, hint, hintLength)) {
        PreviewCommentary();
    } else if (PassControlHint(musicSlider, hint, hintLength)) {
    } else if (PassSelectorHint(commentatorSelector, hint, hintLength) ||
               PassSelectorHint(speakerSelector, hint, hintLength) ||
               PassSelectorHint(soundOptionSelector, hint, hintLength)) {
        ControlInput.repeatInterval = SELECTOR_REPEAT_MS;
    }
}

void AudioOptionsScreen::Leave()
{
    // Read before the sliders are destroyed. A screen that was never entered has no slider, so the
    // destructor's call to Leave saves nothing.
    const bool entered = effectsSlider != nullptr;
    FreeScreenSprites(selectorSprites);
    DestroyScreenControl(effectsSlider, SliderDestroy);
    DestroyScreenControl(commentarySlider, SliderDestroy);
    DestroyScreenControl(musicSlider, SliderDestroy);
    DestroyScreenControl(commentatorSelector, OptionSelectorDestroy);
    DestroyScreenControl(speakerSelector, OptionSelectorDestroy);
    DestroyScreenControl(soundOptionSelector, OptionSelectorDestroy);
    if (entered)
        SaveGameDisplay(GameOptions.gameDisplayDriver, GameOptions.gameDisplayMode);
}

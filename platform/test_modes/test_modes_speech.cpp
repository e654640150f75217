// The speech test mode: the speech queue as the streamer holds it, and any sample of the
// two commentators' libraries played by section and number.
#include "platform/test_modes/test_modes.h"

#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/test_modes/test_modes_local.h"

#include "host/system/clock.h"
#include "host/window/virtual_keys.h"
#include "media/commentary/commentary.h"
#include "media/commentary/speech_streamer.h"
#include "media/sound/sound.h"
#include "media/sound/sound_switches.h"

#include <cstdio>

namespace {

constexpr int LINE_X = 10;
constexpr int NUMBER_STEP_X = 50;
constexpr int IN_Y = 20, OUT_Y = 40, SIZE_Y = 60, QUEUED_Y = 80, STATUS_Y = 100, SECTION_Y = 120, SAMPLE_Y = 140;
constexpr int NOTICE_Y = 160;
constexpr uint32_t LIBRARY_WAIT_MS = 10000;
constexpr const char* LIBRARIES[2] = {"SFX\\COMM\\VOXONE", "SFX\\COMM\\VOXTWO"};

// Null without a sound system. It is asked for anew by each user, and the screen still runs
// without a streamer.
SpeechStreamer* Streamer()
{
    return TheSoundSystem ? TheSoundSystem->speech : nullptr;
}

// Opens the library and waits, a bounded time, for its loader.
void OpenAndWait(const char* name)
{
    SpeechStreamer* s = Streamer();
    if (!s)
        return;
    OpenSpeechLibrary(name);
    const uint32_t start = HostTickCount();
    // Sleeps a millisecond at a time so the loader can work. After ten seconds it returns even if
    // the loading flag is still set, and the caller carries on with whatever state the library is
    // in.
    while ((s->flags.load() & SPEECH_LOADING) && HostTickCount() - start < LIBRARY_WAIT_MS)
        HostSleep(1);
}

void Line(int y, const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    DrawTestLine(LINE_X, y, text);
}

void DrawQueue(const SpeechStreamer* s)
{
    // Both indices are read once, so the walk below has a fixed end even if the streamer moves
    // them meanwhile.
    const uint32_t in = s ? s->writeIndex.load() : 0;
    const uint32_t out = s ? s->readIndex.load() : 0;
    Line(IN_Y, "Buffer In: %d", static_cast<int>(in));
    Line(OUT_Y, "Buffer Out: %d", static_cast<int>(out));
    Line(SIZE_Y, "Buffer Size: %d", s ? static_cast<int>(s->queueSize) : 0);
    int x = LINE_X;
    // Walks the ring from the read index to the write index; equal indices mean an empty queue. If
    // the read index is the last slot and the write index is 1, the last slot and then slot 0 are
    // shown.
    for (uint32_t i = out; s && i != in; i = (i + 1) % SPEECH_QUEUE_SIZE) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(s->queue[i]));
        DrawTestLine(x, QUEUED_Y, text);
        x += NUMBER_STEP_X;
    }
}

}  // namespace

void RunSpeechTest()
{
    Font* font = LoadFont("GFX2\\InGame\\FontSW");
    if (!font)
        return;
    int library = 0;
    OpenAndWait(LIBRARIES[library]);
    EnableSound(1);
    EnableEffects(1);
    EnableSpeech(1);
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    int section = 0;
    int sample = 0;
    for (;;) {
        SpeechStreamer* s = Streamer();
        DrawQueue(s);
        DrawTestLine(LINE_X, STATUS_Y, GetSpeechState() == SPEECH_IDLE ? "Buffer Status: Idle" : "Buffer Status: Working");
        char text[64];
        std::snprintf(text, sizeof text, "Section: %s (%d)", PhraseCategoryTable[section].name, section);
        DrawTestLine(LINE_X, SECTION_Y, text);
        Line(SAMPLE_Y, "Sample: %d", sample);
        // While a library is still loading neither notice is drawn.
        if (!s)
            DrawTestLine(LINE_X, NOTICE_Y, "No sound device");
        else if (!s->library.load() && !(s->flags.load() & SPEECH_LOADING))
            DrawTestLine(LINE_X, NOTICE_Y, "Library not loaded");
        PresentAndClear();
        const InputState* input = ReadInputFor("the speech test");
        if (!input || KeyPressed(input, HOST_KEY_ESCAPE))
            break;
        // Only a fresh press goes further, so holding a key does not queue the sample again each
        // frame.
        if (!(input->summary & INPUT_KEY_PRESSED))
            continue;
        if (KeyPressed(input, HOST_KEY_RETURN)) {
            library = 1 - library;
            OpenAndWait(LIBRARIES[library]);
        }
        if (KeyPressed(input, HOST_KEY_LEFT) && sample > 0)
            --sample;
        // Has no limit of its own; the clamp below holds it to the section.
        if (KeyPressed(input, HOST_KEY_RIGHT))
            ++sample;
        if (KeyPressed(input, HOST_KEY_UP) && section > 0)
            --section;
        if (KeyPressed(input, HOST_KEY_DOWN) && section + 1 < PHRASE_CATEGORY_COUNT)
            ++section;
        // The sample stays within the section (a section without phrases keeps 0).
        const int count = PhraseCount(section);
        // Moving from sample 12 into a section of five phrases gives sample 4.
        if (sample >= count)
            sample = count > 0 ? count - 1 : 0;
        // A press of any key but Escape queues the chosen sample, even a key that changes nothing.
        // Holding Control lets the user move about in silence. The number is the section's first
        // plus the sample: a first of 200 and sample 3 give 203.
        if (!(input->keys[HOST_KEY_CONTROL].state & KEY_HELD))
            (void)QueueSpeech(static_cast<uint16_t>(PhraseCategoryTable[section].first + static_cast<uint32_t>(sample)));
    }
    FreeFont(font);
}

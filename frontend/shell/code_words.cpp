/*
 * Compares the end of the typed-key queue with a table of words and carries out the first match.
 * The effect sets a mode flag, changes roster categories or calls a library entry; the queue is
 * then emptied and the shell's notice timer started.
 */
#include "frontend/shell/code_words.h"

#include "frontend/shell/front_end_shell.h"
#include "frontend/controls/hot_spot.h"
#include "ingame_ui/turn/stroke_keys.h"
#include "platform/display/fonts.h"
#include "platform/core/game_clock.h"
#include "platform/display/library_entries.h"
#include "session/golfer_profile.h"
#include "session/golfer_roster.h"
#include "session/players.h"

#include <cstring>

namespace {

enum class Effect { LAYOUT, PROFESSIONALS, CHEAT, STROKE_KEYS };

struct CodeWord {
    const char* word;
    Effect effect;
    int cheat;
};

constexpr CodeWord CODE_WORDS[] = {
    {"PLOVERMINT", Effect::LAYOUT, 0},   {"QUILLBANTER", Effect::PROFESSIONALS, 0}, {"ZIPZOP", Effect::CHEAT, 1},
    {"MOLBEX", Effect::CHEAT, 2},        {"PRAWNLY", Effect::CHEAT, 4},              {"WOBBLE", Effect::CHEAT, 8},
    {"KAPOW", Effect::CHEAT, -1},        {"FLATCOLOR", Effect::CHEAT, 0x10},         {"HAILSTUB", Effect::CHEAT, 0x80},
    {"BRISKLOW", Effect::STROKE_KEYS, 0},
};

bool EndsTyped(const char* word)
{
    const int n = static_cast<int>(std::strlen(word));
    const int count = ByteQueueCount(&TypedKeys);
    // Checked first, so the peek never asks for more bytes than are queued. Only the tail counts,
    // in exact case: XZIPZOP matches ZIPZOP.
    if (count < n)
        return false;
    return std::memcmp(ByteQueuePeekBack(&TypedKeys, n), word, static_cast<size_t>(n)) == 0;
}

void Apply(const CodeWord& w)
{
    switch (w.effect) {
    case Effect::LAYOUT:
        LayoutDebugMode = 1;
        break;
    case Effect::PROFESSIONALS:
        for (int d = 0; d < HumanPlayerCount && d < MAX_PLAYERS; d++) {
            // The human players' golfers are taken to follow the built-in professionals and
            // amateurs in the roster.
            const int golfer = BuiltInProCount + BuiltInAmateurCount + d;
            if (golfer >= 0 && golfer < ROSTER_SIZE)
                GolferRoster[golfer].category = CATEGORY_PROFESSIONAL;
        }
        break;
    case Effect::CHEAT:
        // Without this library entry the word does nothing, but it is still used up and the notice
        // still starts.
        if (LibraryEntries.GolfActivateCheat_)
            LibraryEntries.GolfActivateCheat_(w.cheat);
        break;
    case Effect::STROKE_KEYS:
        StrokeKeysEnabled = 1;
        break;
    }
}

}  // namespace

void CodeWordCheck(FrontEndShell* shell)
{
    SetFont(FrontEndFonts[FONTSW]);
    for (const CodeWord& w : CODE_WORDS) {
        if (!EndsTyped(w.word))
            continue;
        Apply(w);
        // Otherwise the word would still end the queue on the next call and take effect again.
        ByteQueueClear(&TypedKeys);
        shell->noticeShown = 1;
        shell->noticeDeadline = GetGameTime() + CODE_WORD_NOTICE_MS;
        return;
    }
}

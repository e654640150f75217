// Spoken commentary: two commentators share one numbering of phrases, so a phrase
// category and a phrase number name the same remark in either voice. This module opens
// the commentator's speech library, turns (category, phrase) into a sample number for the
// speech streamer, varies remarks without repeats and fills a long silence before a local
// player's shot with an idle remark. Every choice is mirrored to the other machines.
#pragma once

#include <cstddef>
#include <cstdint>

struct InputState;

// The commentators: 0 and 1 the two voices, -1 the one the option chooses, -2 the
// course's own library of hole introductions, -3 the trophy's.
inline constexpr int COMMENTATOR_FIRST = 0;
inline constexpr int COMMENTATOR_SECOND = 1;
inline constexpr int COMMENTATOR_BY_OPTION = -1;
inline constexpr int COMMENTATOR_COURSE = -2;
inline constexpr int COMMENTATOR_TROPHY = -3;
inline constexpr int COMMENTATOR_LOWEST = -3;
inline constexpr int COMMENTATOR_HIGHEST = 1;
// The manager's commentator before any library was opened.
inline constexpr int8_t COMMENTATOR_NONE = 2;

// The library of a commentator code, relative to the commentary root and without ".DSL"
// ("SFX\COMM\VOXONE"; -2 the current course's folder). False for -1, a code outside
// -3..1, no current course, or a name that does not fit into size bytes.
bool CommentatorLibrary(int code, char* name, size_t size);

// A section of the speech libraries: its short name and the sample number of its phrase 0.
// Phrase n of category c is sample first + n; the next section's first ends the category.
struct PhraseSection {
    const char* name;
    uint32_t first;
};
inline constexpr int PHRASE_CATEGORY_COUNT = 44;
inline constexpr int PHRASE_CATEGORY_EMPTY = 43;  // no phrases; the category at start
extern const PhraseSection PhraseCategoryTable[PHRASE_CATEGORY_COUNT];
// The number of phrases of a category; 0 outside 0..43.
int PhraseCount(int category);
// The phrases of the category commentary now speaks from.
int CurrentPhraseCount();

// While commentary is on: opens the library of the code (-1: the commentator option
// decides, the second voice panned right and the first left when either is chosen at
// random) at the commentary volume. A code outside -3..1 opens nothing.
void SetCommentator(int code);
// With a sound manager: speech on or off by the commentary volume's low byte, then the
// code's library opens; speech stops and its queue empties, even for the same library.
void OpenCommentatorLibrary(int code);
// The category of the following phrases; a category outside 0..43 is ignored.
void SetPhraseCategory(int category);
// Queues phrase n of the current category while commentary is on. A phrase below 0 or
// past its category says nothing.
void SayPhrase(int phrase);
// The name of a golfer of the roster in the current category; nothing for a golfer
// outside the roster.
void SayPlayerName(int golfer);
// Length in ms of phrase n of the current category; 0 without a manager or such a phrase.
int GetPhraseDuration(int phrase);
// The speech state: 1 idle, 2 loading or phrases waiting, 3 playing; 1 without a manager
// or streamer. With a streamer it pumps messages, so callers may wait on it.
int GetCommentaryState();
// Stops speech and empties the queue.
void StopSpeech();
// Stops speech and closes the speech library, waiting for a load in progress.
void CloseSpeech();
// The idle commentary starts with the opening weather remarks.
void RequestWeatherComment();

// Until the speech is idle: pumps and sleeps 10 ms a turn. After 60 s of host time the
// speech is stopped and a line goes to standard error, so a stuck state cannot hang.
void WaitForIdleCommentary();

// A random value lo..hi (lo + Random() mod the range) that is none of the range - 2
// most recent picks of this history; the pick then joins the history. Two values
// always remain possible, so a range of one or two values checks nothing. A history
// holds at least range - 2 bytes (one byte for smaller ranges) and starts as 255
// followed by zeros. Values above 255 are not remembered exactly; callers stay below.
int PickNonRepeating(int lo, int hi, uint8_t* history);

// The idle remarks between shots, called every frame with the frame's input: a key or a
// button restarts the 21001 ms wait, as does null (the shot code's call). When the wait
// runs out on a local player's turn, the opening weather and wind remark once, else a
// remark on where the ball lies.
void IdleCommentary(const InputState* input);
// Game time after which the next idle remark is due.
extern uint32_t IdleCommentaryDeadline;

// What the commentary does, heard by one observer (null in play; every field may be
// null). The two answers, when set, replace the streamer's, so that callers' waits can be
// scripted without speech.
struct CommentaryObserver {
    void* user;
    void (*commentator)(void* user, int code);  // SetCommentator while on: the code it opens
    void (*category)(void* user, int category);  // SetPhraseCategory taken
    void (*stop)(void* user);                    // StopSpeech
    // SayPhrase while commentary is on: queued is 0 when nothing went to the streamer
    // (no manager, or a phrase outside its category).
    void (*phrase)(void* user, int category, int phrase, int sample, int queued);
    int (*state)(void* user);                    // GetCommentaryState's answer
    int (*duration)(void* user, int phrase);     // GetPhraseDuration's answer
};
void SetCommentaryObserver(const CommentaryObserver* observer);

// For tests: the histories of the idle remarks back to fresh.
void ResetIdleCommentaryForTest();

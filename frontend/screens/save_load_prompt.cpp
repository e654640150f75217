/*
 * Chooses the prompt lines and buttons for the save and load screen, and runs the file action that
 * a YES confirms. SavePromptFor reads only the situation it is given: a finished action comes
 * first, then a failed one, and only with no result does it ask about the action.
 * ExecuteSaveAction passes the request to the saves layer and returns the result and flags, which
 * the screen feeds back into SavePromptFor.
 */
#include "frontend/screens/save_load_prompt.h"

#include "frontend/shell/screen_parts.h"
#include "platform/display/sprite_sets.h"
#include "session/golfer_roster.h"
#include "session/saves/player_file.h"
#include "session/saves/save_files.h"

#include <cctype>
#include <cstdio>

namespace {

std::string T(int entry)
{
    return FrontEndText(12, entry);
}

std::string DamagedLine(const char* fileName)
{
    // A null name gives just " IS DAMAGED". The cast to unsigned char matters because toupper is
    // undefined for negative values other than EOF.
    std::string name = fileName ? fileName : "";
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name + " IS DAMAGED";
}

}  // namespace

SavePromptLines SavePromptFor(const SavePromptSituation& s)
{
    if (s.result == SAVE_DONE) {
        if (s.action == SAVE_ACTION_DELETE)
            return {T(58), "", SAVE_PROMPT_OK, 0};
        if (s.action == SAVE_ACTION_LOAD)
            return {T(56), "", SAVE_PROMPT_OK, 0};
        return {T(s.games ? 59 : 60), "", SAVE_PROMPT_OK, 0};
    }
    switch (s.result) {
    case 0: break;
    case SAVE_WRITE_FAILED: return {T(34), T(35), SAVE_PROMPT_OK, 0};
    case SAVE_NOT_FOUND: return {T(36), T(35), SAVE_PROMPT_OK, 0};
    case SAVE_DELETE_FAILED: return {T(37), T(35), SAVE_PROMPT_OK, 0};
    case SAVE_DISK_FULL: return {T(31), T(32), SAVE_PROMPT_OK, 0};
    case SAVE_REFUSED: return {DamagedLine(s.fileName), "IT WAS NOT LOADED", SAVE_PROMPT_OK, 0};
    case SAVE_RESULT_TOUR_REFUSAL: return {T(36), T(54), SAVE_PROMPT_OK, 0};
    default: return {T(36), T(35), SAVE_PROMPT_OK, 0};
    }
    switch (s.action) {
    case SAVE_ACTION_SAVE:
        // Saving asks in two steps: the entry stands alone until the description is confirmed,
        // then YES and NO follow.
        if (!s.nameConfirmed)
            return {T(22), "", SAVE_PROMPT_NO_BUTTONS, 1};
        return {T(s.newFile ? 28 : 20), "", SAVE_PROMPT_YES_NO, 0};
    case SAVE_ACTION_LOAD:
        return s.games ? SavePromptLines{T(18), T(19), SAVE_PROMPT_YES_NO, 0}
                       : SavePromptLines{T(16), T(17), SAVE_PROMPT_YES_NO, 0};
    default:
        return {T(27), "", SAVE_PROMPT_YES_NO, 0};
    }
}

SaveActionOutcome ExecuteSaveAction(const SaveActionRequest& r)
{
    SaveActionOutcome out;
    const int kind = r.games ? SAVE_KIND_ROSTER : r.player;
    OwnedPointer holder;
    switch (r.action) {
    case SAVE_ACTION_LOAD: {
        int32_t size = 0;
        std::string why;
        out.result = LoadDataFile(&holder, kind, r.fileName, &size, &why);
        if (out.result != SAVE_DONE) {
            if (!why.empty())
                std::fprintf(stderr, "%s\n", why.c_str());
            break;
        }
        if (r.games) {
            if (size == COMPETITION_FILE_SIZE || size == GAME_FILE_SIZE)
                out.startRequest = 1;
            else
                out.backToFirst = 1;
        }
        // Looked up after the load, so it finds whoever holds the slot now. Player 3 gets phrase
        // 2.
        const int golfer = CreatedGolferOfSlot(r.player);
        if (golfer >= 0)
            GolferRoster[golfer].namePhrase = static_cast<uint16_t>(r.player - 1);
        break;
    }
    case SAVE_ACTION_SAVE:
        out.result = SaveGameOrPlayerFile(&holder, kind, r.fileName, r.newFile, r.description, &out.writtenName);
        break;
    // Whatever is neither load nor save lands here and deletes, so a new action needs its own case
    // above.
    default:
        out.result = DeleteDataFile(&holder, r.fileName);
        break;
    }
    return out;
}

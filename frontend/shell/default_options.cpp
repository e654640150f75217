/*
 * Saves and reloads the default settings file, answers network events for the front end and shows
 * a timed full-screen picture. The results of saving and loading are dropped, so a failure does
 * not interrupt the front end. A lost session ends by reloading the defaults.
 */
#include "frontend/shell/default_options.h"

#include "frontend/shell/backdrop.h"
#include "frontend/controls/buttons.h"
#include "frontend/shell/front_end_shell.h"
#include "network/game_messages.h"
#include "network/message_log.h"
#include "network/network.h"
#include "platform/display/cursor.h"
#include "platform/display/drawing.h"
#include "platform/core/game_clock.h"
#include "platform/core/input.h"
#include "platform/display/sprite_sets.h"
#include "session/saves/save_files.h"
#include "session/saves/settings_file.h"

#include <cstdint>

namespace {

constexpr uint32_t PLUG_SCREEN_MS = 15000;

}  // namespace

void SaveDefaultOptions(FrontEndShell* shell)
{
    uint8_t trail[HISTORY_SIZE] = {};
    int length = 0;
    // The trail is packed: a null entry between two screens is skipped and the length is 2, not 3.
    for (int k = 0; k < shell->historyCount && k < HISTORY_SIZE; k++) {
        const PlainHotSpot* entry = shell->historyEntries[k];
        if (entry && entry->screen)
            trail[length++] = entry->screen->type;
    }
    OwnedPointer holder;
    (void)SaveDataFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, 0, "Default", trail, length);
}

void LoadDefaultOptions(FrontEndShell* /*shell*/)
{
    OwnedPointer holder;
    int32_t size = 0;
    (void)LoadDataFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, &size);
}

void FrontEndNetworkPoll(FrontEndShell* shell)
{
    FrontEndScreen* screen = shell->currentScreen;
    switch (PollNetworkUntilHandled()) {
    case NETEV_START_GAME:
        // A screen that already allows continuing is not asked to leave again, except the chat
        // screen.
        if (NetworkJoined && screen && (!screen->continueAllowed || screen == shell->chatScreen)) {
            screen->continueAllowed = 1;
            shell->leaveRequested = 1;
        }
        break;
    case NETEV_SESSION_LOST:
    case NETEV_BECAME_HOST:
        // NetworkJoined is cleared below, so a second such event does nothing.
        if (NetworkJoined) {
            ShowNetworkLostNotice(shell);
            EndNetworkGame();
            NetworkLeft = 1;
            shell->noticeText[0] = '\0';
            NetworkJoined = 0;
            NetworkSwitch = 0;
            LoadDefaultOptions(shell);
        }
        break;
    case NETEV_SETUP_DONE:
        if (LocalNetPlayer)
            NetSendRequestSetup(0);
        break;
    case NETEV_CHAT:
        // Without a line or its text the old notice stays.
        if (const MessageLogEntry* line = MessageLogGet(ChatLog, 0);
            line && line->text && (NetworkHosting || NetworkJoined))
            FormatChatLine(line->text, shell->noticeText, sizeof shell->noticeText, line->sender);
        break;
    default:
        break;
    }
}

void ShowPlugScreen(FrontEndShell* /*shell*/, int /*unused*/)
{
    LoadBackdrop("gfx2\\promopic");
    ShowMouseCursor(0);
    DrawBackdrop();
    PresentFrame();
    // Counted from after the picture is presented, so loading time does not shorten it.
    const uint32_t deadline = GetGameTime() + PLUG_SCREEN_MS;
    // Drops earlier input, so the key that led here does not end the picture at once.
    ClearInput();
    for (;;) {
        const InputState* in = ReadInput();
        if (GetGameTime() > deadline || !in || (in->summary & INPUT_KEY_PRESSED))
            break;
    }
    // The previous backdrop was freed by the load above, so none is left and the next screen must
    // load its own.
    FreeBackdrop();
}

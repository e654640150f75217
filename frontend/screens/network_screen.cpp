/*
 * Lets the player choose a connection and a mode, then hosts a game or finds and joins one. Two
 * flags steer Update: naming gives the keyboard to the game name entry, and connecting makes the
 * next Update do the slow connection work, which leaves a chance to draw the new status first.
 * ControlsStep sets which controls respond before IdleStep or ConnectionStep acts on them. Results
 * leave through NetworkSwitch, NetworkHosting and NetworkJoined, and Leave reads the last two to
 * decide whether the provider stays open.
 */
#include "frontend/screens/network_screen.h"

#include "frontend/controls/list_box.h"
#include "frontend/controls/text_entry.h"
#include "frontend/controls/text_panels.h"
#include "frontend/controls/value_controls.h"
#include "frontend/screens/settings_controls.h"
#include "frontend/screens/course_select_screen.h"
#include "frontend/shell/front_end_shell.h"
#include "frontend/shell/screen_parts.h"
#include "host/window/window.h"
#include "network/message_log.h"
#include "network/net_dispatch.h"
#include "network/net_lobby.h"
#include "network/net_wrapper.h"
#include "platform/core/byte_queue.h"
#include "platform/display/fonts.h"
#include "platform/display/main_window.h"
#include "platform/display/sprite_sets.h"
#include "session/game_options.h"
#include "session/game_setup.h"
#include "session/player_slots.h"
#include "session/players.h"
#include "session/saves/save_files.h"
#include "session/saves/settings_file.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr char NO_SESSIONS[] = "NO SESSIONS AVAILABLE";
constexpr char PROVIDER_PHRASE[] = "CONNECTION FOR DIRECTPLAY";

// Counts the focused states too, because this screen puts controls that must not act into focus
// and still wants their hints. Pressed leaves those states out, so a focused control can explain
// itself but not trigger anything.
bool HoveredOrPressed(const HotSpot* control)
{
    return control && (control->state == CONTROL_HOVER || control->state == CONTROL_PRESSED ||
                       control->state == CONTROL_FOCUSED_HOVER || control->state == CONTROL_FOCUSED_PRESSED);
}

bool Pressed(const HotSpot* control)
{
    return control && control->state == CONTROL_PRESSED;
}

std::string Upper(const char* text)
{
    std::string s = text ? text : "";
    // toupper is undefined for negative values other than EOF, so each character goes through
    // unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The conversions of format, in order ("sdd"), or "?" for one we do not pass.
std::string Conversions(const char* format)
{
    // "%s  %d/%d" gives "sdd", "100%% %s" gives "s" and "%5d" gives "d". "%ld" gives "?", and so
    // does "%*d", whose star would take an argument of its own.
    std::string kinds;
    for (const char* p = format; p && *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        // strchr also finds the terminating zero, so *p is tested first; without that, a text
        // ending in a lone % would be read past its end. Such a text yields "?".
        while (*p && std::strchr("-+ #0123456789", *p))
            p++;
        if (*p == 's' || *p == 'd')
            kinds += *p;
        else
            return "?";
        if (!*p)
            break;
    }
    return kinds;
}

// format with one string argument when it takes exactly that, else the text as it stands.
void FormatWithName(char* out, size_t size, const char* format, const char* name)
{
    // A format asking for more than the one argument would make snprintf read values that were
    // never passed.
    if (Conversions(format) == "s")
        std::snprintf(out, size, format, name);
    else
        CopyControlText(out, size, format);
}

// SaveSettings and LoadSettings work as a pair on one file: IdleStep saves before it tries to join
// and loads again if the join fails, undoing what the attempt changed.
void SaveSettings()
{
    OwnedPointer holder;
    (void)SaveGameOrPlayerFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, 0, "Default");
}

void LoadSettings()
{
    OwnedPointer holder;
    int32_t size = 0;
    (void)LoadDataFile(&holder, SAVE_KIND_ROSTER, SETTINGS_FILE_NAME, &size);
}

// The listed session at row, in list order; null when there is none.
NetSession* ListedSession(int row)
{
    // The row must count in the same order as RefreshSessionList filled the list. A row past the
    // end gives null, as does row 0 when the list holds only the NO_SESSIONS line.
    if (!NetworkConnection || !NetworkConnection->selectedProvider || row < 0)
        return nullptr;
    NetSession* session = NetworkConnection->selectedProvider->sessions;
    for (int i = 0; session && i < row; i++)
        session = session->next;
    return session;
}

// Turns a provider selector value back into its provider. Enter numbered the options by walking
// this same list from 0, so both walks must keep the same order.
NetProvider* ProviderAt(int index)
{
    NetProvider* provider = NetworkConnection ? NetworkConnection->providers : nullptr;
    for (int i = 0; provider && i < index; i++)
        provider = provider->next;
    return provider;
}

TextPanel* MakePanel(int x, int y, int width, const char* label, const char* hint)
{
    TextPanelRecord r{};
    r.x = static_cast<int16_t>(x);
    r.y = static_cast<int16_t>(y);
    r.width = static_cast<uint16_t>(width);
    r.height = 21;
    CopyControlText(r.text, sizeof r.text, label);
    CopyControlText(r.hint, sizeof r.hint, hint);
    SetControlFonts(r, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    r.leftEndFrame = 13;
    r.rightEndFrame = 15;
    r.middleFrame = 14;
    return MakeScreenControl<TextPanel>(r, TextPanelCreate);
}

// Gives an empty text instead of null when the panel or its label is missing, so callers can pass
// the result straight on.
const char* PanelLabel(const TextPanel* panel)
{
    return panel && panel->label ? panel->label->text : "";
}

}  // namespace

void ProviderText(const char* name, const char* prefix, char* out, size_t outSize)
{
    // The name is raised to upper case before the search, so a prefix only matches when it is
    // upper case itself. "Abc Modem Connection for DirectPlay" with prefix "ABC " becomes "MODEM
    // ", keeping the space before the cut phrase.
    std::string text = Upper(name);
    const std::string cut = prefix ? prefix : "";
    if (!cut.empty())
        if (const size_t at = text.find(cut); at != std::string::npos)
            text.erase(0, at + cut.size());
    if (const size_t at = text.find(PROVIDER_PHRASE); at != std::string::npos)
        text.erase(at);
    CopyControlText(out, outSize, text.c_str());
}

void FormatSessionRow(const char* format, const char* name, int players, int maxPlayers, int width, char* out,
                      size_t outSize)
{
    if (!out || outSize == 0)
        return;
    // The language text is the format; one with other conversions falls back to ours.
    const char* used = Conversions(format) == "sdd" ? format : "%s  %d/%d";
    std::string shown = Upper(name);
    // Only the name is shortened, so the player counts survive: "MY GAME  2/4" becomes "MY GAM
    // 2/4", then "MY GA  2/4", until it fits. The loop also stops at an empty name, which ends it
    // even if the counts alone are too wide.
    for (;;) {
        std::snprintf(out, outSize, used, shown.c_str(), players, maxPlayers);
        if (shown.empty() || TextWidthIn(FrontEndFonts[FONT9], out) <= width)
            break;
        shown.pop_back();
    }
}

NetworkScreen::NetworkScreen(const ScreenDescriptor& descriptor) : FrontEndScreen(descriptor) {}

NetworkScreen::~NetworkScreen()
{
    FreeParts();
}

// Called by Leave and again by the destructor, so it has to work when the parts are already gone.
void NetworkScreen::FreeParts()
{
    DestroyScreenControl(nameEntry, TextEntryDestroy);
    DestroyScreenControl(playersSpinner, SpinnerDestroy);
    DestroyScreenControl(sessionList, ListBoxDestroy);
    DestroyScreenControl(modeSelector, OptionSelectorDestroy);
    DestroyScreenControl(providerSelector, OptionSelectorDestroy);
    DestroyScreenControl(connectPanel, TextPanelDestroy);
    DestroyScreenControl(gameNamePanel, TextPanelDestroy);
    DestroyScreenControl(statusPanel, TextPanelDestroy);
    FreeScreenSprites(multiSprites);
    FreeScreenSprites(nameSprites);
    FreeScreenSprites(digitSprites);
}

void NetworkScreen::Enter()
{
    multiSprites = LoadScreenSprites("multisel");
    nameSprites = LoadScreenSprites("namesel");
    digitSprites = LoadScreenSprites("playrnum");
    LoadScreenBackdrop(this);
    // Clears both flags so that each visit starts idle.
    connecting = naming = 0;

    // Texts and values pair up by position. The selector reports the mode value, such as
    // NETWORK_MODE_JOIN, not the position.
    const char* modeTexts[3] = {FrontEndText(15, 1), FrontEndText(15, 2), FrontEndText(15, 3)};
    const int32_t modeValues[3] = {NETWORK_MODE_LOOK, NETWORK_MODE_JOIN, NETWORK_MODE_HOST};
    modeSelector = MakeCourseScreenSelector(118, 94, 150, FrontEndText(15, 0), FrontEndText(15, 4), modeTexts,
                                            modeValues, 3);

    char providerTexts[NETWORK_PROVIDER_MAX][CONTROL_TEXT_SIZE];
    const char* providerPointers[NETWORK_PROVIDER_MAX];
    int32_t providerValues[NETWORK_PROVIDER_MAX];
    providerCount = 0;
    // Each option's value is the provider's place in the list, which ProviderAt turns back into a
    // provider. Providers beyond NETWORK_PROVIDER_MAX are not offered.
    for (NetProvider* p = NetworkConnection ? NetworkConnection->providers : nullptr;
         p && providerCount < NETWORK_PROVIDER_MAX; p = p->next) {
        ProviderText(p->name, FrontEndText(15, 23), providerTexts[providerCount], sizeof providerTexts[0]);
        providerPointers[providerCount] = providerTexts[providerCount];
        providerValues[providerCount] = providerCount;
        providerCount++;
    }
    // With no provider the selector still gets one option to show. providerCount stays 0, and that
    // is what the other steps test before they use the selection.
    if (providerCount == 0) {
        providerPointers[0] = FrontEndText(15, 1);
        providerValues[0] = NETWORK_MODE_LOOK;
    }
    providerSelector = MakeCourseScreenSelector(263, 94, 190, FrontEndText(15, 5), FrontEndText(15, 6),
                                                providerPointers, providerValues, std::max(providerCount, 1));

    const char* connectLabel = FrontEndText(15, 7);
    connectPanel = MakePanel(407, 143, TextWidthIn(FrontEndFonts[FONT9], connectLabel) + 24, connectLabel,
                             FrontEndText(15, 8));
    char gameName[CONTROL_TEXT_SIZE];
    FormatWithName(gameName, sizeof gameName, FrontEndText(15, 15), FrontEndText(1, GameType));
    gameNamePanel = MakePanel(118, 143, 250, gameName, FrontEndText(15, 16));

    TextEntryRecord e{};
    // The entry takes the place of the name panel while typing. The panel is given x 118 and width
    // 250; the entry's x is the middle of that span, 118 + 125 = 243.
    e.x = static_cast<int16_t>(118 + (250 / 2));
    e.y = 143;
    e.width = 250;
    e.height = 21;
    SetControlFonts(e, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    e.leftEndFrame = 13;
    e.rightEndFrame = 15;
    e.middleFrame = 14;
    e.maxLength = GAME_NAME_MAX + 1;
    e.maxWidth = 226;
    nameEntry = MakeScreenControl<TextEntry>(e, TextEntryCreate);

    statusPanel = MakePanel(191, 347, 250, FrontEndText(15, 10), FrontEndText(15, 8));

    ListBoxRecord l{};
    l.x = 181;
    l.y = 166;
    l.width = 279;
    CopyControlText(l.hint, sizeof l.hint, FrontEndText(15, 20));
    SetControlFonts(l, FrontEndFonts[FONT7], FrontEndFonts[FONT10], FrontEndFonts[FONT5], FrontEndFonts[FONT9]);
    l.visibleRows = 7;
    l.numbered = 1;
    l.numberX = 10;
    l.textX = 27;
    l.topFrame = 1;
    l.bottomFrame = 5;
    l.upNormalFrame = 4;
    l.upPressedFrame = 2;
    l.upHoverFrame = 3;
    l.downNormalFrame = 7;
    l.downPressedFrame = 9;
    l.downHoverFrame = 8;
    l.upX = 115;
    l.upY = 0;
    l.downX = 125;
    l.downY = 150;
    // ListBoxCreate takes two more arguments than the helper passes, so the lambda supplies them:
    // no row texts and a count of 0. The rows come later from RefreshSessionList.
    sessionList = MakeScreenControl<ListBox>(l, [](ListBox* box, const ListBoxRecord* record) {
        return ListBoxCreate(box, record, nullptr, 0);
    });
    // Keeps the list from being used before a search has filled it.
    ControlSetFocused(sessionList);

    playersSpinner = MakePlayerSpinner(79, 194, FrontEndText(2, 2), 4);
    // A hosted game has at least two human players, so a count of 1 from an earlier game starts
    // the spinner at 2.
    SpinnerSetMinimum(playersSpinner, 2);
    SpinnerSetValue(playersSpinner, HumanPlayerCount > 1 ? HumanPlayerCount : 2);

    // Restores the choices that Update stores on every call. The selectors must already hold their
    // options for a value to be found.
    OptionSelectorSelectValue(providerSelector, GameOptions.frontEndSelectorA);
    OptionSelectorSelectValue(modeSelector, GameOptions.frontEndSelectorB);
}

void NetworkScreen::Update(char* hint, int hintLength)
{
    OptionSelectorUpdate(modeSelector);
    ListBoxUpdate(sessionList);

    if (naming) {
        // One typed key is handled in each Update, and the queue is then emptied so that older
        // keys are not replayed later.
        if (nameEntry && ByteQueueCount(&TypedKeys) > 0)
            TextEntryHandleKey(nameEntry, *ByteQueuePeekBack(&TypedKeys, 1));
        ByteQueueClear(&TypedKeys);
        // The other controls are put into focus on every pass while a name is typed, so that none
        // of them acts on the same input.
        ControlSetFocused(modeSelector);
        ControlSetFocused(providerSelector);
        ControlSetFocused(connectPanel);
        ControlSetFocused(sessionList);
        // A click ends the typing only when something is left after trimming, so a stray click
        // cannot leave the game nameless. Confirming is tested separately.
        const bool named = nameEntry && TextEntryTrimText(nameEntry)[0] != '\0';
        if (nameEntry && (TextEntryIsConfirmed(nameEntry) || (ControlInput.pressEvent && named))) {
            // The panel's label is where the name is kept: ConnectionStep reads it from there when
            // it hosts.
            TextPanelSetText(gameNamePanel, TextEntryGetText(nameEntry));
            // These undo what IdleStep set when typing began. All three must change together, or
            // the screen would stay locked after the name is done.
            ControlInput.enabled = 1;
            barsLocked = 0;
            naming = 0;
        }
    } else {
        ControlsStep(hint, hintLength);
        if (connecting)
            ConnectionStep();
        else
            IdleStep(hint, hintLength);
    }

    // Stored on every pass, in both states, so that the next Enter finds the last choices.
    const int32_t provider = OptionSelectorGetValue(providerSelector);
    GameOptions.frontEndSelectorA = static_cast<int16_t>(provider);
    GameOptions.frontEndSelectorB = static_cast<int16_t>(OptionSelectorGetValue(modeSelector));
}

void NetworkScreen::ControlsStep(char* hint, int hintLength)
{
    // The states are set before the controls are updated, because the updates work from them to
    // find hover and press. Setting them on each pass makes a mode change take effect at once.
    const int32_t mode = OptionSelectorGetValue(modeSelector);
    // Without a provider no mode could work, so the mode selector is held as well.
    if (providerCount == 0)
        ControlSetFocused(modeSelector);
    else
        ControlSetNormal(modeSelector);
    if (mode == NETWORK_MODE_HOST)
        ControlSetNormal(gameNamePanel);
    else
        ControlSetFocused(gameNamePanel);
    // Looking needs no choice of provider and no connect press, so both controls are held in that
    // mode.
    if (mode == NETWORK_MODE_LOOK) {
        ControlSetFocused(providerSelector);
        ControlSetFocused(connectPanel);
    } else {
        ControlSetNormal(providerSelector);
        ControlSetNormal(connectPanel);
        ControlSetNormal(statusPanel);
    }
    // The status is shown, never clicked.
    ControlSetFocused(statusPanel);

    TextPanelUpdate(connectPanel);
    OptionSelectorUpdate(providerSelector);
    TextPanelUpdate(gameNamePanel);
    TextPanelUpdate(statusPanel);
    SpinnerUpdate(playersSpinner);

    // The connect and game name panels are missing here because IdleStep gives their hints, so
    // these do not show while a connection is being made.
    for (const HotSpot* control : {static_cast<const HotSpot*>(modeSelector), static_cast<const HotSpot*>(playersSpinner),
                                   static_cast<const HotSpot*>(providerSelector),
                                   static_cast<const HotSpot*>(statusPanel), static_cast<const HotSpot*>(sessionList)})
        if (HoveredOrPressed(control))
            CopyHint(hint, hintLength, control->hint);
}

void NetworkScreen::IdleStep(char* hint, int hintLength)
{
    if (HoveredOrPressed(connectPanel))
        CopyHint(hint, hintLength, connectPanel->hint);
    // Only the status text and the flag change here; ConnectionStep opens the provider in the next
    // Update.
    if (Pressed(connectPanel)) {
        TextPanelSetText(statusPanel, FrontEndText(15, 13));
        connecting = 1;
    }
    if (HoveredOrPressed(gameNamePanel))
        CopyHint(hint, hintLength, gameNamePanel->hint);
    if (Pressed(gameNamePanel) && nameEntry) {
        // The entry starts from the current name, so the player edits it and need not type it
        // anew.
        TextEntryReset(nameEntry, PanelLabel(gameNamePanel));
        naming = 1;
        ControlInput.enabled = 0;
        barsLocked = 1;
    }
    if (sessionList && sessionList->clicked && OptionSelectorGetValue(modeSelector) == NETWORK_MODE_JOIN) {
        // Cleared before the join so that one click leads to one attempt.
        sessionList->clicked = 0;
        // Saved first because a join can replace the local set-up with the host's. The failure
        // branch below loads the file again, and the guest screen does so on leaving.
        SaveSettings();
        CreateMessageLog();
        if (JoinGame(ListedSession(ListBoxChosenRow(sessionList))) == JOIN_GAME_DONE) {
            NetworkJoined = 1;
            NetworkSwitch = 1;
        } else {
            TextPanelSetText(statusPanel, FrontEndText(15, 18));
            NetworkJoined = NetworkSwitch = 0;
            LoadSettings();
        }
    }
}

// Runs once for each connect press, since every path clears connecting. Hosting opens the game
// here; the other modes only fill the list, and the join itself waits for a click on a row in
// IdleStep.
void NetworkScreen::ConnectionStep()
{
    const int32_t mode = OptionSelectorGetValue(modeSelector);
    if (NetworkConnection && providerCount > 0)
        (void)OpenServiceProvider(NetworkConnection, ProviderAt(OptionSelectorGetValue(providerSelector)));
    // Success is judged by whether a provider is now selected, not by the call's result, which is
    // dropped.
    if (!NetworkConnection || !NetworkConnection->selectedProvider) {
        TextPanelSetText(statusPanel, FrontEndText(15, 12));
        connecting = 0;
        return;
    }
    TextPanelSetText(statusPanel, FrontEndText(15, 11));
    if (mode == NETWORK_MODE_HOST) {
        CreateMessageLog();
        if (HostGame(PanelLabel(gameNamePanel), SpinnerGetValue(playersSpinner)) == HOST_GAME_DONE) {
            // The file is written before the player count and the slots change, so it holds the
            // settings as they were before this game.
            SaveSettings();
            HumanPlayerCount = static_cast<int16_t>(SpinnerGetValue(playersSpinner));
            AssignGolfersToSlots();
            // The set-up the guests ask for carries the player count, which no game has
            // set yet; a guest refuses a set-up of no players.
            PlayerCount = static_cast<int16_t>(
                std::clamp(HumanPlayerCount + GameOptions.ComputerPlayerCount, 1, MAX_PLAYERS));
            TextPanelSetText(statusPanel, FrontEndText(15, 11));
            NetworkSwitch = NetworkHosting = 1;
        } else {
            // Clears away whatever the failed attempt had set up before the flags say that no game
            // is hosted.
            EndNetworkGame();
            TextPanelSetText(statusPanel, FrontEndText(15, 12));
            NetworkSwitch = NetworkHosting = 0;
        }
    } else {
        NetworkSwitch = NetworkHosting = 0;
        ListBoxResetRows(sessionList);
        RefreshSessionList();
    }
    connecting = 0;
}

// Searches for sessions and rebuilds the list from them. Rows follow the provider's own order,
// which ListedSession relies on to find the session behind a clicked row; sorting the rows would
// join the wrong game.
void NetworkScreen::RefreshSessionList()
{
    if (!NetworkConnection || !NetworkConnection->selectedProvider || !sessionList)
        return;
    DPSESSIONDESC2 filter;
    // The identifier made from the application name limits the search to sessions of this game.
    MakeAppGuid(&filter.application, NET_APPLICATION_NAME);
    EnumSessions(NetworkConnection, &filter);
    // The provider may have shown windows of its own while it looked.
    HostShowWindow();
    PumpMessages();

    char rows[NETWORK_SESSION_ROWS_MAX][NETWORK_ROW_SIZE];
    const char* texts[NETWORK_SESSION_ROWS_MAX];
    int n = 0;
    // Sessions past NETWORK_SESSION_ROWS_MAX are left out, which keeps both arrays within bounds.
    for (NetSession* s = NetworkConnection->selectedProvider->sessions; s && n < NETWORK_SESSION_ROWS_MAX;
         s = s->next, n++) {
        FormatSessionRow(FrontEndText(15, 14), s->desc.name.c_str(), static_cast<int>(s->desc.currentPlayers),
                         static_cast<int>(s->desc.maxPlayers), NETWORK_ROW_WIDTH, rows[n], sizeof rows[n]);
        texts[n] = rows[n];
    }
    if (n > 0) {
        (void)ListBoxRebuild(sessionList, texts, n);
        return;
    }
    // The single line is only a message, so the list is put into focus afterwards to keep it from
    // being chosen.
    const char* none[1] = {NO_SESSIONS};
    (void)ListBoxRebuild(sessionList, none, 1);
    ControlSetFocused(sessionList);
}

void NetworkScreen::Draw()
{
    OptionSelectorDraw(modeSelector, multiSprites);
    OptionSelectorDraw(providerSelector, multiSprites);
    TextPanelDraw(connectPanel, nameSprites);
    TextPanelDraw(statusPanel, nameSprites);
    ListBoxDraw(sessionList, nameSprites);
    // The entry and the panel share one place on the screen, so only one of them is drawn.
    if (naming && nameEntry)
        TextEntryDrawFramed(nameEntry, nameSprites);
    else
        TextPanelDraw(gameNamePanel, nameSprites);
    SpinnerDraw(playersSpinner, digitSprites);
}

void NetworkScreen::Leave()
{
    // A hosted or joined game goes on using the provider after this screen, so it is closed only
    // when the player leaves without either.
    if (!NetworkHosting && !NetworkJoined && NetworkConnection)
        CloseServiceProvider(NetworkConnection);
    FreeParts();
}

// The network test mode: the providers, the sessions of its own application, and a session
// screen that plays ping-pong with every other machine, all through the session wrapper.
#include "platform/test_modes/test_modes.h"

#include "platform/display/drawing.h"
#include "platform/display/fonts.h"
#include "platform/core/input.h"
#include "platform/core/input_waits.h"
#include "platform/test_modes/test_modes_local.h"

#include "host/window/input_script.h"
#include "host/window/virtual_keys.h"
#include "host/window/window.h"
#include "network/net_packets.h"
#include "network/net_wrapper.h"
#include "platform/core/little_endian.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int LINE_X = 10;
constexpr int FIRST_LINE_Y = 20;
constexpr int LINE_STEP = 14;
constexpr uint32_t RECEIVE_CAPACITY = 4000;
constexpr char DEMO_APPLICATION[] = "NetDemo";

// Lines of one frame, top to bottom.
struct Lines {
    // Each Add moves y down by one step, so a frame starts with a fresh Lines: the first line is
    // at 20, the second at 34.
    int y = FIRST_LINE_Y;
    void Add(const std::string& text)
    {
        DrawTestLine(LINE_X, y, text.c_str());
        y += LINE_STEP;
    }
};

// `format` holds one %d.
std::string Format(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Shows one frame; the frame's input, null when there is none.
const InputState* EndFrame()
{
    // The frame is presented before input is read, so keys act on what the user has just been
    // shown.
    PresentAndClear();
    return ReadInputFor("the network test");
}

// Only the application is set. HostDemoSession makes its identifier from the same name, which is
// how hosted sessions match this filter.
DPSESSIONDESC2 DemoFilter()
{
    DPSESSIONDESC2 filter;
    MakeAppGuid(&filter.application, DEMO_APPLICATION);
    return filter;
}

// Needs a selected provider, because the session list hangs from it. The players are asked for
// session by session once that list is filled, so AddSessionList can show both without asking
// again.
void ListSessions(NetConnection* connection)
{
    const DPSESSIONDESC2 filter = DemoFilter();
    EnumSessions(connection, &filter);
    for (NetSession* s = connection->selectedProvider->sessions; s; s = s->next)
        EnumSessionPlayers(s);
}

// Each player takes two lines even when a name is null, which gives an empty line.
void AddPlayerLines(Lines& lines, const NetPlayer* players)
{
    if (!players)
        lines.Add("No Nodes");
    for (const NetPlayer* p = players; p; p = p->next) {
        lines.Add(p->name.longName ? p->name.longName : "");
        lines.Add(p->name.shortName ? p->name.shortName : "");
    }
}

// Shows what the last enumeration left and asks the network for nothing itself, so it can run each
// frame.
void AddSessionList(Lines& lines, NetConnection* connection)
{
    lines.Add("Sessions");
    NetSession* sessions = connection->selectedProvider ? connection->selectedProvider->sessions : nullptr;
    if (!sessions)
        lines.Add("No Sessions Available");
    for (NetSession* s = sessions; s; s = s->next) {
        lines.Add(s->desc.name);
        AddPlayerLines(lines, s->players);
    }
}

// Receives one message for the screen: its line, and whether it ends the screen.
bool ReceiveOne(NetConnection* connection, NetPlayer* local, Lines& lines, int& signals)
{
    std::vector<uint8_t> buffer(RECEIVE_CAPACITY);
    uint32_t from = 0;
    uint32_t to = 0;
    // Goes in as the room in the buffer and is read afterwards as the length of the message.
    uint32_t size = RECEIVE_CAPACITY;
    const HostResult result = NetReceive(connection, &from, &to, DPRECEIVE_ALL, buffer.data(), &size);
    // An error is only shown: false keeps the session screen open.
    if (result != DP_OK) {
        char text[128];
        std::snprintf(text, sizeof text, "Error: %s DataSize: %u", NetGetErrorName(connection, result), size);
        lines.Add(text);
        return false;
    }
    // A system message starts with its 32-bit type. One shorter than four bytes counts as type 0
    // rather than being read.
    if (from == DPID_SYSMSG) {
        const uint32_t type = size >= 4 ? ReadU32(buffer.data()) : 0;
        char text[128];
        std::snprintf(text, sizeof text, "System Message: %u %s", type, NetGetSystemMessageName(connection, type));
        lines.Add(text);
        HostInputMark("system");
        // Losing the session or becoming its host ends the screen; other system messages are only
        // shown.
        return type == DPSYS_SESSIONLOST || type == DPSYS_HOST;
    }
    lines.Add("Normal Message");
    HostInputMark("message");
    // The ping-pong: a four-byte message holding n is answered to its sender with n + 1, so 0
    // brings back 1 and that brings back 2. Messages of other sizes are shown but not answered,
    // and the signal count goes up whether or not the send worked.
    if (size == 4) {
        uint8_t answer[4];
        WriteU32(answer, ReadU32(buffer.data()) + 1);
        (void)NetSend(connection, local->id, from, DPSEND_GUARANTEED, answer, sizeof answer);
        signals++;
    }
    return false;
}

// Receives at most one message for each listed player in a frame. With five waiting and two
// players, two are taken now and the rest wait for later frames, which keeps a busy exchange from
// holding up the drawing.
void RunSessionScreen(NetConnection* connection, NetPlayer* local)
{
    int signals = 0;
    for (;;) {
        Lines lines;
        lines.Add("Session");
        lines.Add(connection->currentSession ? connection->currentSession->desc.name : "");
        uint32_t count = 0;
        // The count is taken once a frame. If it fails, nothing is received in that frame, but the
        // screen goes on.
        const bool counted = NetMessageCount(connection, local->id, &count) == DP_OK;
        lines.Add(counted ? Format("Message Count %d", count) : "Error Getting Message Count");
        EnumCurrentPlayers(connection);
        bool ended = false;
        // Read after EnumCurrentPlayers, so that the walk below uses the refreshed list.
        NetPlayer* players = connection->currentSession ? connection->currentSession->players : nullptr;
        if (!players)
            lines.Add("No Nodes");
        for (NetPlayer* p = players; p; p = p->next) {
            lines.Add(p->name.longName ? p->name.longName : "");
            lines.Add(p->name.shortName ? p->name.shortName : "");
            // Once a message has ended the screen no more are received, but the frame is still
            // finished and presented, so the last message is seen.
            if (counted && count > 0 && !ended) {
                count--;
                ended = ReceiveOne(connection, local, lines, signals);
            }
        }
        AddSessionList(lines, connection);
        lines.Add(Format("Signal Count: %d", signals));
        const InputState* input = EndFrame();
        if (ended || !input || KeyPressed(input, HOST_KEY_ESCAPE)) {
            // A script cannot tell when a system message arrives; it waits for this.
            HostInputMark("session-screen-over");
            return;
        }
    }
}

// The session is made first and the player inside it; they are undone in the reverse order. A
// failed player skips the screen but still closes the session.
void HostDemoSession(NetConnection* connection)
{
    DPSESSIONDESC2 desc;
    // Lets the host role pass to another machine when the host leaves, which is what brings the
    // DPSYS_HOST message ReceiveOne looks for.
    desc.flags = DPSESSION_MIGRATEHOST | DPSESSION_KEEPALIVE;
    MakeAppGuid(&desc.application, DEMO_APPLICATION);
    desc.maxPlayers = 4;
    desc.name = "Golf";
    if (!CreateSession(connection, &desc))
        return;
    NetPlayer* player = CreatePlayer(connection, "XQJ - Master Short Name", "XQJ - Master Long Name");
    if (player) {
        RunSessionScreen(connection, player);
        DestroyPlayer(connection, player);
    }
    CloseSession(connection);
}

// The joining side opens the ping-pong by sending 0 to all players; the hosting side sends nothing
// until it has a number to answer.
void JoinDemoSession(NetConnection* connection, NetSession* listed)
{
    if (!JoinSession(connection, listed))
        return;
    NetPlayer* player = CreatePlayer(connection, "XQJ - Short Name", "XQJ - Long Name");
    if (player) {
        const uint8_t first[4] = {0, 0, 0, 0};
        (void)NetSend(connection, player->id, DPID_ALLPLAYERS, DPSEND_GUARANTEED, first, sizeof first);
        RunSessionScreen(connection, player);
        DestroyPlayer(connection, player);
    }
    CloseSession(connection);
}

// Names come in table order, not bit order: flags 0x42 give "GUARANTEED SW ISHOST ". Flags with
// none of the four bits give "No Caps", though the hexadecimal value before it may not be zero.
std::string CapsLine(const DPCAPS& caps)
{
    char text[64];
    std::snprintf(text, sizeof text, "Caps Size: %u (0x%x) ", caps.size, caps.flags);
    std::string line = text;
    const struct {
        uint32_t bit;
        const char* name;
    } bits[] = {{0x10, "MIGRATE HW "}, {0x20, "GUARANTEED HW "}, {0x40, "GUARANTEED SW "}, {0x02, "ISHOST "}};
    bool any = false;
    for (const auto& b : bits)
        if (caps.flags & b.bit) {
            line += b.name;
            any = true;
        }
    if (!any)
        line += "No Caps";
    return line;
}

void RunServerScreen(NetConnection* connection)
{
    Lines enumerating;
    enumerating.Add("Enumerating Server Sessions");
    // Presented before the enumeration, so the notice is what stands on the screen while that
    // runs.
    PresentAndClear();
    ListSessions(connection);
    // Maximising: the null host has no window to grow.
    HostShowWindow();
    for (;;) {
        // Read again on each pass, since a session may have been played since the last one;
        // without a provider the screen ends.
        NetProvider* provider = connection->selectedProvider;
        if (!provider)
            return;
        const DPCAPS& caps = provider->caps;
        Lines lines;
        lines.Add("Servers Sessions");
        lines.Add(CapsLine(caps));
        lines.Add(Format("MaxBufferSize = %d", caps.maxBufferSize));
        lines.Add(Format("Queue Size = %d", caps.maxQueueSize));
        lines.Add(Format("Max Players = %d", caps.maxPlayers));
        lines.Add(Format("Hundred Baud = %d", caps.hundredBaud));
        lines.Add(Format("Latency = %d", caps.latency));
        lines.Add(Format("Max Local Players = %d", caps.maxLocalPlayers));
        lines.Add(Format("Header Length = %d", caps.headerLength));
        lines.Add(Format("Time Out = %d", caps.timeout));
        AddSessionList(lines, connection);
        lines.Add("<Enter>: Start New Server");
        if (provider->sessions)
            lines.Add("<Shift>: Add Player To Server");
        const InputState* input = EndFrame();
        if (!input || KeyPressed(input, HOST_KEY_ESCAPE))
            return;
        if (KeyPressed(input, HOST_KEY_RETURN)) {
            HostDemoSession(connection);
        } else if (KeyPressed(input, HOST_KEY_SHIFT)) {
            // Joins the first session of the list; there is no way to choose another.
            if (provider->sessions)
                JoinDemoSession(connection, provider->sessions);
        } else if (!(input->summary & INPUT_KEY_PRESSED)) {
            // Without a key press the old list is kept. Another key, or coming back from a
            // session, falls through to a new enumeration, so the network is asked once for a
            // press and not once a frame.
            continue;
        }
        ListSessions(connection);
    }
}

}  // namespace

void RunNetworkTest()
{
    Font* font = LoadFont("GFX2\\INGAME\\FONTSW");
    if (!font)
        return;
    SetFont(font);
    SetTextScale(1, 1);
    SetTextAlignment(0);
    NetConnection* connection = NetworkConnection;
    // Without a provider the notice is presented for one frame and the test returns without
    // waiting for a key.
    if (!connection || !connection->providers) {
        Lines lines;
        lines.Add("Server Info");
        lines.Add("No Servers Available");
        PresentAndClear();
        FreeFont(font);
        return;
    }
    int selected = 0;
    for (;;) {
        Lines lines;
        lines.Add("Select Server");
        int count = 0;
        NetProvider* chosen = nullptr;
        // The walk finds the chosen provider and also counts the list, which the Down key needs as
        // its limit: with three providers the selection stops at 2.
        for (NetProvider* p = connection->providers; p; p = p->next, count++) {
            if (count == selected)
                chosen = p;
            lines.Add(std::string(count == selected ? "#" : "") + (p->name ? p->name : ""));
        }
        const InputState* input = EndFrame();
        if (!input || KeyPressed(input, HOST_KEY_ESCAPE))
            break;
        if (KeyPressed(input, HOST_KEY_UP) && selected > 0)
            selected--;
        if (KeyPressed(input, HOST_KEY_DOWN) && selected + 1 < count)
            selected++;
        // The choice was made before the arrow keys were read, so Return pressed together with
        // Down opens the provider that was marked on the screen.
        if (KeyPressed(input, HOST_KEY_RETURN) && chosen) {
            if (OpenServiceProvider(connection, chosen) == 0)
                RunServerScreen(connection);
            CloseServiceProvider(connection);
        }
    }
    FreeFont(font);
}

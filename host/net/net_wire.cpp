/*
 * Turns envelopes and discovery datagrams into bytes and back. A writer appends fields to a
 * growing buffer and cuts names, player data, member lists and game payloads to the shared limits.
 * A reader moves a cursor over bytes it does not own and clears a flag at the first bad field; the
 * flag stays cleared, so one test at the end judges the whole message. The order of calls is the
 * format: a write function and its read partner must name the same fields in the same order.
 */
#include "host/net/net_wire.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t QUERY_MARK[4] = {'B', 'W', 'Q', '1'};
constexpr uint8_t ANSWER_MARK[4] = {'B', 'W', 'A', '1'};
// Stands in the length byte of a name that is absent. Names stop at 63 bytes, so no real length
// reaches it, and an empty name (length 0) stays distinct.
constexpr uint8_t NO_NAME = 0xFF;

struct Writer {
    std::vector<uint8_t> bytes;
    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            U8(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Bytes(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
    void Guid(const NetGuid& g) { Bytes(g.bytes, sizeof g.bytes); }
    void Text(bool present, const std::string& s)
    {
        if (!present) {
            U8(NO_NAME);
            return;
        }
        const size_t n = std::min(s.size(), NET_NAME_MAX_BYTES);
        U8(static_cast<uint8_t>(n));
        Bytes(s.data(), n);
    }
    void Data(const std::vector<uint8_t>& d)
    {
        const size_t n = std::min(d.size(), NET_PLAYER_DATA_MAX);
        U8(static_cast<uint8_t>(n));
        Bytes(d.data(), n);
    }
};

struct Reader {
    const uint8_t* p;
    size_t left;
    bool ok = true;
    // Tests before the cursor moves. After one failure even a read that would fit is refused, so
    // later numbers come back as 0 instead of from a shifted place.
    bool Need(size_t n)
    {
        if (!ok || left < n)
            ok = false;
        return ok;
    }
    uint8_t U8()
    {
        if (!Need(1))
            return 0;
        left--;
        return *p++;
    }
    uint16_t U16()
    {
        // Read in its own statement because the operands of | have no fixed order; bytes 34 12
        // must give 0x1234.
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; i++)
            v |= static_cast<uint32_t>(U8()) << (8 * i);
        return v;
    }
    void Guid(NetGuid& g)
    {
        if (!Need(sizeof g.bytes))
            return;
        std::memcpy(g.bytes, p, sizeof g.bytes);
        p += sizeof g.bytes;
        left -= sizeof g.bytes;
    }
    // False with ok still set means the sender had no name; false with ok cleared means a
    // malformed field. Callers that need a name must turn the first case into a failure
    // themselves.
    bool Text(std::string& s)
    {
        const uint8_t n = U8();
        if (n == NO_NAME)
            return false;
        if (n > NET_NAME_MAX_BYTES) {
            ok = false;
            return false;
        }
        if (!Need(n))
            return false;
        s = PrintableNetText(reinterpret_cast<const char*>(p), n, NET_NAME_MAX_BYTES);
        // Moves by the length on the wire, not by s.size(): the text may have ended early at a
        // zero byte, and the next field starts after all n bytes.
        p += n;
        left -= n;
        return true;
    }
    void Data(std::vector<uint8_t>& d, size_t max)
    {
        const uint8_t n = U8();
        if (n > max)
            ok = false;
        if (!Need(n))
            return;
        d.assign(p, p + n);
        p += n;
        left -= n;
    }
    void Rest(std::vector<uint8_t>& d, size_t max)
    {
        // The payload has no length on the wire and takes what is left, so it must be the last
        // field read.
        if (left > max) {
            ok = false;
            return;
        }
        d.assign(p, p + left);
        p += left;
        left = 0;
    }
};

void WriteMember(Writer& w, const NetWireMember& m, bool full)
{
    w.U32(m.id);
    w.Text(m.hasShort, m.shortName);
    w.Text(m.hasLong, m.longName);
    if (!full)
        return;
    w.Data(m.data);
    w.U32(m.addressHost);
    w.U16(m.addressPort);
    w.U32(m.order);
}

void ReadMember(Reader& r, NetWireMember& m, bool full, bool numbered = true)
{
    m.id = r.U32();
    m.hasShort = r.Text(m.shortName);
    m.hasLong = r.Text(m.longName);
    // Fails both ways: a number of 0 where a player must have one, and a number such as 5 in a
    // request that may not carry one.
    if (numbered != (m.id != 0))
        r.ok = false;
    if (!full)
        return;
    r.Data(m.data, NET_PLAYER_DATA_MAX);
    m.addressHost = r.U32();
    m.addressPort = r.U16();
    m.order = r.U32();
}

void ReadMembers(Reader& r, std::vector<NetWireMember>& members, bool full)
{
    const uint8_t count = r.U8();
    // Checked before the resize, so the byte makes room for at most 8 members. If the bytes then
    // run out, the loop still ends after that many rounds.
    if (count > NET_WIRE_MAX_PLAYERS) {
        r.ok = false;
        return;
    }
    members.resize(count);
    for (auto& m : members)
        ReadMember(r, m, full);
}

void WriteMembers(Writer& w, const std::vector<NetWireMember>& members, bool full)
{
    const size_t count = std::min(members.size(), NET_WIRE_MAX_PLAYERS);
    w.U8(static_cast<uint8_t>(count));
    for (size_t i = 0; i < count; i++)
        WriteMember(w, members[i], full);
}

}  // namespace

std::string PrintableNetText(const char* text, size_t length, size_t max)
{
    std::string out;
    if (!text)
        return out;
    const size_t n = std::min(length, max);
    out.reserve(n);
    for (size_t i = 0; i < n && text[i] != '\0'; i++) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        out.push_back((c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?');
    }
    return out;
}

std::vector<uint8_t> WriteNetEnvelope(const NetEnvelope& e)
{
    Writer w;
    w.U8(e.kind);
    switch (e.kind) {
    case NET_ENV_HELLO:
        w.U16(e.version);
        w.Guid(e.instance);
        w.U32(e.rejoinId);
        break;
    case NET_ENV_WELCOME:
        w.Guid(e.instance);
        w.U32(e.sessionFlags);
        w.U32(e.maxPlayers);
        w.U32(e.order);
        w.U32(e.nextId);
        w.Text(true, e.sessionName);
        WriteMembers(w, e.members, true);
        break;
    case NET_ENV_REFUSE:
    case NET_ENV_CREATE_REFUSED:
        w.U32(e.result);
        break;
    case NET_ENV_CREATE_PLAYER:
    case NET_ENV_PLAYER_ADDED:
        WriteMember(w, e.members.empty() ? NetWireMember{} : e.members[0], true);
        if (e.kind == NET_ENV_PLAYER_ADDED)
            w.U8(e.yours);
        break;
    case NET_ENV_DESTROY_PLAYER:
    case NET_ENV_PLAYER_REMOVED:
        w.U32(e.id);
        break;
    case NET_ENV_SET_DATA:
        w.U32(e.id);
        w.Data(e.data);
        break;
    case NET_ENV_GAME:
        w.U32(e.from);
        w.U32(e.to);
        // At most 1 + 4 + 4 + 4096 = 4105 bytes in all, within the 4112 that ReadNetEnvelope
        // accepts.
        w.Bytes(e.payload.data(), std::min(e.payload.size(), NET_GAME_PAYLOAD_MAX));
        break;
    default:
        break;
    }
    return w.bytes;
}

int ReadNetEnvelope(const uint8_t* bytes, size_t size, NetEnvelope& e)
{
    if (!bytes || size == 0 || size > NET_ENVELOPE_MAX)
        return 0;
    Reader r{bytes, size};
    // Clears what an earlier use left, so fields this kind does not carry hold their defaults.
    e = NetEnvelope{};
    e.kind = r.U8();
    switch (e.kind) {
    case NET_ENV_HELLO:
        e.version = r.U16();
        r.Guid(e.instance);
        e.rejoinId = r.U32();
        break;
    case NET_ENV_WELCOME:
        r.Guid(e.instance);
        e.sessionFlags = r.U32();
        e.maxPlayers = r.U32();
        e.order = r.U32();
        e.nextId = r.U32();
        if (!r.Text(e.sessionName))
            r.ok = false;
        ReadMembers(r, e.members, true);
        if (e.maxPlayers > NET_WIRE_MAX_PLAYERS)
            r.ok = false;
        break;
    case NET_ENV_REFUSE:
    case NET_ENV_CREATE_REFUSED:
        e.result = r.U32();
        break;
    case NET_ENV_CREATE_PLAYER:
    case NET_ENV_PLAYER_ADDED: {
        NetWireMember m;
        // A guest's request carries no number yet.
        ReadMember(r, m, true, e.kind == NET_ENV_PLAYER_ADDED);
        e.members.push_back(m);
        if (e.kind == NET_ENV_PLAYER_ADDED)
            e.yours = r.U8();
        break;
    }
    case NET_ENV_DESTROY_PLAYER:
    case NET_ENV_PLAYER_REMOVED:
        e.id = r.U32();
        break;
    case NET_ENV_SET_DATA:
        e.id = r.U32();
        r.Data(e.data, NET_PLAYER_DATA_MAX);
        break;
    case NET_ENV_GAME:
        e.from = r.U32();
        e.to = r.U32();
        r.Rest(e.payload, NET_GAME_PAYLOAD_MAX);
        break;
    default:
        return 0;
    }
    // Bytes left over count as malformed too: a REFUSE is exactly 5 bytes, and a sixth makes the
    // result 0.
    return (r.ok && r.left == 0) ? 1 : 0;
}

std::vector<uint8_t> WriteNetQuery(const NetDiscoveryQuery& query)
{
    Writer w;
    w.Bytes(QUERY_MARK, sizeof QUERY_MARK);
    w.U16(NET_WIRE_VERSION);
    w.U8(query.kind);
    w.Guid(query.guid);
    // The fields fill only the front; zeros bring the query to the one size ReadNetQuery accepts,
    // which is also the largest answer ReadNetAnswer takes.
    w.bytes.resize(NET_QUERY_SIZE, 0);
    return w.bytes;
}

int IsNetQuery(const uint8_t* bytes, size_t size)
{
    // Looks at the mark alone, so a query of another version or size still counts as one here and
    // is then refused by ReadNetQuery.
    return (bytes && size >= sizeof QUERY_MARK && std::memcmp(bytes, QUERY_MARK, sizeof QUERY_MARK) == 0) ? 1 : 0;
}

int ReadNetQuery(const uint8_t* bytes, size_t size, NetDiscoveryQuery& query)
{
    if (!IsNetQuery(bytes, size) || size != NET_QUERY_SIZE)
        return 0;
    Reader r{bytes + sizeof QUERY_MARK, size - sizeof QUERY_MARK};
    if (r.U16() != NET_WIRE_VERSION)
        return 0;
    query.kind = r.U8();
    r.Guid(query.guid);
    if (query.kind != NET_DISCOVER_SESSIONS && query.kind != NET_DISCOVER_PLAYERS)
        return 0;
    // No test of r.left here, unlike the other readers: the padding is still unread, and its
    // content is not looked at.
    return r.ok ? 1 : 0;
}

std::vector<uint8_t> WriteNetAnswer(const NetDiscoveryAnswer& answer)
{
    Writer w;
    w.Bytes(ANSWER_MARK, sizeof ANSWER_MARK);
    w.U16(NET_WIRE_VERSION);
    w.U8(answer.kind);
    w.Guid(answer.instance);
    if (answer.kind == NET_DISCOVER_SESSIONS) {
        w.Guid(answer.application);
        w.U32(answer.flags);
        w.U32(answer.maxPlayers);
        w.U32(answer.currentPlayers);
        w.Text(true, answer.name);
    } else {
        // Numbers and names only. Eight members take at most 8 * (4 + 64 + 64) = 1056 bytes, which
        // leaves room for the fields before them within 1200.
        WriteMembers(w, answer.players, false);
    }
    return w.bytes;
}

int ReadNetAnswer(const uint8_t* bytes, size_t size, NetDiscoveryAnswer& answer)
{
    if (!bytes || size < sizeof ANSWER_MARK || size > NET_QUERY_SIZE ||
        std::memcmp(bytes, ANSWER_MARK, sizeof ANSWER_MARK) != 0)
        return 0;
    Reader r{bytes + sizeof ANSWER_MARK, size - sizeof ANSWER_MARK};
    answer = NetDiscoveryAnswer{};
    if (r.U16() != NET_WIRE_VERSION)
        return 0;
    answer.kind = r.U8();
    r.Guid(answer.instance);
    if (answer.kind == NET_DISCOVER_SESSIONS) {
        r.Guid(answer.application);
        answer.flags = r.U32();
        answer.maxPlayers = r.U32();
        answer.currentPlayers = r.U32();
        if (!r.Text(answer.name))
            r.ok = false;
        if (answer.maxPlayers > NET_WIRE_MAX_PLAYERS || answer.currentPlayers > answer.maxPlayers)
            r.ok = false;
    } else if (answer.kind == NET_DISCOVER_PLAYERS) {
        ReadMembers(r, answer.players, false);
    } else {
        return 0;
    }
    return (r.ok && r.left == 0) ? 1 : 0;
}

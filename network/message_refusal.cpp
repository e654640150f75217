/*
 * Tallies refusals per kind and keeps the latest line, while the sum over the kinds decides what
 * reaches standard error.
 */
#include "network/message_refusal.h"

#include <cstdio>

namespace {

constexpr int LOGGED_IN_FULL = 20;
constexpr int LOG_EVERY = 1000;

int g_counts[REFUSAL_KIND_COUNT] = {};
std::string g_last;

const char* KindName(RefusalKind kind)
{
    switch (kind) {
    case REFUSED_SIZE: return "size";
    case REFUSED_SENDER: return "sender";
    case REFUSED_RANGE: return "range";
    default: return "?";
    }
}

}  // namespace

void RefuseMessage(RefusalKind kind, uint8_t type, uint32_t sender, const char* what)
{
    // An unknown kind counts as a range refusal, which keeps the index below inside g_counts.
    if (kind < 0 || kind >= REFUSAL_KIND_COUNT)
        kind = REFUSED_RANGE;
    ++g_counts[kind];
    char line[160];
    std::snprintf(line, sizeof line, "network: refused message %u from %u (%s: %s)", static_cast<unsigned>(type),
                  static_cast<unsigned>(sender), KindName(kind), what ? what : "");
    // Kept even when the line is not printed.
    g_last = line;
    // This refusal is already in the total: 1 to 20 print in full, 21 to 999 print nothing, then
    // 1000, 2000 and so on print with the count.
    const int total = RefusalTotal();
    if (total <= LOGGED_IN_FULL)
        std::fprintf(stderr, "%s\n", line);
    else if (total % LOG_EVERY == 0)
        std::fprintf(stderr, "%s; %d refused so far\n", line, total);
}

int RefusalCount(RefusalKind kind)
{
    return (kind >= 0 && kind < REFUSAL_KIND_COUNT) ? g_counts[kind] : 0;
}

int RefusalTotal()
{
    int total = 0;
    for (int count : g_counts)
        total += count;
    return total;
}

const std::string& LastRefusalForTest()
{
    return g_last;
}

void ResetRefusalsForTest()
{
    for (int& count : g_counts)
        count = 0;
    g_last.clear();
}

// The one way a received message is refused: counted, logged and acted on no further.
// Every check of what a peer sent (its size, its sender's right to send it at that moment,
// the range of each field) ends here, so a refusal is the same wherever it is made.
#pragma once

#include <cstdint>
#include <string>

// Why a message was refused, for the log line.
enum RefusalKind : int {
    REFUSED_SIZE = 0,    // not the size of its type
    REFUSED_SENDER = 1,  // the sender may not send it now, or not about that seat
    REFUSED_RANGE = 2,   // a field outside what the game can produce
    REFUSAL_KIND_COUNT = 3,
};

// Counts and logs one refused message of that type from sender; what names the field or
// the rule it broke. The first lines go to standard error in full, later ones only now
// and then with the count, so a flood of refusals cannot flood the log.
void RefuseMessage(RefusalKind kind, uint8_t type, uint32_t sender, const char* what);

// Refusals since the reset, of one kind or of all.
int RefusalCount(RefusalKind kind);
int RefusalTotal();

// For tests: the log line of the latest refusal ("" when none) and a reset.
const std::string& LastRefusalForTest();
void ResetRefusalsForTest();

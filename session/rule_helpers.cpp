#include "session/rule_helpers.h"

#include <cstdint>

#include "platform/random.h"

int RandomBelow(int n)
{
    const int16_t bound = static_cast<int16_t>(n);
    const int value = Random();
    if (bound == 0)
        return 0;
    return value % bound;
}

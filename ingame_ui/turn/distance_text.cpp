/*
 * Turns a distance into display text in two steps: the value is first remapped to the shown one,
 * and the unit is then chosen from that result, not from the true distance.
 */
#include "ingame_ui/turn/distance_text.h"

#include "ingame_ui/kit/ingame_texts.h"

#include <cstdio>

int32_t MapDisplayDistance(int32_t v)
{
    if (v >= 25600)
        return v;
    // Wide products: a distance read from a file may be far below any real one.
    if (v < 2560)
        return static_cast<int32_t>((static_cast<int64_t>(v) * 5) / 10);
    // At 2560 this gives 2702 - 1422 = 1280, the same as halving, so the two branches meet.
    return static_cast<int32_t>(((static_cast<int64_t>(v) * 95) / 90) - 1422);
}

void FormatDistance(int32_t v, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return;
    const int32_t d = MapDisplayDistance(v);
    double n = 0.0;
    int unit = 0;
    if (d >= 5120) {
        n = d / 256.0;
        unit = 0;
    } else if (d > 256) {
        n = (d * 3.0) / 256.0;
        unit = 1;
    } else {
        n = (d * 36.0) / 256.0;
        unit = 2;
    }
    std::snprintf(buffer, size, "%ld %s", static_cast<long>(n), InGameText(19, unit));
}

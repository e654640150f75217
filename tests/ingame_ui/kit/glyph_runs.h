// The texts a frame drew, read back from the recording library's glyph quads: each run
// is one text, its font, the pen's left edge and line, and its length in characters.
#pragma once

#include "tests/ingame_ui/kit/ingame_fixture.h"

#include <vector>

namespace ingame_test {

struct GlyphRun {
    int font;  // GameFonts index
    int x, y;  // the first glyph's top-left
    int n;     // characters
};

inline std::vector<GlyphRun> GlyphRuns()
{
    std::vector<GlyphRun> runs;
    for (const Quad& q : Quads) {
        if (q.texture < FONT_TEXTURE)
            continue;
        const int font = q.texture - FONT_TEXTURE;
        if (!runs.empty()) {
            GlyphRun& last = runs.back();
            if (last.font == font && last.y == q.y0 && q.x0 == last.x + (last.n * GLYPH_STEP)) {
                last.n++;
                continue;
            }
        }
        runs.push_back(GlyphRun{font, q.x0, q.y0, 1});
    }
    return runs;
}

// The runs of that many characters.
inline std::vector<GlyphRun> RunsOfLength(int n)
{
    std::vector<GlyphRun> found;
    for (const GlyphRun& r : GlyphRuns())
        if (r.n == n)
            found.push_back(r);
    return found;
}

}  // namespace ingame_test

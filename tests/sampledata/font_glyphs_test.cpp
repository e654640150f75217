// The sample fonts' own glyphs read as the letters they stand for.
#include "tools/sampledata/font_glyphs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The lowercase letters without an ascender start on the x-height, two rows down, as
// "a" does: one that starts higher reads as a digit or a capital ("g" as "9").
TEST(SampleFontGlyphs, LowercaseLettersWithoutAscendersStartOnTheXHeight)
{
    for (const char* p = "acegmnopqrsuvwxyz"; *p; ++p) {
        SCOPED_TRACE(std::string(1, *p));
        const uint8_t* rows = FontGlyphRows(static_cast<unsigned char>(*p));
        ASSERT_NE(rows, nullptr);
        EXPECT_EQ(rows[0], 0) << "row 0";
        EXPECT_EQ(rows[1], 0) << "row 1";
        EXPECT_NE(rows[2], 0) << "row 2";
    }
    // And none of them is drawn as a digit is.
    for (const char* p = "acegmnopqrsuvwxyz"; *p; ++p)
        for (char digit = '0'; digit <= '9'; ++digit)
            EXPECT_NE(std::memcmp(FontGlyphRows(static_cast<unsigned char>(*p)),
                                  FontGlyphRows(static_cast<unsigned char>(digit)), 7),
                      0)
                << *p << " and " << digit;
}

}  // namespace

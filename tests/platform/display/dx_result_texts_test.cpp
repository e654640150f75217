/*
 * Checks the texts given for DirectX result codes: long sentences from DXResultText, short names
 * from GetDDErrorText, and the message CheckDXResult shows. Both lookups give the same numbered
 * text for a code they don't know. CheckDXResult turns a code into 1 or 0 and shows the long text
 * on failure, which the test reads back from its install.
 */
#include "host/system/result_codes.h"
#include "platform/display/dx_result_texts.h"
#include "tests/fixtures/install_registry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DXResultTexts, FirstMatchingRowWins)
{
    struct Case {
        HostResult code;
        const char* text;
    };
    // The three invalid-parameter codes share one value in the Windows headers, so a lookup by
    // value can give them only one text.
    const Case cases[] = {
        {E_INVALIDARG_RESULT, "Invalid Params"},  // the drawing row, whichever part returned it
        {DIERR_INVALIDPARAM, "Invalid Params"},
        {DSERR_INVALIDPARAM, "Invalid Params"},
        {DDERR_WASSTILLDRAWING, "Was still drawing"},
        {E_FAIL_RESULT, "Undefined error condition"},
        {DDERR_OUTOFVIDEOMEMORY, "Out of video memory"},
        {DDERR_SURFACELOST, "Surface Lost"},
        {DIERR_INPUTLOST, "Access to the input device has been lost.  It must be re-acquired."},
        {DSERR_BADFORMAT, "The specified WAVE format is not supported"},
        {DSERR_NODRIVER, "No sound driver is available for use"},
        {DSERR_BUFFERLOST, "The buffer memory has been lost, and must be Restored."},
        {DSERR_UNINITIALIZED, "The Initialize() member on the Direct Sound Object has not been called or called "
                              "successfully before calls to other members."},
        {static_cast<HostResult>(0x8876014A), "No texture mapping hardware"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DXResultText(c.code), c.text) << std::hex << c.code;
}

TEST(DXResultTexts, UnknownCodesGetAGenericTextWithTheirNumber)
{
    // The number is printed as eight hex digits, so 127 becomes 0000007F and -1 becomes FFFFFFFF.
    EXPECT_STREQ(DXResultText(127), "Unknown error 0x0000007F");
    EXPECT_STREQ(DXResultText(-1), "Unknown error 0xFFFFFFFF");  // the end row is no answer
    EXPECT_STREQ(GetDDErrorText(127), "Unknown error 0x0000007F");
}

TEST(DXResultTexts, CheckShowsTheTextUnderTheCallersCaption)
{
    TestInstall install{"dx-texts"};
    // Success returns 1 and shows nothing; each failure below returns 0 and adds one message, in
    // call order.
    EXPECT_EQ(CheckDXResult(0, 1, "Sound"), 1);
    EXPECT_TRUE(install.Messages().empty());
    EXPECT_EQ(CheckDXResult(DSERR_NODRIVER, 1, "Sound"), 0);
    EXPECT_EQ(CheckDXResult(127, 1, "Movie"), 0);
    const auto messages = install.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, "Sound");
    EXPECT_EQ(messages[0].text, "No sound driver is available for use");
    EXPECT_EQ(messages[1].caption, "Movie");
    EXPECT_EQ(messages[1].text, "Unknown error 0x0000007F");
}

TEST(DDResultNames, ShortNames)
{
    EXPECT_STREQ(GetDDErrorText(DDERR_SURFACELOST), "SURFACE LOST");
    EXPECT_STREQ(GetDDErrorText(DDERR_NORASTEROPHW), "NO RASTE ROP HW");
    EXPECT_STREQ(GetDDErrorText(DDERR_NOZBUFFERHW), "NO Z BUFFER");
    EXPECT_STREQ(GetDDErrorText(DDERR_WRONGMODE), "WRONG MODE");
    EXPECT_STREQ(GetDDErrorText(E_INVALIDARG_RESULT), "INVALID PARAMS");
    // Success has no name: the result is a null pointer, so a caller must check it before
    // printing.
    EXPECT_EQ(GetDDErrorText(0), nullptr);
}

}  // namespace

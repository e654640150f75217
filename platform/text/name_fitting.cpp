/*
 * Shortens a name until the current font draws it within a pixel width. AbbreviateName tries the
 * name as it is, then with initials, then cut from the right, measuring with TextWidthOfPrefix.
 * The answer lies in one shared buffer, so a caller must use or copy it before the next call.
 */
#include "platform/text/name_fitting.h"

#include "platform/display/fonts.h"

#include <cstring>
#include <string>

char AbbreviatedName[ABBREVIATED_NAME_SIZE];

namespace {

void CopyBounded(char* to, int size, const char* from)
{
    std::strncpy(to, from, static_cast<size_t>(size - 1));
    to[size - 1] = '\0';
}

}  // namespace

int TextWidthOfPrefix(const char* text, int n)
{
    char prefix[TEXT_BUFFER_SIZE];
    if (n > TEXT_BUFFER_SIZE - 1)
        n = TEXT_BUFFER_SIZE - 1;
    if (n < 0)
        n = 0;
    const size_t length = strnlen(text, static_cast<size_t>(n));
    std::memcpy(prefix, text, length);
    prefix[length] = '\0';
    return GetTextWidth(prefix);
}

const char* AbbreviateName(const char* name, uint16_t maxWidth)
{
    if (!name)
        name = "";
    if (TextWidthOfPrefix(name, NAME_FIT_CHARACTERS) <= maxWidth) {
        CopyBounded(AbbreviatedName, ABBREVIATED_NAME_SIZE, name);
        return AbbreviatedName;
    }
    const int end = static_cast<int>(strnlen(name, NAME_FIT_CHARACTERS));
    // Trailing spaces are passed over first, so that the space found is the one before the last
    // word.
    int space = end - 1;
    while (space >= 0 && name[space] == ' ')
        space--;
    while (space >= 0 && name[space] != ' ')
        space--;

    // "JOHN PAUL SMITH" has end 15 and space 9: the J, the P after the space at 4, then the five
    // characters from 10 give "J. P. SMITH".
    std::string work;
    if (space < 0) {
        work = name;
    } else {
        work += name[0];
        work += ". ";
        for (int i = 1; i < space; i++) {
            if (name[i] == ' ') {
                work += name[i + 1];
                work += ". ";
            }
        }
        work.append(name + space + 1, static_cast<size_t>(end - (space + 1)));
    }
    CopyBounded(AbbreviatedName, ABBREVIATED_NAME_SIZE, work.c_str());
    int keep = static_cast<int>(strnlen(AbbreviatedName, NAME_FIT_CHARACTERS));
    while (keep > 0 && TextWidthOfPrefix(AbbreviatedName, keep) > maxWidth)
        keep--;
    AbbreviatedName[keep] = '\0';
    return AbbreviatedName;
}

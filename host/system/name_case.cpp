/*
 * Compares names byte by byte after folding A-Z, so the locale plays no part and lengths must
 * match.
 */
#include "host/system/name_case.h"

char HostFoldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool HostSameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (HostFoldCase(a[i]) != HostFoldCase(b[i]))
            return false;
    return true;
}

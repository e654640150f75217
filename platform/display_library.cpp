// Standing in until the display library is bound: SetDataPath only keeps the folder.
#include "platform/display_library.h"

#include <cstdio>

namespace {
char DataPath[512];
}

void SetDataPath(const char* path)
{
    std::snprintf(DataPath, sizeof DataPath, "%s", path ? path : "");
}

const char* GetDataPath()
{
    return DataPath;
}

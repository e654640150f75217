// The registry set-up tool's entry.
#include "setup/setup.h"

int main()
{
    return SetupMain();
}

// The host-name and address tool's entry.
#include "hostip/address_dialog.h"

int main()
{
    return HostipMain();
}

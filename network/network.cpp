#include "network/network.h"

// Standing in until network play is built: no connection, and that is no failure.
int InitNetwork()
{
    return 0;
}

// Standing in: no connection exists.
void ShutdownNetwork()
{
}

// Standing in: never in a network game.
void EndNetworkGame()
{
}

// Standing in: outside network games every player is local.
int IsPlayerLocal(int /*n*/)
{
    return 1;
}

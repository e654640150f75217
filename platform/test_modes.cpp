#include "platform/test_modes.h"

// Standing in until the test modes are built: returns at once.
void RunWindowTest(int, int, const char*, int)
{
}

// Standing in until the test modes are built: returns at once.
void RunDriverCycleTest(int, int, const char*, int)
{
}

// Standing in until the test modes are built: returns at once.
void RunCdLockTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunDisplayModeTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunGolferViewer()
{
}

// Standing in until the test modes are built: returns at once.
void RunRandomRectTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunNetworkTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunSpeechTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunSpriteTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunFontTest()
{
}

// Standing in until the test modes are built: returns at once.
void RunInputTest()
{
}

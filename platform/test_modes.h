// The command-line test modes: each runs a small test screen instead of the game.
#pragma once

// Run before start-up, with the arguments of WinMain.
void RunWindowTest(int instance, int previousInstance, const char* commandLine, int showCommand);
void RunDriverCycleTest(int instance, int previousInstance, const char* commandLine, int showCommand);

// Run after start-up.
void RunCdLockTest();
void RunDisplayModeTest();
void RunGolferViewer();
void RunRandomRectTest();
void RunNetworkTest();
void RunSpeechTest();
void RunSpriteTest();
void RunFontTest();
void RunInputTest();

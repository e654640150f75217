// The library's entries, with C linkage, as the game binds them by name. This header
// holds the display side and the entries that later work fills in; the hole
// (hole_scene.h) and the weather (scene_weather.h) declare their own.
#pragma once

#include "scene/core/library_interface.h"

#include <cstdint>

extern "C" {

// For tests: powers down and forgets the block, the services and every setting.
void ResetSceneLibraryForTest();


// Start-up, drivers and housekeeping.
int PreInitialise_(LibraryBlock* block);       // 0 refuses (no host services)
int Analyse_(int window, LibraryBlock* block);  // appends this library's driver; 1 when added
int PowerUp_(const char* dataPath, const char* dllPath, LibraryBlock* block, int* powerUpWord);
void PowerDown_();
void PreCloseDown_();
int InitialiseGolfLibraryI_();
void UninitialiseGolfLibraryI_();
// Mode index of the current driver, or -1 for a window of the client's size; 0 refuses.
int SelectDriverMode_(int window, int mode);
void UseVideoMemory_(int on);
void GetLibraryGlobals_(LibraryGlobals* globals);
int LoadDirectDraw_();
void UnloadDirectDraw_();
void ReleaseDD_();
void UploadPaths_(const char* dataPath, const char* dllPath);
void CloseCompositeFile_();
void SoundFunctions_(LoadSampleLibraryFunction load, FreeSampleLibraryFunction free, PlaySampleFunction play);
void Activate3D_();
void Deactivate3D_();
void WindowStateChange_(int window, int state);
void Terminate_();
[[noreturn]] void doexit_(const char* text, int code);  // prints the text, ends the program
void prmes_(const char* text);
void DebugMode_(int on);
int ModifyLibraryValue_(int which, int value);
int GetTableSize_();
void* GetMainVariables_();
void* GetProfileSampleAddress_();
void* GetProfAddress_();
void* GetProfileAddress_();
void* GetGolfCursorAddress_();
void DoScreenDump_();

// Rendering switches.
void SetGolfFlags_(GolfFlags flags);
GolfFlags GetGolfFlags_();
// The search for the fastest switches (scene_optimise.h): StartOptimise_ begins it,
// each Optimising_ call measures one test frame and is nonzero while it goes on.
void StartOptimise_();
int Optimising_();
void Optimize_();
void GolfActivateCheat_(int cheat);  // -1 switches every cheat off
int GolfCheats_();

// Frame, 2D and colours.
void Begin2D_();
void End2D_();
void Begin3D_();
void End3D_();
void BeginScene_();
void EndScene_();
void CopyToScreen_(int window);
void ClearBackBuffer_();
void EnableSoftwareCursor_(int window);
void DisableSoftwareCursor_();
// Loads a ".RAW" texture under the id (0..LIBRARY_MAX_TEXTURES-1); 1 loaded, 0 not.
int LoadXTexture_(int id, const char* path, int flags);
// A textured quad (corners top-left, top-right, bottom-right, bottom-left); keyed skips black texels.
void DrawXTexture_(const TexturedVertex* vertices, int count, int textureId, int keyed);
// A filled polygon (3 or more corners) or rectangle (2 corners) in a library colour,
// translucent through a glass table when one is given.
void DrawPoly_(const ScreenVertex* vertices, int count, int colour, const uint8_t* glassTable, int mode);
int GetNearestColour_(int red, int green, int blue);
int GetNearestColourRender_(int red, int green, int blue, int mode);
// Fills a glass table for a colour at a strength (0..255, 255 opaque).
void SetGlassColour_(int red, int green, int blue, int strength, uint8_t* table);
void DisplaySprite_(int sprite, int x, int y);

// Views and screen positions.
void SetView_(float x, float z, float h, int heading, int pitch);
void GetView_(float* x, float* z, float* h, int* heading, int* pitch);
void AddDisplayWindow_(int width, int height, int x, int y, float zoom, float aspect, float cameraX, float cameraZ,
                       float cameraH, int heading, int pitch);
void SetDisplayWindow_(int width, int height, int x, int y, float zoom, float aspect, float cameraX, float cameraZ,
                       float cameraH, int heading, int pitch);
void ResetDisplayWindows_();
void ConvertToScreen_(float x, float z, float h, float* screenX, float* screenY, float* depth);
void ScreenToWorld_(float screenX, float screenY, float* x, float* z);
void GetWorldMapPosition_(float screenX, float screenY, float* x, float* z);
void StaticViewMode_(int on);
void NewStaticViewMode_(float x, float z, float h, int on);
void ViewFromGolfersOnly_(int on);
void SwingometerTime_(int width, int height, int x, int y, int on);
void PauseGolf_(int on);

// Hole and world.
void SetLines_(const WorldVertex* points, int pointCount, const void* segments, int segmentCount);
void SetFlagPosition_(float x, float z, int shown);
void RemoveFlag_();
void PlacePolyInWorld_(const WorldVertex* vertices, int count, int colour, const uint8_t* glassTable, int a, int b,
                       int c);
void PlaceSpriteInWorld_(float x, float z, float h, float width, float height, int kind, int value);
void SetMapPosition_(int width, int height, int x, int y, float centreX, float centreZ, int angle, float scale);
void DisableMap_();
void DrawMapPoly_(const WorldVertex* vertices, int count, int colour, const uint8_t* glassTable, int mode);
void SetGroundLightDirection_(float x, float y, float z);

// Golfers and models.
void InitialiseDisplayGolfers_(int lowColour);
void UninitialiseDisplayGolfers_();
void DisplayGolfers_();
int CreateGolfer_(int model);                 // handle, below 0 on failure
int CreateAGolfer_(int model, int variant);   // handle, below 0 on failure
void DestroyGolfer_(int golfer);
int CreateStaticModel_(const char* name);     // handle, -1 for none
void DestroyStaticModel_(int model);
void SetGolferPosition_(int golfer, float x, float z, int heading, float scale);
void SetGolferPositionWithZ_(int golfer, float x, float z, float h, int heading, float scale);
void StartGolferAnimation_(int golfer, int group, int clip, int a, int b, int flag);
void StopGolferAnimation_(int golfer);
int GolferAnimationPlaying_(int golfer);
int LoadAnimationGroup_(const char* name, int flag);  // handle, -1 on failure
void RemoveAnimationGroup_(int group);
int AnimationFrames_(int group, int clip);
void SetGolferFrame_(int golfer, int group, int clip, int frame);
void ResetGolfTimer_();
int LoadGolferTextureSet_(int golfer, const int32_t* looks);  // below 0 on failure
void DestroyGolferTextureSet_(int golfer);
int GetGolferTextureSetInfo_(int golfer);
void SetGolferLightDirection_(float x, float y, float z);
void GetEndOfClubOffset_(int golfer, float* a, float* b, float* c);
void GetTrophyOffset_(int group, int a, int b, float* u, float* v, float* w);
void GetModelEndOfClubOffset_(int golfer, int group, int clip, int frame, float* a, float* b, float* c);
void GetLowestHandOffset_(int group, int clip, float* a, float* b, float* c);
void WaterGolfer_(int golfer, float h, int inWater);
void GolferTreeHide_(int golfer);
}

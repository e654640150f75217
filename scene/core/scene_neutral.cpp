// The entries the game binds that this library does not do yet: each takes its
// arguments and does nothing or answers its neutral value, until the simulation's
// drawing makes it real.
#include "scene/core/scene_entries.h"

namespace {

void ZeroFloats(float* a, float* b, float* c)
{
    if (a)
        *a = 0.0f;
    if (b)
        *b = 0.0f;
    if (c)
        *c = 0.0f;
}

}  // namespace

extern "C" {

void PreCloseDown_() {}                              // neutral: nothing to do before closing
int InitialiseGolfLibraryI_() { return 0; }          // neutral: never called
void UninitialiseGolfLibraryI_() {}                  // neutral: never called
int LoadDirectDraw_() { return 0; }                  // neutral: never called
void UnloadDirectDraw_() {}                          // neutral: never called
void ReleaseDD_() {}                                 // neutral: never called
void WindowStateChange_(int, int) {}                 // neutral: never called
void Terminate_() {}                                 // neutral: never called
void prmes_(const char*) {}                          // neutral: no message output
void DebugMode_(int) {}                              // neutral: no debug mode
int ModifyLibraryValue_(int, int) { return 0; }      // neutral: no values to modify
int GetTableSize_() { return 0; }                    // neutral: no table
void* GetMainVariables_() { return nullptr; }        // neutral: no variables lent
void* GetProfileSampleAddress_() { return nullptr; } // neutral: no profiling
void* GetProfAddress_() { return nullptr; }          // neutral: no profiling
void* GetProfileAddress_() { return nullptr; }       // neutral: no profiling
void* GetGolfCursorAddress_() { return nullptr; }    // neutral: no cursor lent
void DoScreenDump_() {}                              // neutral: no screen dumps

void Optimize_() {}                                  // neutral: StartOptimise_ does the work
int GolfCheats_() { return 0; }                      // neutral: no cheats reported

void BeginScene_() {}                                // neutral: Begin3D_ brackets the scene
void EndScene_() {}                                  // neutral: End3D_ brackets the scene
int GetNearestColour_(int, int, int) { return 0; }   // neutral: GetNearestColourRender_ answers
void DisplaySprite_(int, int, int) {}                // neutral: no library sprites

void SetView_(float, float, float, int, int) {}      // neutral: views not drawn yet
void GetView_(float* x, float* z, float* h, int* heading, int* pitch)  // neutral: the origin, level
{
    ZeroFloats(x, z, h);
    if (heading)
        *heading = 0;
    if (pitch)
        *pitch = 0;
}
void StaticViewMode_(int) {}                         // neutral: never called
void ViewFromGolfersOnly_(int) {}                    // neutral: never called
void SwingometerTime_(int, int, int, int, int) {}    // neutral: no swing meter timing yet


}

// The bound entries of the 3D display library: every call the game makes into the
// library goes through this table, filled by the binding when a driver is powered up.
// Entries must not be called while no driver is up. Units are the library's
// (X = x * 8192 / 440, Z = 524288 - z * 8192 / 440, heights like X).
#pragma once

#include "scene/terrain/hole_scene.h"
#include "scene/core/scene_entries.h"
#include "scene/terrain/scene_weather.h"

#include <cstdint>
#include <type_traits>

// A translucency table the library fills for one colour and strength.
struct GlassTable {
    uint8_t entries[LIBRARY_GLASS_TABLE_SIZE];
};

// Every entry name, in the order the binding looks them up.
#define LIBRARY_ENTRY_NAMES(X) \
    /* Start-up, drivers and housekeeping */ \
    X(PreInitialise_) X(Analyse_) X(PowerUp_) X(PowerDown_) X(PreCloseDown_) X(InitialiseGolfLibraryI_) \
    X(UninitialiseGolfLibraryI_) X(SelectDriverMode_) X(UseVideoMemory_) X(GetLibraryGlobals_) \
    X(LoadDirectDraw_) X(UnloadDirectDraw_) X(ReleaseDD_) X(UploadPaths_) X(CloseCompositeFile_) \
    X(SoundFunctions_) X(Activate3D_) X(Deactivate3D_) X(WindowStateChange_) X(Terminate_) X(doexit_) X(prmes_) \
    X(DebugMode_) X(ModifyLibraryValue_) X(GetTableSize_) X(GetMainVariables_) X(GetProfileSampleAddress_) \
    X(GetProfAddress_) X(GetProfileAddress_) X(GetGolfCursorAddress_) X(DoScreenDump_) \
    /* Rendering switches */ \
    X(SetGolfFlags_) X(GetGolfFlags_) X(StartOptimise_) X(Optimising_) X(Optimize_) X(GolfActivateCheat_) \
    X(GolfCheats_) \
    /* Frame, 2D and colours */ \
    X(Begin2D_) X(End2D_) X(Begin3D_) X(End3D_) X(BeginScene_) X(EndScene_) X(CopyToScreen_) X(ClearBackBuffer_) \
    X(EnableSoftwareCursor_) X(DisableSoftwareCursor_) X(LoadXTexture_) X(DrawXTexture_) X(DrawPoly_) \
    X(GetNearestColour_) X(GetNearestColourRender_) X(SetGlassColour_) X(DisplaySprite_) \
    /* Views and screen positions */ \
    X(SetView_) X(GetView_) X(AddDisplayWindow_) X(SetDisplayWindow_) X(ResetDisplayWindows_) \
    X(ConvertToScreen_) X(ScreenToWorld_) X(GetWorldMapPosition_) X(StaticViewMode_) X(NewStaticViewMode_) \
    X(ViewFromGolfersOnly_) X(SwingometerTime_) X(PauseGolf_) \
    /* Hole, world and weather */ \
    X(LoadAHole_) X(UnloadHole_) X(DisplayCurrentHole_) X(GroundZ_) X(SetLines_) X(SetFogging_) X(NoFogging_) \
    X(SetWindStrength_) X(SetRain_) X(EnableBalloons_) X(SetFlagPosition_) X(RemoveFlag_) X(PlacePolyInWorld_) \
    X(PlaceSpriteInWorld_) X(SetMapPosition_) X(DisableMap_) X(DrawMapPoly_) X(SetGroundLightDirection_) \
    /* Golfers and models */ \
    X(InitialiseDisplayGolfers_) X(UninitialiseDisplayGolfers_) X(DisplayGolfers_) X(CreateGolfer_) \
    X(CreateAGolfer_) X(DestroyGolfer_) X(CreateStaticModel_) X(DestroyStaticModel_) X(SetGolferPosition_) \
    X(SetGolferPositionWithZ_) X(StartGolferAnimation_) X(StopGolferAnimation_) X(GolferAnimationPlaying_) \
    X(LoadAnimationGroup_) X(RemoveAnimationGroup_) X(AnimationFrames_) X(SetGolferFrame_) X(ResetGolfTimer_) \
    X(LoadGolferTextureSet_) X(DestroyGolferTextureSet_) X(GetGolferTextureSetInfo_) X(SetGolferLightDirection_) \
    X(GetEndOfClubOffset_) X(GetTrophyOffset_) X(GetModelEndOfClubOffset_) X(GetLowestHandOffset_) \
    X(WaterGolfer_) X(GolferTreeHide_)

// One slot per entry, typed by the library's own declaration of it, so that the game can
// never call an entry through a type the library does not define it with.
struct LibraryEntryTable {
#define LIBRARY_ENTRY_SLOT(name) decltype(&::name) name;
    LIBRARY_ENTRY_NAMES(LIBRARY_ENTRY_SLOT)
#undef LIBRARY_ENTRY_SLOT
};

// Every name has its slot and nothing else is in the table.
#define LIBRARY_ENTRY_COUNT_ONE(name) +1
inline constexpr int LIBRARY_ENTRY_COUNT = 0 LIBRARY_ENTRY_NAMES(LIBRARY_ENTRY_COUNT_ONE);
#undef LIBRARY_ENTRY_COUNT_ONE
static_assert(LIBRARY_ENTRY_COUNT == 114);
static_assert(sizeof(LibraryEntryTable) == LIBRARY_ENTRY_COUNT * sizeof(void (*)()));
#define LIBRARY_ENTRY_SAME_TYPE(name) \
    static_assert(std::is_same_v<decltype(LibraryEntryTable::name), decltype(&::name)>, #name);
LIBRARY_ENTRY_NAMES(LIBRARY_ENTRY_SAME_TYPE)
#undef LIBRARY_ENTRY_SAME_TYPE

extern LibraryEntryTable LibraryEntries;

// Empties the table (every entry null), as before the first binding.
void ResetLibraryEntries();

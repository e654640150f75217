/*
 * Writes the palettes, sprites, control sprites, course pictures and language files of the sample
 * install in turn, stopping at the first failure.
 */
#include "tools/sampledata/sample_graphics.h"

#include "tools/sampledata/control_sprites.h"
#include "tools/sampledata/course_pictures.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/language_files.h"
#include "tools/sampledata/sprite_files.h"

int WritePaletteFiles(const std::string& install, std::string* error)
{
    // The three files get the same palette under different names.
    for (const char* name : {"gfx2\\frontend.pal", "gfx2\\InGame.pal", "gfx2\\Default.pal"}) {
        if (!WriteText(InstallPath(install, name), BuildJascPalette(SamplePalette()))) {
            if (error)
                *error = std::string("cannot write ") + name;
            return 0;
        }
    }
    return 1;
}

int WriteSampleGraphics(const std::string& install, std::string* error)
{
    // Each && runs the next writer only if the last one succeeded; the result becomes 1 or 0.
    return WritePaletteFiles(install, error) && WriteSampleSprites(install, error) &&
           WriteControlSprites(install, error) && WriteCoursePictures(install, error) &&
           WriteLanguageFiles(install, error);
}

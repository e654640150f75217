/*
 * Builds each movie of the sample install in memory as a plan and hands it to the AVI writer. A
 * plan function sets the picture kind, size and rate, draws the frames one by one and, for the
 * intro, credits and menu music, adds a synthesised track. Most pictures are drawn as RGB canvases
 * and turned into sample palette indices when the movie has 8 bits; the intro is drawn straight in
 * indices of its own palette, so that palette changes can fade it. Sound is summed as floats in a
 * Wave, normalised and only then converted to PCM. WriteSampleMovies drives all this and stops at
 * the first file that cannot be written.
 */
#include "tools/sampledata/movie_files.h"

#include "tools/sampledata/canvas.h"
#include "tools/sampledata/course_pictures.h"
#include "tools/sampledata/image_files.h"
#include "tools/sampledata/sample_courses.h"
#include "tools/sampledata/sound_files.h"
#include "tools/sampledata/sound_synthesis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace {

// Samples per second of every track made here; times in seconds are multiplied by it to get a
// sample position, so 0.5 s is sample 11025.
constexpr uint32_t RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Colour = std::array<uint8_t, 3>;

// Splits 0xRRGGBB into its bytes, red first: 0x50A040 becomes {0x50, 0xA0, 0x40}. The casts drop
// the higher bits.
Colour Rgb(uint32_t c)
{
    return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
}

// Colour tables padded to 256 entries.
std::vector<Colour> Padded(std::vector<Colour> colours)
{
    // Existing entries keep their index and black fills the rest; a longer table would be cut to
    // 256.
    colours.resize(256, Colour{0, 0, 0});
    return colours;
}

std::vector<Colour> SampleColours()
{
    return Padded(SamplePalette());
}

// A canvas as indices of the sample palette (colours looked up once each).
std::vector<uint32_t> ToSampleIndices(const Canvas& canvas)
{
    // Kept for the whole run and shared by all movies, which works because the key is the colour
    // alone and the palette is the same on each call. There is no lock, so calls must come from
    // one thread.
    static std::unordered_map<uint32_t, uint8_t> cache;
    std::vector<uint32_t> out(canvas.pixels.size());
    for (size_t i = 0; i < out.size(); ++i) {
        const uint32_t c = canvas.pixels[i];
        auto it = cache.find(c);
        // The palette search runs only the first time a colour is seen; the few flat colours of
        // these pictures make nearly every pixel a cache hit.
        if (it == cache.end())
            it = cache.emplace(c, NearestPaletteIndex(SamplePalette(), c)).first;
        out[i] = it->second;
    }
    return out;
}

// Frames of a picture kind: 8 bits as sample-palette indices, else the RGB itself.
std::vector<uint32_t> FramePixels(const Canvas& canvas, bool eightBits)
{
    return eightBits ? ToSampleIndices(canvas) : canvas.pixels;
}

// An index picture with the sample font drawn in one index.
struct IndexPicture {
    int width;
    int height;
    std::vector<uint32_t> pixels;

    // Clips the rectangle to the picture, so callers may pass positions partly or wholly outside
    // it; the sliding title, the rising subtitle and the fairway rely on this. A width or height
    // of zero or less draws nothing.
    void Fill(int x, int y, int w, int h, uint32_t index)
    {
        for (int yy = std::max(y, 0); yy < std::min(y + h, height); ++yy)
            for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx)
                pixels[static_cast<size_t>(yy) * width + xx] = index;
    }
    // Draws point by point through Fill and so is clipped too. Radius 2 gives 13 pixels, in rows
    // of 1, 3, 5, 3 and 1.
    void Disc(int cx, int cy, int r, uint32_t index)
    {
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r)
                    Fill(cx + x, cy + y, 1, 1, index);
    }
    void Text(int x, int y, const std::string& text, int scale, uint32_t index)
    {
        for (unsigned char ch : text) {
            // An empty range to start with: if last stays below first, the glyph draws nothing and
            // counts as a space.
            int first = 0;
            int last = -1;
            SampleGlyphColumns(ch, &first, &last);
            const uint8_t* rows = SampleGlyphRows(ch);
            // Bit 0x10 is the leftmost column. Subtracting first puts the glyph's first inked
            // column at x, so letters are spaced by their ink and not by a fixed cell.
            for (int r = 0; r < GLYPH_ROWS; ++r)
                for (int c = first; c <= last; ++c)
                    if (rows[r] & (0x10 >> c))
                        Fill(x + (c - first) * scale, y + r * scale, scale, scale, index);
            // Moves on by the inked width plus one blank column, or by three columns for a blank
            // glyph. Columns 0 to 4 at scale 4 advance 24 pixels. Titles are centred with
            // SampleTextWidth, so the two must agree on this spacing.
            x += (last >= first ? last - first + 2 : 3) * scale;
        }
    }
};

IndexPicture NewPicture(int width, int height, uint32_t index)
{
    return IndexPicture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, index)};
}

// Adds the sound on top of what is already there, starting at the given time, and cuts off
// whatever would run past the end of into. Sums are not limited here, so the caller normalises
// before converting to PCM.
void Mix(Wave& into, const Wave& sound, double atSeconds, float gain)
{
    const size_t at = static_cast<size_t>(atSeconds * RATE);
    for (size_t i = 0; i < sound.size() && at + i < into.size(); ++i)
        into[at + i] += sound[i] * gain;
}

// A soft note: sine with a short rise and a decay that ends inside its time.
void Note(Wave& into, double frequency, double at, double length, float level)
{
    const size_t start = static_cast<size_t>(at * RATE);
    const size_t frames = static_cast<size_t>(length * RATE);
    for (size_t i = 0; i < frames && start + i < into.size(); ++i) {
        const double t = static_cast<double>(i) / RATE;
        // Rising from zero over the first 10 ms avoids a click at the start of the note.
        const double rise = std::min(1.0, t / 0.01);
        // Falls in a straight line from 1 to nearly 0 and is squared below, so a note is at a
        // quarter of its level halfway through and almost silent when the next one starts.
        const double fall = 1.0 - static_cast<double>(i) / static_cast<double>(frames);
        into[start + i] += static_cast<float>(level * rise * fall * fall * std::sin(2 * PI * frequency * t));
    }
}

// Equal temperament, twelve steps to a doubling: 0 is 440 Hz, 12 is 880 Hz and 3 is about 523 Hz.
double Pitch(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Takes 16-bit samples as bytes and writes each byte pair twice, once for each channel: {1, 2, 3,
// 4} becomes {1, 2, 1, 2, 3, 4, 3, 4}. An odd last byte is dropped.
std::vector<uint8_t> Stereo(const std::vector<uint8_t>& mono16)
{
    std::vector<uint8_t> out;
    out.reserve(mono16.size() * 2);
    for (size_t i = 0; i + 1 < mono16.size(); i += 2) {
        out.insert(out.end(), {mono16[i], mono16[i + 1], mono16[i], mono16[i + 1]});
    }
    return out;
}

// The intro's palette: entry 0 black, 1-32 the sky from top to horizon, then the ground,
// the flag, the ball and the titles.
enum IntroColour : uint32_t {
    SKY = 1,
    // Has to stay SKY + 32, since IntroColours fills 32 sky entries from SKY on and would
    // otherwise run into the fixed colours.
    FAIRWAY = 33,
    ROUGH,
    GREEN,
    POLE,
    FLAG,
    BALL,
    TITLE,
    SUBTITLE,
    TEE,
    // One past the last colour in use, 42; it sizes the table and bounds the fade loop, so new
    // colours go before it.
    INTRO_COLOURS
};

std::vector<Colour> IntroColours()
{
    std::vector<Colour> c(INTRO_COLOURS, Colour{0, 0, 0});
    const uint32_t top = MOVIE_INTRO_SKY_TOP;
    const uint32_t bottom = 0x98C8F0;
    // Dividing by 31 and not 32 makes entry 0 exactly the top colour and entry 31 exactly the
    // horizon colour. The arithmetic is signed because a channel may fall as well as rise.
    for (int i = 0; i < 32; ++i) {
        auto mixChannel = [&](int shift) {
            const int a = (top >> shift) & 0xFF;
            const int b = (bottom >> shift) & 0xFF;
            return static_cast<uint8_t>(a + (b - a) * i / 31);
        };
        c[SKY + i] = {mixChannel(16), mixChannel(8), mixChannel(0)};
    }
    c[FAIRWAY] = Rgb(0x50A040);
    c[ROUGH] = Rgb(0x306828);
    c[GREEN] = Rgb(0x78D868);
    c[POLE] = Rgb(0xE8E8E8);
    c[FLAG] = Rgb(0xE03030);
    c[BALL] = Rgb(0xFFFFFF);
    c[TITLE] = Rgb(MOVIE_INTRO_TITLE);
    c[SUBTITLE] = Rgb(0xF0F0F0);
    c[TEE] = Rgb(0xB0B0B0);
    return c;
}

}  // namespace

// A non-zero eightBits gives palette indices with the sample colour table; otherwise the frames
// keep their RGB values and the plan gets no table.
AviMoviePlan LogoMoviePlan(int eightBits)
{
    AviMoviePlan plan;
    plan.video = eightBits ? AviVideoKind::RAW8 : AviVideoKind::RAW16;
    plan.width = LOGO_MOVIE_WIDTH;
    plan.height = LOGO_MOVIE_HEIGHT;
    plan.rate = 10;
    if (eightBits)
        plan.colours = SampleColours();
    // Twenty frames at 10 a second last 2 s. The ball's centre runs from x = 6 in frame 0 to 6 +
    // 19 * 52 / 19 = 58 in frame 19, the same distance from both sides of the 64 pixel picture.
    for (int f = 0; f < 20; ++f) {
        Canvas c = MakeCanvas(LOGO_MOVIE_WIDTH, LOGO_MOVIE_HEIGHT, 0x000033);
        FillEllipse(c, 32, 22, 30, 17, MOVIE_LOGO_BADGE);
        const std::string name = "TARNBECK";
        DrawSampleText(c, 32 - SampleTextWidth(name, 1) / 2, 16, name, 1, 0xFFFFFF);
        // The ball rolls along the badge's foot, left to right.
        FillEllipse(c, 6 + f * 52 / 19, 42, 2, 2, 0xFFFFFF);
        plan.frames.push_back(FramePixels(c, eightBits != 0));
    }
    return plan;
}

AviMoviePlan IntroMoviePlan()
{
    AviMoviePlan plan;
    plan.video = AviVideoKind::RLE8;
    plan.width = INTRO_MOVIE_WIDTH;
    plan.height = INTRO_MOVIE_HEIGHT;
    plan.rate = 15;
    plan.keyEvery = 15;
    // The unpadded table stays at hand because the fades below scale these colours afresh each
    // time; the plan gets a copy filled up to 256.
    const std::vector<Colour> colours = IntroColours();
    plan.colours = Padded(colours);
    const int w = INTRO_MOVIE_WIDTH;
    const int h = INTRO_MOVIE_HEIGHT;
    const std::string title = "BIRDWOOD";
    const std::string subtitle = "A GAME OF GOLF";
    const int titleX = (w - SampleTextWidth(title, 4)) / 2;
    const int subtitleX = (w - SampleTextWidth(subtitle, 2)) / 2;
    for (int f = 0; f < INTRO_MOVIE_FRAMES; ++f) {
        IndexPicture p = NewPicture(w, h, SKY);
        // Spreads the 32 sky entries over 150 rows, four or five rows to each: row 0 uses SKY and
        // row 149 uses SKY + 31.
        for (int y = 0; y < 150; ++y)
            p.Fill(0, y, w, 1, SKY + static_cast<uint32_t>(y * 32 / 150));
        p.Fill(0, 150, w, h - 150, ROUGH);
        for (int y = 150; y < h; ++y) {
            // The fairway widens by 2 pixels a side with each row, from a half width of 30 at the
            // horizon to 208 at the bottom, where Fill clips it to the picture.
            const int half = 30 + (y - 150) * 2;
            p.Fill(w / 2 - half, y, half * 2, 1, FAIRWAY);
        }
        // Painted back to front: the pole's foot must cover the green, and the flag starts at x =
        // 272, right beside the 2 pixel pole.
        p.Disc(270, 168, 10, GREEN);
        p.Fill(270, 130, 2, 38, POLE);
        p.Fill(272, 130, 14, 9, FLAG);
        p.Fill(40, 214, 6, 3, TEE);
        // The title slides in from the left and stops at the centre.
        const int titleAt = f < 15 ? -1000 : std::min(titleX, -200 + (f - 15) * (titleX + 200) / 25);
        // For the first 15 frames the title sits at -1000, out of sight. It then moves from -200
        // and reaches titleX at frame 40, where the min holds it; that is also the frame in which
        // the ball starts.
        p.Text(titleAt, 30, title, 4, TITLE);
        // The ball flies from the tee to the flag on an arc.
        double t = std::clamp((f - 40) / 40.0, 0.0, 1.0);
        const int bx = static_cast<int>(43 + (270 - 43) * t);
        // A straight line from y = 210 to 166 with a parabola subtracted, since y grows downward.
        // The term 4t(1 - t) is 0 at both ends and 1 in the middle, so at frame 60 the ball is at
        // y = 188 - 150 = 38.
        const int by = static_cast<int>(210 + (166 - 210) * t - 150 * 4 * t * (1 - t));
        p.Disc(bx, by, 2, BALL);
        // The subtitle rises from below the picture.
        if (f >= 80) {
            // Starts at y = 240, just below the picture, in frame 80, climbs 7 pixels a frame and
            // rests at 100 from frame 100 on.
            const int y = std::max(100, h - (f - 80) * 7);
            p.Text(subtitleX, y, subtitle, 2, SUBTITLE);
        }
        plan.frames.push_back(std::move(p.pixels));
        // The sky fades in over the first second and out over the last.
        const int light = f < 15 ? f + 1 : (f >= 105 ? INTRO_MOVIE_FRAMES - f : 15);
        // The light runs from 1 to 15 fifteenths over frames 0 to 14 and back from 15 to 1 over
        // frames 105 to 119. In between the full palette set by frame 14 stays in force, so no
        // change is stored.
        if (f < 15 || f >= 105) {
            AviPaletteChange change{f, 1, {}};
            // Starts at 1 to match the first entry named in the change; entry 0 is black and needs
            // no scaling. All the other colours dim together, not just the sky. Multiplying before
            // dividing keeps the precision: 240 at light 8 gives 128.
            for (uint32_t i = 1; i < INTRO_COLOURS; ++i) {
                const Colour& c = colours[i];
                change.colours.push_back({static_cast<uint8_t>(c[0] * light / 15), static_cast<uint8_t>(c[1] * light / 15),
                                          static_cast<uint8_t>(c[2] * light / 15)});
            }
            plan.paletteChanges.push_back(std::move(change));
        }
    }
    // Eight seconds of silence, as long as the 120 frames at 15 a second; the sounds are mixed
    // into it.
    Wave sound(static_cast<size_t>(RATE) * INTRO_MOVIE_MS / 1000, 0.0f);
    Mix(sound, SceneChime(RATE), 0.0, 1.0f);
    // Sound times are frame numbers divided by the frame rate: frame 40, when the ball leaves the
    // tee, and frame 80, when it reaches the flag and the subtitle starts. Move them together with
    // the drawing above.
    Mix(sound, MenuSound(3, RATE), 40.0 / 15.0, 0.8f);
    Mix(sound, MenuSound(1, RATE), 80.0 / 15.0, 0.8f);
    NormalizeWave(sound, -3.0f);
    plan.sound = WavePcm(sound, 16);
    return plan;
}

// The 8-bit form is 320 by 240 with text at scale 2, the other 160 by 120 at scale 1, so both show
// the same layout at different sizes.
AviMoviePlan CreditsMoviePlan(int eightBits)
{
    AviMoviePlan plan;
    plan.video = eightBits ? AviVideoKind::RLE8 : AviVideoKind::RAW16;
    plan.width = eightBits ? 320 : 160;
    plan.height = eightBits ? 240 : 120;
    plan.rate = 6;
    plan.keyEvery = 6;
    if (eightBits)
        plan.colours = SampleColours();
    const char* lines[] = {"BIRDWOOD", "", "DESIGN", "PROGRAMMING", "COURSES", "GRAPHICS", "SOUND AND MUSIC",
                           "TESTING", "", "THANK YOU FOR PLAYING"};
    const int scale = eightBits ? 2 : 1;
    const int lineHeight = 12 * scale;
    // 72 frames at 6 a second make 12 s, the length of the sound below; change one and the other
    // must follow.
    const int frames = 72;
    // The distance that carries the whole text from just below the picture to just above it. In
    // the 8-bit form it is 240 + 10 * 24 = 480, so top goes from 240 in frame 0 to -233 in frame
    // 71. Empty lines count as rows and make the gaps.
    const int travel = plan.height + static_cast<int>(std::size(lines)) * lineHeight;
    for (int f = 0; f < frames; ++f) {
        Canvas c = MakeCanvas(plan.width, plan.height, MOVIE_CREDITS_BACK);
        const int top = plan.height - f * travel / frames;
        for (size_t i = 0; i < std::size(lines); ++i) {
            const std::string line = lines[i];
            DrawSampleText(c, (plan.width - SampleTextWidth(line, scale)) / 2, top + static_cast<int>(i) * lineHeight,
                           line, scale, i == 0 ? MOVIE_INTRO_TITLE : 0xFFFFFF);
        }
        plan.frames.push_back(FramePixels(c, eightBits != 0));
    }
    // Slow chords, one every three seconds.
    Wave sound(RATE * 12, 0.0f);
    // Semitones from A4, lowered an octave when played: -9 becomes -21, about 131 Hz. Four chords
    // of 3 s fill the 12 s exactly.
    const int chords[4][3] = {{-9, -5, -2}, {-4, 0, 3}, {-7, -3, 0}, {-2, 2, 5}};
    for (int i = 0; i < 4; ++i)
        for (int n : chords[i])
            Note(sound, Pitch(n - 12), i * 3.0, 3.0, 0.2f);
    NormalizeWave(sound, -10.0f);
    // The channel count must change along with the doubled data; read as mono, the track would
    // play at half speed.
    plan.sound = Stereo(WavePcm(sound, 16));
    plan.channels = 2;
    return plan;
}

// A plan with sound alone: no frames are added and no picture size is set.
AviMoviePlan MenuMusicPlan()
{
    AviMoviePlan plan;
    // Eight bars of four beats at 120 a minute: 16 s, each note ending inside its beat so
    // the end joins the start without a seam.
    Wave tune(RATE * 16, 0.0f);
    // One melody note per half-second beat and one bass note per two-second bar, both in semitones
    // from A4. 32 beats and 8 bars each come to 16 s, so a change of length has to be made in both
    // tables, the loops and the wave.
    const int melody[32] = {3,  7,  10, 7,  5, 8, 12, 8,  3,  7,  10, 15, 14, 12, 10, 7,
                            8,  12, 15, 12, 7, 10, 14, 10, 5, 8, 12, 10, 7,  5,  3,  -2};
    const int bass[8] = {-21, -16, -21, -16, -13, -14, -16, -21};
    for (int beat = 0; beat < 32; ++beat)
        Note(tune, Pitch(melody[beat]), beat * 0.5, 0.5, 0.3f);
    for (int bar = 0; bar < 8; ++bar)
        Note(tune, Pitch(bass[bar]), bar * 2.0, 2.0, 0.4f);
    NormalizeWave(tune, -14.0f);
    plan.sound = WavePcm(tune, 16);
    return plan;
}

AviMoviePlan SkinsMoviePlan(int eightBits)
{
    AviMoviePlan plan;
    plan.video = eightBits ? AviVideoKind::RAW8 : AviVideoKind::RAW24;
    plan.width = 144;
    plan.height = 112;
    plan.rate = 10;
    if (eightBits)
        plan.colours = SampleColours();
    for (int f = 0; f < 25; ++f) {
        // Each frame starts from an empty picture, so the loop below redraws all coins from the
        // first up to number f.
        Canvas c = MakeCanvas(144, 112, 0x103020);
        // One coin more each frame: a stack in the middle, then a pile around it.
        for (int i = 0; i <= f; ++i) {
            // The first ten coins stack in column 0. After that the remainder picks the column: 0
            // gives -1, 1 gives 2 and 2 gives 1, so coins 10, 11 and 12 lie at x = 48, 120 and 96
            // and the middle stack is left alone.
            const int column = i < 10 ? 0 : ((i - 10) % 3) - 1 + ((i - 10) % 3 == 1 ? 2 : 0);
            const int level = i < 10 ? i : (i - 10) / 3;
            const int x = 72 + column * 24;
            const int y = 96 - level * 7;
            // The darker ellipse 2 pixels lower shows as the coin's edge, so it must be drawn
            // before the face. Coins go from the bottom up, each overlapping the one below.
            FillEllipse(c, x, y + 2, 14, 5, 0x805020);
            FillEllipse(c, x, y, 14, 5, MOVIE_COIN);
        }
        plan.frames.push_back(FramePixels(c, eightBits != 0));
    }
    return plan;
}

// Indexed by club id: 0 to 5 the woods, 6 to 14 the irons, 15 to 17 the wedges, 18 the putter. An
// id out of range gives an empty string. The strings are static, so the caller does not free them.
const char* ClubMovieName(int club)
{
    static const char* const names[CLUB_MOVIE_COUNT] = {
        "club1w.avi", "club2w.avi", "club3w.avi", "club4w.avi", "club5w.avi", "club6w.avi", "club1i.avi",
        "club2i.avi", "club3i.avi", "club4i.avi", "club5i.avi", "club6i.avi", "club7i.avi", "club8i.avi",
        "club9i.avi", "clubsdw.avi", "clubptw.avi", "clublgw.avi", "clubptr.avi"};
    return (club >= 0 && club < CLUB_MOVIE_COUNT) ? names[club] : "";
}

// The club must be from 0 to 18, as it indexes labels directly. The labels follow the same order
// as the file names in ClubMovieName.
AviMoviePlan ClubMoviePlan(int club)
{
    static const char* const labels[CLUB_MOVIE_COUNT] = {"1W", "2W", "3W", "4W", "5W", "6W", "1I",
                                                        "2I", "3I", "4I", "5I", "6I", "7I", "8I",
                                                        "9I", "SW", "PW", "LW", "PT"};
    AviMoviePlan plan;
    plan.video = AviVideoKind::RLE8;
    plan.width = 96;
    plan.height = 54;
    plan.rate = 10;
    plan.keyEvery = 8;
    plan.colours = SampleColours();
    const bool wood = club < 6;
    for (int f = 0; f < 24; ++f) {
        Canvas c = MakeCanvas(96, 54, 0x202020);
        DrawSampleText(c, 3, 3, labels[club], 1, 0xFFFF66);
        FillRect(c, 47, 4, 2, 36, 0xC0C0C0);
        // The head seen turning once about the shaft.
        const double a = 2 * PI * f / 24.0;
        // Half the head's visible width, from the cosine of the turn: a wood is 28 pixels wide in
        // frame 0 and 4 when edge-on in frame 6. The 2 keeps it from vanishing.
        const int half = 2 + static_cast<int>(std::fabs(std::cos(a)) * (wood ? 12 : 9));
        const int side = std::sin(a) >= 0 ? 1 : -1;
        // The head reaches right from the shaft in the first half of the turn and left in the
        // second. Either way it covers the shaft's columns 47 and 48, so the two stay joined.
        FillRect(c, side > 0 ? 47 : 49 - half * 2, 40, half * 2, wood ? 10 : 7, wood ? 0x804020 : 0xA0A0B0);
        plan.frames.push_back(ToSampleIndices(c));
    }
    return plan;
}

namespace {

// The hole map enlarged twice, its view swept from the tee to the pin.
AviMoviePlan FlybyMoviePlan(const Canvas& map)
{
    AviMoviePlan plan;
    plan.video = AviVideoKind::RLE8;
    plan.width = HOLE_MAP_WIDTH;
    plan.height = HOLE_MAP_HEIGHT;
    plan.rate = 12;
    plan.keyEvery = 12;
    plan.colours = SampleColours();
    // The map does not change during the sweep, so it is converted once and the frames only copy
    // indices.
    const std::vector<uint32_t> indices = ToSampleIndices(map);
    // Averages the positions of all pixels of exactly this colour, or falls back to the middle of
    // the map if there are none. It searches the RGB pixels, because different colours may share
    // one palette index.
    auto centreOf = [&](uint32_t colour, int* cx, int* cy) {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                if (map.pixels[static_cast<size_t>(y) * map.width + x] == colour) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        *cx = n ? static_cast<int>(sx / n) : map.width / 2;
        *cy = n ? static_cast<int>(sy / n) : map.height / 2;
    };
    int teeX = 0, teeY = 0, pinX = 0, pinY = 0;
    centreOf(MAP_TEE, &teeX, &teeY);
    centreOf(MAP_PIN, &pinX, &pinY);
    const int w = plan.width;
    const int h = plan.height;
    for (int f = 0; f < FLYBY_MOVIE_FRAMES; ++f) {
        // Dividing by the frame count less one makes the last frame land on the pin with t = 1.
        const double t = f / static_cast<double>(FLYBY_MOVIE_FRAMES - 1);
        // The view's centre in enlarged pixels, kept inside the enlarged map.
        const int cx = std::clamp(static_cast<int>(2 * (teeX + (pinX - teeX) * t)), w / 2, 2 * w - w / 2);
        // Without the clamp, a tee or pin near the border would make the lookup below read outside
        // indices, which has no check of its own. The limits assume a map of the same size as the
        // view.
        const int cy = std::clamp(static_cast<int>(2 * (teeY + (pinY - teeY) * t)), h / 2, 2 * h - h / 2);
        std::vector<uint32_t> frame(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Halving enlarges by two: view positions 10 and 11 of the enlarged map both read
                // map column 5.
                const int mx = (cx - w / 2 + x) / 2;
                const int my = (cy - h / 2 + y) / 2;
                frame[static_cast<size_t>(y) * w + x] = indices[static_cast<size_t>(my) * map.width + mx];
            }
        plan.frames.push_back(std::move(frame));
    }
    return plan;
}

// Returns 1 once the file is written. On failure it returns 0 and names the file in *error, unless
// error is null.
int WriteMovie(const std::string& install, const std::string& name, const AviMoviePlan& plan, std::string* error)
{
    if (WriteBytes(InstallPath(install, name), BuildAviFile(plan)))
        return 1;
    if (error)
        *error = "cannot write " + name;
    return 0;
}

}  // namespace

int WriteSampleMovies(const std::string& install, std::string* error)
{
    const std::string intro = "SFX\\MMENU\\INTRO\\";
    // Built once because the same plan is written under two names.
    const AviMoviePlan introPlan = IntroMoviePlan();
    AviMoviePlan music = MenuMusicPlan();
    if (!WriteMovie(install, "gfx2.8\\AVI\\TARNBECK8.AVI", LogoMoviePlan(1), error) ||
        !WriteMovie(install, "gfx2.8\\AVI\\TARNBECK.AVI", LogoMoviePlan(0), error) ||
        !WriteMovie(install, intro + "INTRO8bt.AVI", introPlan, error) ||
        !WriteMovie(install, intro + "INTRO.AVI", introPlan, error) ||
        !WriteMovie(install, intro + "CREDIT8.AVI", CreditsMoviePlan(1), error) ||
        !WriteMovie(install, intro + "CREDIT16.AVI", CreditsMoviePlan(0), error) ||
        !WriteMovie(install, intro + "menusnd.AVI", music, error) ||
        !WriteMovie(install, "gfx2.8\\AVI\\SKINS.AVI", SkinsMoviePlan(0), error) ||
        !WriteMovie(install, "gfx2.8\\AVI\\SKINS8BT.AVI", SkinsMoviePlan(1), error))
        return 0;
    for (int club = 0; club < CLUB_MOVIE_COUNT; ++club)
        if (!WriteMovie(install, std::string("gfx2.8\\AVI\\") + ClubMovieName(club), ClubMoviePlan(club), error))
            return 0;
    for (const SampleCourse& course : SampleCourses()) {
        char name[64];
        if (course.entry.kind != 0) {
            // Folder 0: the practice ground's movie is hole 5's, the target field's hole 1's.
            std::snprintf(name, sizeof name, "gfx2.8\\AVI\\0\\maps00%02d.avi", course.entry.kind == 1 ? 5 : 1);
            // Testing for an empty list first keeps holes[0] from being read when there is none.
            // Only the first hole of such a course is filmed.
            if (course.holes.empty() ||
                !WriteMovie(install, name, FlybyMoviePlan(HoleMapPicture(course.holes[0].design, 1)), error))
                return 0;
            continue;
        }
        for (size_t i = 0; i < course.holes.size(); ++i) {
            // Files are numbered from 1 while i counts from 0: the first hole of course 3 goes to
            // folder 3 as maps0001.avi. The casts give the variadic call the int that %d expects.
            std::snprintf(name, sizeof name, "gfx2.8\\AVI\\%d\\maps00%02d.avi", static_cast<int>(course.entry.number),
                          static_cast<int>(i + 1));
            const SampleHole& hole = course.holes[i];
            if (!WriteMovie(install, name, FlybyMoviePlan(HoleMapPicture(hole.design, hole.mapNumber)), error))
                return 0;
        }
    }
    return 1;
}

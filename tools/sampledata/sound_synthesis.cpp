/*
 * Makes each sound by layering a few building blocks: seeded noise, small filters, gliding sines
 * and decay envelopes. The public functions pick a recipe by index, sum its layers with Add and
 * pass the result through Finished, which has to come last because summed layers can have any
 * peak. Lengths are given in seconds and turned into frames at the asked rate. Generators and
 * filters carry state from frame to frame, so each layer creates its own, and nothing is kept
 * between calls.
 */
#include "tools/sampledata/sound_synthesis.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

// A small fixed generator: every sound draws from its own seed.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit state onto -1..1: a state of 2147483648 gives 0.
        return static_cast<float>(static_cast<double>(state) / 2147483648.0 - 1.0);
    }
    // Next's -1..1 is first brought to 0..1, so for 4 to 6 a draw of 0 gives 5.
    float Between(float lo, float hi) { return lo + ((hi - lo) * (Next() * 0.5f + 0.5f)); }
};

// Rounds down: 0.004 seconds at 22050 Hz is 88.2, so 88 frames.
size_t Frames(double seconds, uint32_t rate)
{
    return static_cast<size_t>(seconds * rate);
}

// A two-pole band-pass (constant peak gain) run over a wave in place.
struct BandPass {
    double b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // The centre must stay below half the rate. Above it sin(w) turns negative, a2 grows past 1
    // and the output swells without limit. A larger q makes the band narrower.
    BandPass(double centre, double q, uint32_t rate)
    {
        const double w = 2 * PI * centre / rate;
        const double alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = (-2 * std::cos(w)) / a0;
        a2 = (1 - alpha) / a0;
    }
    // The formula has no x1 term because that coefficient is 0 in this filter; x1 is kept only to
    // become x2 on the next frame.
    float Run(float x)
    {
        const double y = (b0 * x) + (b2 * x2) - (a1 * y1) - (a2 * y2);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
};

struct LowPass {
    // The share of the remaining distance to the input covered in one frame, between 0 and 1. A
    // 400 Hz cutoff at 22050 Hz gives about 0.11.
    double k;
    double y = 0;
    LowPass(double cutoff, uint32_t rate) : k(1 - std::exp(-2 * PI * cutoff / rate)) {}
    float Run(float x)
    {
        y += k * (x - y);
        return static_cast<float>(y);
    }
};

// What the low-pass lets through is taken away from the input, which leaves the part above the
// cutoff.
struct HighPass {
    LowPass low;
    HighPass(double cutoff, uint32_t rate) : low(cutoff, rate) {}
    float Run(float x) { return x - low.Run(x); }
};

// Here seconds is a time constant, not a length: the level is 1 at frame 0, about 0.37 after that
// time and about 0.02 after four times as long.
float Decay(size_t i, double seconds, uint32_t rate)
{
    return static_cast<float>(std::exp(-static_cast<double>(i) / (seconds * rate)));
}

// Grows the target when the layer runs past its end and fills any gap with silence, so recipes can
// start from an empty wave and place layers in any order. The sum isn't limited here.
void Add(Wave& into, const Wave& from, size_t at = 0, float gain = 1.0f)
{
    if (into.size() < at + from.size())
        into.resize(at + from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i)
        into[at + i] += from[i] * gain;
}

// A decaying sine with an optional pitch glide.
Wave Tone(double hz, double endHz, double seconds, double decay, uint32_t rate, double startPhase = 0)
{
    Wave w(Frames(seconds, rate));
    // The phase is summed frame by frame instead of computed from the time, which keeps the sine
    // unbroken while its pitch glides.
    double phase = startPhase;
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / w.size();
        phase += 2 * PI * (hz + ((endHz - hz) * t)) / rate;
        w[i] = static_cast<float>(std::sin(phase)) * Decay(i, decay, rate);
    }
    return w;
}

// Noise through a band, decaying from full level at the first frame.
Wave Burst(uint32_t seed, double centre, double q, double seconds, double decay, uint32_t rate)
{
    Noise n(seed);
    BandPass band(centre, q, rate);
    Wave w(Frames(seconds, rate));
    for (size_t i = 0; i < w.size(); ++i)
        w[i] = band.Run(n.Next()) * Decay(i, decay, rate);
    return w;
}

// Two equal low-passes in a row cut the highs twice as steeply as one. The result is quiet, so
// callers scale it up or normalise it.
Wave LowNoise(uint32_t seed, double cutoff, double seconds, uint32_t rate)
{
    Noise n(seed);
    LowPass low(cutoff, rate);
    LowPass low2(cutoff, rate);
    Wave w(Frames(seconds, rate));
    for (float& v : w)
        v = low2.Run(low.Run(n.Next()));
    return w;
}

// A sharp click that gives every effect its attack in the first millisecond.
Wave Click(uint32_t seed, double centre, double seconds, uint32_t rate)
{
    return Burst(seed, centre, 0.8, seconds, seconds / 4, rate);
}

// Fades the start and the end over the given seconds (the first frames of effects stay).
void FadeOut(Wave& w, double seconds, uint32_t rate)
{
    const size_t n = std::min(w.size(), Frames(seconds, rate));
    // Counts back from the end, so the last frame becomes exactly 0. With n = 4 the final four
    // frames are scaled by 0.75, 0.5, 0.25 and 0.
    for (size_t i = 0; i < n; ++i)
        w[w.size() - 1 - i] *= static_cast<float>(i) / n;
}

// Starts at exactly 0, which softens the attack. It is meant for voices and bird calls; an effect
// that needs its click at the first frame must not pass through it.
void FadeIn(Wave& w, double seconds, uint32_t rate)
{
    const size_t n = std::min(w.size(), Frames(seconds, rate));
    for (size_t i = 0; i < n; ++i)
        w[i] *= static_cast<float>(i) / n;
}

// Joins the end to the start: the last part fades into the first, then is cut off.
Wave Seamless(Wave w, double seconds, uint32_t rate)
{
    const size_t n = std::min(w.size() / 2, Frames(seconds, rate));
    const size_t keep = w.size() - n;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        w[i] = (w[i] * t) + (w[keep + i] * (1.0f - t));
    }
    w.resize(keep);
    return w;
}

// Takes the wave by value, so a recipe can pass a temporary and return the result in one
// expression.
Wave Finished(Wave w, float peakDb)
{
    NormalizeWave(w, peakDb);
    return w;
}

// A voice: pulses at a wandering pitch through two formant bands that glide from one
// vowel to another.
Wave Voice(uint32_t seed, double pitch, double glide, double f1a, double f2a, double f1b, double f2b, double seconds,
           uint32_t rate)
{
    Noise n(seed);
    Wave w(Frames(seconds, rate));
    double phase = 0;
    // Vibrato speed in Hz, drawn for each voice so that the voices of a crowd don't waver
    // together. Its depth is fixed at 2 percent of the pitch.
    const double vibrato = n.Between(4.0f, 6.0f);
    for (size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / w.size();
        const double hz = pitch * (1 + (glide * t)) * (1 + (0.02 * std::sin(2 * PI * vibrato * i / rate)));
        // This phase counts cycles, not radians, and wraps at 1. One subtraction is enough as long
        // as the pitch stays below the rate.
        phase += hz / rate;
        if (phase >= 1)
            phase -= 1;
        // A falling sawtooth from 0.5 to -0.5, rich in overtones for the bands to shape, plus a
        // little noise as breath.
        w[i] = static_cast<float>((1 - (2 * phase)) * 0.5) + (n.Next() * 0.05f);
    }
    Wave out(w.size());
    // The vowel moves in eight steps, each with fixed bands set for the middle of its stretch. A
    // first formant going from 800 to 500 Hz starts at 781.25 and ends at 518.75.
    const size_t steps = 8;
    for (size_t s = 0; s < steps; ++s) {
        const double t = (s + 0.5) / steps;
        BandPass b1(f1a + ((f1b - f1a) * t), 6, rate);
        BandPass b2(f2a + ((f2b - f2a) * t), 8, rate);
        // Computed from the whole size every time, so the stretches meet without a gap or overlap
        // even when the size isn't a multiple of 8.
        const size_t from = (w.size() * s) / steps;
        const size_t to = (w.size() * (s + 1)) / steps;
        // Run each band over a lead-in so the joins stay smooth.
        const size_t lead = std::min(from, Frames(0.01, rate));
        for (size_t i = from - lead; i < to; ++i) {
            const float v = b1.Run(w[i]) + (0.6f * b2.Run(w[i]));
            if (i >= from)
                out[i] = v;
        }
    }
    return out;
}

// Many voices on one vowel glide, starting within the first tenth of a second.
Wave Crowd(uint32_t seed, int voices, double f1a, double f2a, double f1b, double f2b, double glide, double seconds,
           uint32_t rate)
{
    Noise n(seed);
    Wave w;
    for (int v = 0; v < voices; ++v) {
        const double pitch = n.Between(110.0f, 290.0f);
        const size_t at = Frames(n.Between(0.0f, 0.1f), rate);
        Wave voice = Voice(seed * 31 + v, pitch, glide, f1a, f2a, f1b, f2b, seconds - 0.1, rate);
        FadeIn(voice, 0.08, rate);
        FadeOut(voice, 0.4, rate);
        Add(w, voice, at, n.Between(0.6f, 1.0f));
    }
    return w;
}

// Clappers: short band-passed bursts, each clapper at its own pace.
Wave Applause(uint32_t seed, int clappers, double clapsPerSecond, double centre, double seconds, uint32_t rate)
{
    Noise n(seed);
    Wave w(Frames(seconds, rate), 0.0f);
    for (int c = 0; c < clappers; ++c) {
        const double pace = clapsPerSecond * n.Between(0.8f, 1.2f);
        double t = n.Between(0.0f, 0.05f);
        while (t < seconds - 0.05) {
            // Full level for the first 60 percent, then a straight fall towards the end. In 3
            // seconds of applause the fade starts at 1.8 and has reached 0.5 at 2.4.
            const float fade = static_cast<float>(std::min(1.0, (seconds - t) / (seconds * 0.4)));
            // The start time in milliseconds is part of the seed, so one clapper's claps differ
            // from each other.
            Wave clap = Burst(seed * 977 + c * 131 + static_cast<uint32_t>(t * 1000), centre * n.Between(0.7f, 1.4f), 1.2,
                              0.02, 0.004, rate);
            Add(w, clap, Frames(t, rate), fade * n.Between(0.5f, 1.0f));
            t += (1.0 / pace) * n.Between(0.85f, 1.15f);
        }
    }
    // The wave may have grown through Add; this holds it to the asked length.
    w.resize(Frames(seconds, rate));
    return w;
}

// Click decays over a quarter of its length, so passing four times crackDecay makes crackDecay its
// actual time constant. The second tone, at 2.7 times the ring, isn't a whole multiple of it,
// which makes the sound metallic, and it dies away twice as fast.
Wave Strike(uint32_t seed, double ring, double ringDecay, double crackDecay, uint32_t rate)
{
    Wave w = Click(seed, 4000, crackDecay * 4, rate);
    Add(w, Tone(ring, ring * 0.98, 0.35, ringDecay, rate), 0, 0.5f);
    Add(w, Tone(ring * 2.7, ring * 2.65, 0.2, ringDecay / 2, rate), 0, 0.25f);
    return w;
}

// Moves a band over noise in 16 steps under a half sine that rises from 0 and returns to it. From
// 400 to 4000 Hz the steps run from 512.5 to 3887.5. The start is silent, so recipes that need an
// attack add a Click or Strike.
Wave Swish(uint32_t seed, double from, double to, double seconds, uint32_t rate)
{
    Noise n(seed);
    Wave w(Frames(seconds, rate));
    const size_t steps = 16;
    for (size_t s = 0; s < steps; ++s) {
        BandPass b(from + ((to - from) * (s + 0.5) / steps), 3, rate);
        const size_t a = (w.size() * s) / steps;
        const size_t e = (w.size() * (s + 1)) / steps;
        for (size_t i = a; i < e; ++i) {
            const double t = static_cast<double>(i) / w.size();
            w[i] = b.Run(n.Next()) * static_cast<float>(std::sin(PI * t));
        }
    }
    return w;
}

// Three layers: a falling tone, a faster-decaying low rumble and a click on top. The tone starts
// at its peak because a 90 Hz sine starting from zero would take 61 frames at 22050 Hz, almost 3
// milliseconds, to get there.
Wave Thud(uint32_t seed, double hz, double seconds, uint32_t rate)
{
    // Starting at the top of its swing: the thump is there from the first frame.
    Wave w = Tone(hz, hz * 0.7, seconds, seconds / 4, rate, PI / 2);
    Wave body = LowNoise(seed, 400, seconds, rate);
    for (size_t i = 0; i < body.size(); ++i)
        body[i] *= 6.0f * Decay(i, seconds / 6, rate);
    Add(w, body);
    Add(w, Click(seed + 1, 1500, 0.004, rate), 0, 0.8f);
    return w;
}

// Rain, brooks and wind: noise with a slow swell, made a loop.
Wave NoiseLoop(uint32_t seed, double cutoff, double swellHz, double seconds, uint32_t rate)
{
    Noise n(seed);
    LowPass low(cutoff, rate);
    // Takes out the rumble three octaves below the cutoff, for instance under 625 Hz for a cutoff
    // of 5000.
    HighPass high(cutoff / 8, rate);
    // Half a second more than asked, which Seamless folds back into the start; the two values of
    // 0.5 must stay equal for the loop to have the asked length.
    Wave w(Frames(seconds + 0.5, rate));
    for (size_t i = 0; i < w.size(); ++i) {
        const double swell = 0.7 + (0.3 * std::sin(2 * PI * swellHz * i / rate));
        w[i] = high.Run(low.Run(n.Next())) * static_cast<float>(swell);
    }
    return Seamless(w, 0.5, rate);
}

// The start pitch of each chirp varies by up to 5 percent while the end pitch is fixed. The 3
// millisecond fade-in keeps the repeated starts from clicking.
Wave Chirps(uint32_t seed, int count, double from, double to, double each, double gap, uint32_t rate)
{
    Wave w;
    Noise n(seed);
    for (int c = 0; c < count; ++c) {
        Wave chirp = Tone(from * n.Between(0.95f, 1.05f), to, each, each, rate);
        FadeIn(chirp, 0.003, rate);
        Add(w, chirp, Frames(c * (each + gap), rate));
    }
    return w;
}

// Pulses of 0.03 seconds begin every 0.035, and the 5 milliseconds of silence between them make
// the rattle.
Wave Croak(uint32_t seed, double hz, int pulses, uint32_t rate)
{
    Wave w;
    for (int p = 0; p < pulses; ++p) {
        Wave pulse = Burst(seed + p, hz, 4, 0.03, 0.01, rate);
        Add(pulse, Tone(hz / 2, hz / 2, 0.03, 0.01, rate), 0, 0.02f);
        Add(w, pulse, Frames(p * 0.035, rate));
    }
    return w;
}

Wave Bird(CourseBird bird, uint32_t rate)
{
    switch (bird) {
    // Three cries of 0.35 seconds, 0.45 apart, each with a quieter layer one octave above.
    case CourseBird::GULL: {
        Wave w;
        for (int c = 0; c < 3; ++c) {
            Wave cry = Tone(1700, 1200, 0.35, 0.3, rate);
            Add(cry, Tone(3400, 2400, 0.35, 0.2, rate), 0, 0.4f);
            FadeIn(cry, 0.02, rate);
            Add(w, cry, Frames(c * 0.45, rate));
        }
        return w;
    }
    case CourseBird::SKYLARK:
        return Chirps(71, 24, 3800, 5600, 0.04, 0.02, rate);
    case CourseBird::WOOD_PIGEON:
    default: {
        Wave w;
        const double notes[] = {420, 460, 420, 420, 380};
        for (int i = 0; i < 5; ++i) {
            Wave coo = Tone(notes[i], notes[i] * 0.95, 0.3, 0.25, rate);
            FadeIn(coo, 0.04, rate);
            Add(w, coo, Frames(i * 0.38, rate));
        }
        return w;
    }
    }
}

}  // namespace

void NormalizeWave(Wave& wave, float peakDb)
{
    float peak = 0;
    for (float v : wave)
        peak = std::max(peak, std::fabs(v));
    if (peak <= 0)
        return;
    const float gain = std::pow(10.0f, peakDb / 20.0f) / peak;
    for (float& v : wave)
        v *= gain;
}

// The inverse of the scale NormalizeWave uses: a peak of 0.5 gives about -6 dB.
float WavePeakDb(const Wave& wave)
{
    float peak = 0;
    for (float v : wave)
        peak = std::max(peak, std::fabs(v));
    return peak > 0 ? 20.0f * std::log10(peak) : -200.0f;
}

// Any index other than 0 to 2 gets the swish, so there is no failing case.
Wave MenuSound(int index, uint32_t rate)
{
    switch (index) {
    case 0:
        return Finished(Click(11, 2600, 0.015, rate), EFFECT_PEAK_DB);
    case 1: {
        Wave w = Click(12, 1400, 0.02, rate);
        Add(w, Tone(900, 880, 0.03, 0.008, rate), 0, 0.4f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 2:
        return Finished(Click(13, 3200, 0.008, rate), -3.0f);
    default: {
        Wave w = Swish(14, 400, 4000, 0.3, rate);
        Add(w, Click(15, 600, 0.004, rate), 0, 0.2f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    }
}

Wave FrontEndSound(int index, uint32_t rate)
{
    if (index == 0) {
        Wave w = Voice(21, 130, -0.15, 800, 1200, 500, 900, 0.8, rate);
        Add(w, Click(22, 800, 0.004, rate), 0, 0.3f);
        // Only the end is faded, so the click laid over the first frame keeps its attack.
        FadeOut(w, 0.2, rate);
        return Finished(w, EFFECT_PEAK_DB);
    }
    return Finished(Strike(23, 1100, 0.12, 0.002, rate), EFFECT_PEAK_DB);
}

// These are the indices GlobalSound builds with NoiseLoop. The two lists must change together, or
// a loop would be marked as a single sound.
int GlobalSoundLoops(int index)
{
    return (index == 32 || index == 34 || index == 39) ? 1 : 0;
}

Wave GlobalSound(int index, uint32_t rate)
{
    // Each index has its own seed, so indices that share a recipe, such as 7, 11 and 33, still get
    // different noise.
    const uint32_t seed = 100 + static_cast<uint32_t>(index);
    switch (index) {
    case 0:
        return Finished(Thud(seed, 90, 0.18, rate), EFFECT_PEAK_DB);
    case 1:
        return Finished(Strike(seed, 1150, 0.12, 0.002, rate), -1.0f);
    case 2:
        return Finished(Strike(seed, 2300, 0.07, 0.0015, rate), -1.0f);
    case 3:
    case 4: {
        Wave w = Strike(seed, index == 3 ? 1150 : 2300, index == 3 ? 0.12 : 0.07, 0.002, rate);
        Add(w, Swish(seed + 50, 2500, 5000, 0.15, rate), 0, 0.6f);
        return Finished(w, -1.0f);
    }
    case 5: {
        Wave w = Click(seed, 2000, 0.006, rate);
        // The grit under the click: low-passed noise raised fourfold because the filters leave it
        // quiet, then decayed within about a tenth of a second.
        Wave sand = LowNoise(seed + 1, 2500, 0.35, rate);
        for (size_t i = 0; i < sand.size(); ++i)
            sand[i] *= 4.0f * Decay(i, 0.09, rate);
        Add(w, sand);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 6: {
        Wave w = Tone(950, 940, 0.08, 0.02, rate);
        Add(w, Click(seed, 3000, 0.003, rate), 0, 0.5f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 7:
    case 11:
    case 33:
        return Finished(Click(seed, 4000, 0.004, rate), EFFECT_PEAK_DB);
    case 8:
        return Finished(Thud(seed, 120, 0.14, rate), EFFECT_PEAK_DB);
    case 9:
        return Finished(Thud(seed, 160, 0.1, rate), EFFECT_PEAK_DB);
    case 10: {
        Wave w = Tone(3000, 3000, 0.5, 0.15, rate);
        Add(w, Tone(4130, 4130, 0.4, 0.1, rate), 0, 0.6f);
        Add(w, Click(seed, 5000, 0.002, rate), 0, 0.3f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    // A wide burst of noise with twelve short rising tones scattered over it between 0.02 and 0.35
    // seconds.
    case 12: {
        Wave w = Burst(seed, 1500, 0.5, 0.5, 0.12, rate);
        Noise n(seed);
        for (int b = 0; b < 12; ++b)
            Add(w, Tone(n.Between(500, 1200), n.Between(1300, 2000), 0.03, 0.01, rate),
                Frames(n.Between(0.02f, 0.35f), rate), 0.2f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 13: {
        Wave w = Tone(260, 240, 0.15, 0.04, rate);
        Add(w, Tone(620, 600, 0.1, 0.02, rate), 0, 0.5f);
        Add(w, Click(seed, 1500, 0.003, rate), 0, 0.5f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 14:
    case 15: {
        Noise n(seed);
        Wave w = Click(seed, index == 14 ? 5000 : 2500, 0.004, rate);
        const double length = index == 14 ? 0.45 : 0.3;
        // Forty grains land at random times with gains falling by number, not by time: 1 for the
        // first, about 0.37 for the sixteenth and 0.07 for the last. A few stand out and the rest
        // fill in.
        for (int c = 0; c < 40; ++c)
            Add(w, Burst(seed + c, index == 14 ? 5000 : 2200, 2, 0.015, 0.004, rate),
                Frames(n.Between(0.0f, static_cast<float>(length)), rate),
                static_cast<float>(std::exp(-c / 15.0)));
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 16: {
        Wave w = Tone(420, 400, 0.16, 0.05, rate);
        Add(w, Tone(180, 170, 0.16, 0.06, rate), 0, 0.8f);
        Add(w, Click(seed, 1200, 0.003, rate), 0, 0.5f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 17: {
        Wave w;
        // The gaps shrink from 60 to 50 to 40 milliseconds while the gain falls from 1 to 0.46,
        // like something bouncing to rest.
        const double at[] = {0.0, 0.06, 0.11, 0.15};
        for (int k = 0; k < 4; ++k) {
            Wave knock = Tone(700 + (60 * k), 690, 0.05, 0.012, rate);
            Add(knock, Click(seed + k, 2500, 0.003, rate), 0, 0.5f);
            Add(w, knock, Frames(at[k], rate), 1.0f - (0.18f * k));
        }
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 18: {
        Wave w = Tone(820, 800, 0.1, 0.025, rate);
        Add(w, Click(seed, 2000, 0.003, rate), 0, 0.6f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 19: {
        Wave w = Click(seed, 2400, 0.01, rate);
        Add(w, Tone(1100, 1000, 0.08, 0.015, rate), 0, 0.5f);
        return Finished(w, EFFECT_PEAK_DB);
    }
    case 20:
        return Finished(Thud(seed, 60, 0.22, rate), EFFECT_PEAK_DB);
    case 21:
        return Finished(Crowd(seed, 14, 800, 1200, 750, 1150, -0.1, 1.6, rate), CROWD_PEAK_DB);
    case 22:
        return Finished(Crowd(seed, 14, 320, 870, 340, 900, 0.15, 1.5, rate), CROWD_PEAK_DB);
    case 23:
        return Finished(Crowd(seed, 14, 550, 1000, 450, 850, -0.3, 1.6, rate), CROWD_PEAK_DB);
    case 24: {
        Wave w = Crowd(seed, 12, 320, 870, 340, 900, 0.1, 0.9, rate);
        // The applause comes in at 0.6 seconds, before the voices end, and brings the whole to 2.4
        // seconds.
        Add(w, Applause(seed + 1, 10, 5, 1600, 1.8, rate), Frames(0.6, rate), 1.5f);
        return Finished(w, CROWD_PEAK_DB);
    }
    case 25: {
        Wave w = Crowd(seed, 24, 800, 1200, 800, 1250, 0.25, 2.6, rate);
        Add(w, Applause(seed + 1, 30, 7, 1800, 3.0, rate), 0, 1.5f);
        return Finished(w, CROWD_PEAK_DB);
    }
    case 26:
        return Finished(Applause(seed, 40, 7, 1800, 3.0, rate), CROWD_PEAK_DB);
    case 27:
        return Finished(Applause(seed, 24, 6, 1700, 2.5, rate), CROWD_PEAK_DB);
    case 28:
        return Finished(Applause(seed, 20, 4.5, 1200, 2.2, rate), CROWD_PEAK_DB);
    case 29: {
        Wave w = Crowd(seed, 10, 350, 700, 400, 800, -0.05, 2.0, rate);
        return Finished(w, CROWD_PEAK_DB - 3.0f);
    }
    // A rumble whose level swells between 0.2 and 1 about 1.3 times a second while it dies away.
    // Index 31 has a higher cutoff, a faint hiss at the start and a louder peak.
    case 30:
    case 31: {
        Noise n(seed);
        Wave w = LowNoise(seed, index == 30 ? 90 : 140, 3.2, rate);
        for (size_t i = 0; i < w.size(); ++i)
            w[i] *= static_cast<float>(0.6 + (0.4 * std::sin(i * 2 * PI * 1.3 / rate))) * Decay(i, 1.2, rate);
        if (index == 31)
            Add(w, Burst(seed + 1, 3000, 0.4, 0.15, 0.04, rate), 0, 0.08f);
        return Finished(w, index == 30 ? -6.0f : EFFECT_PEAK_DB);
    }
    case 32: {
        Wave w = NoiseLoop(seed, 5000, 0.25, 4.0, rate);
        Noise n(seed);
        // Drops that run past the end go on at the start: the loop stays seamless.
        for (int d = 0; d < 60; ++d) {
            const Wave drop = Click(seed + d, n.Between(2500, 5000), 0.006, rate);
            const size_t at = Frames(n.Between(0.0f, 4.0f), rate);
            for (size_t i = 0; i < drop.size(); ++i)
                w[(at + i) % w.size()] += 0.4f * drop[i];
        }
        return Finished(w, AMBIENT_PEAK_DB);
    }
    case 34:
        return Finished(NoiseLoop(seed, 1800, 1.5, 4.0, rate), AMBIENT_PEAK_DB);
    case 35: {
        Wave w = Tone(620, 180, 0.09, 0.03, rate);
        return Finished(w, AMBIENT_PEAK_DB);
    }
    // The three variants have 3, 4 and 5 chirps from 4400, 4550 and 4700 Hz, all aimed at 4500, so
    // the first rises a little and the others fall.
    case 36:
    case 37:
    case 38:
        return Finished(Chirps(seed, 3 + (index - 36), 4400 + (150 * (index - 36)), 4500, 0.03, 0.03, rate),
                        AMBIENT_PEAK_DB);
    case 39:
        return Finished(NoiseLoop(seed, 700, 0.5, 5.0, rate), AMBIENT_PEAK_DB);
    // Three variants: 5, 6 and 7 pulses at 450, 510 and 570 Hz.
    case 40:
    case 41:
    case 42:
        return Finished(Croak(seed, 450 + (60 * (index - 40)), 5 + (index - 40), rate), AMBIENT_PEAK_DB);
    default:
        return Finished(Click(seed, 3000, 0.004, rate), EFFECT_PEAK_DB);
    }
}

// The bird matters for index 3 alone; the other sounds are the same for every course, which lets
// the course libraries share them.
Wave AmbientSound(int index, CourseBird bird, uint32_t rate)
{
    const uint32_t seed = 300 + static_cast<uint32_t>(index);
    switch (index) {
    case 0:
        return Finished(Chirps(seed, 7, 3200, 4800, 0.07, 0.05, rate), AMBIENT_PEAK_DB);
    case 1: {
        Wave w;
        // Ten soft beats, 75 milliseconds apart, fading from full level to 0.46.
        for (int f = 0; f < 10; ++f)
            Add(w, Burst(seed + f, 900, 1, 0.06, 0.02, rate), Frames(f * 0.075, rate), 1.0f - (0.06f * f));
        return Finished(w, AMBIENT_PEAK_DB);
    }
    case 2: {
        Wave w;
        Noise n(seed);
        for (int c = 0; c < 30; ++c)
            Add(w, Burst(seed + c, 4500, 2, 0.02, 0.006, rate), Frames(n.Between(0.0f, 0.6f), rate));
        return Finished(w, AMBIENT_PEAK_DB);
    }
    case 3:
        return Finished(Bird(bird, rate), AMBIENT_PEAK_DB);
    case 4: {
        Wave w;
        for (int c = 0; c < 3; ++c) {
            Wave caw = Voice(seed + c, 520, -0.2, 1200, 1900, 900, 1500, 0.28, rate);
            FadeIn(caw, 0.01, rate);
            FadeOut(caw, 0.05, rate);
            Add(w, caw, Frames(c * 0.4, rate));
        }
        return Finished(w, AMBIENT_PEAK_DB);
    }
    case 5: {
        Wave w;
        for (int k = 0; k < 12; ++k)
            Add(w, Tone(1500, 1400, 0.03, 0.006, rate), Frames(k * 0.05, rate));
        return Finished(w, AMBIENT_PEAK_DB);
    }
    // Three tones at unrelated pitches, the higher ones shorter and quieter, as in a struck bell.
    // It is set 4 dB under the other ambient sounds.
    case 6: {
        Wave w = Tone(480, 480, 3.0, 0.9, rate);
        Add(w, Tone(1150, 1150, 2.5, 0.5, rate), 0, 0.5f);
        Add(w, Tone(1720, 1720, 2.0, 0.3, rate), 0, 0.3f);
        return Finished(w, AMBIENT_PEAK_DB - 4.0f);
    }
    default:
        return Finished(NoiseLoop(seed, 600, 0.17, 6.0, rate), AMBIENT_PEAK_DB);
    }
}

// Two notes a fifth apart, 880 and 1320 Hz. The second begins at 0.22 seconds while the first
// still rings, for 0.67 seconds in all.
Wave SceneChime(uint32_t rate)
{
    Wave w = Tone(880, 880, 0.35, 0.12, rate);
    Add(w, Tone(1320, 1320, 0.45, 0.15, rate), Frames(0.22, rate));
    return Finished(w, EFFECT_PEAK_DB);
}

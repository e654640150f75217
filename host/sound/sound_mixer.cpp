#include "host/sound/sound_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

MixVector Minus(const MixVector& a, const MixVector& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

MixVector Cross(const MixVector& a, const MixVector& b)
{
    return {(a.y * b.z) - (a.z * b.y), (a.z * b.x) - (a.x * b.z), (a.x * b.y) - (a.y * b.x)};
}

float Dot(const MixVector& a, const MixVector& b)
{
    return (a.x * b.x) + (a.y * b.y) + (a.z * b.z);
}

float Length(const MixVector& a)
{
    return std::sqrt(Dot(a, a));
}

int32_t ClampLevel(int32_t level)
{
    return std::clamp(level, DSBVOLUME_MIN, DSBVOLUME_MAX);
}

uint64_t FrameCount(const HostSoundBuffer& b)
{
    return b.data.size() / b.format.blockAlign;
}

uint32_t PlayRate(const HostSoundBuffer& b)
{
    return b.frequency != 0 ? b.frequency : b.format.samplesPerSec;
}

uint64_t Step(const SoundMixer& m, const HostSoundBuffer& b)
{
    return (static_cast<uint64_t>(PlayRate(b)) << 32) / m.outputRate;
}

// Moves a buffer on by frames without hearing it; ends as rendering would.
void Advance(const SoundMixer& m, HostSoundBuffer& b, uint32_t frames)
{
    const uint64_t end = FrameCount(b) << 32;
    const uint64_t next = b.position + (Step(m, b) * frames);
    if (next < end) {
        b.position = next;
    } else if (b.looping) {
        b.position = next % end;
    } else {
        b.playing = 0;
        b.position = 0;
    }
}

// Gains of 0..65536, which every level gives: the products of the run paths fit 32 bits
// and a gain below 65536 fits an unsigned 16-bit lane.
bool GainsFit(MixGains g)
{
    return g.left >= 0 && g.left <= 65536 && g.right >= 0 && g.right <= 65536;
}

// One sample of a frame's channel: 16-bit signed, or 8-bit unsigned around 128.
template <bool SIXTEEN>
int64_t SampleOf(const uint8_t* frame, int channel)
{
    if constexpr (SIXTEEN) {
        const int offset = channel * 2;
        return static_cast<int16_t>(static_cast<uint16_t>(frame[offset] | (frame[offset + 1] << 8)));
    } else {
        return (static_cast<int32_t>(frame[channel]) - 128) * 256;
    }
}

#if defined(__SSE2__)
// The gains of one buffer for the eight-at-a-time paths: a gain of 65536 (full) is the
// sample itself, any other fits an unsigned 16-bit lane.
struct LaneGains {
    __m128i left, right;
    bool fullLeft, fullRight;
};

LaneGains LanesOf(int32_t left, int32_t right)
{
    return {_mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(left))),
            _mm_set1_epi16(static_cast<int16_t>(static_cast<uint16_t>(right))), left == 65536, right == 65536};
}

// (v * gain) >> 16 for eight signed samples and a gain below 65536, rounded down as the
// one-at-a-time paths do: the unsigned high product, less the gain where v is negative.
inline __m128i ScaleBy(__m128i v, __m128i gain)
{
    return _mm_sub_epi16(_mm_mulhi_epu16(v, gain), _mm_and_si128(_mm_srai_epi16(v, 15), gain));
}

// Adds a frame pair's two 16-bit sides to its two 32-bit sums (four frames).
inline void AddPairs(int32_t* acc, __m128i pairs)
{
    __m128i* at = reinterpret_cast<__m128i*>(acc);
    const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(pairs, pairs), 16);
    const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(pairs, pairs), 16);
    _mm_storeu_si128(at, _mm_add_epi32(_mm_loadu_si128(at), low));
    _mm_storeu_si128(at + 1, _mm_add_epi32(_mm_loadu_si128(at + 1), high));
}

// Eight mono values of eight output frames into their sums, each side times its gain.
inline void AddMonoEight(__m128i v, const LaneGains& g, int32_t* acc)
{
    const __m128i l = g.fullLeft ? v : ScaleBy(v, g.left);
    const __m128i r = g.fullRight ? v : ScaleBy(v, g.right);
    AddPairs(acc, _mm_unpacklo_epi16(l, r));
    AddPairs(acc + 8, _mm_unpackhi_epi16(l, r));
}

// Eight mono samples as 16-bit values: 8-bit ones are (u - 128) * 256, the byte less 128
// in the high half.
template <bool SIXTEEN>
inline __m128i LoadMonoEight(const uint8_t* samples)
{
    if constexpr (SIXTEEN)
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples));
    const __m128i bytes = _mm_xor_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)), _mm_set1_epi8(-128));
    return _mm_unpacklo_epi8(_mm_setzero_si128(), bytes);
}
#endif

// The mix of one buffer, written for each sample format so that the loop over a block's
// frames carries no test of the format (most of a headless run's sound is this loop).
template <bool SIXTEEN, bool STEREO>
void RenderAs(const SoundMixer& m, HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    const uint64_t count = FrameCount(b);
    const uint64_t end = count << 32;
    const uint64_t step = Step(m, b);
    const uint8_t* data = b.data.data();
    const uint64_t align = b.format.blockAlign;
    const int64_t left = g.left;
    const int64_t right = g.right;
    const bool looping = b.looping != 0;
    uint64_t position = b.position;
    for (uint32_t k = 0; k < frames; ++k) {
        const uint64_t i = position >> 32;
        const uint64_t j = (i + 1 < count) ? (i + 1) : (looping ? 0 : i);
        const int64_t frac = static_cast<int64_t>((position >> 16) & 0xFFFF);
        const uint8_t* f0 = data + (i * align);
        const uint8_t* f1 = data + (j * align);
        const int64_t l0 = SampleOf<SIXTEEN>(f0, 0);
        const int64_t l1 = SampleOf<SIXTEEN>(f1, 0);
        const int64_t leftValue = l0 + (((l1 - l0) * frac) >> 16);
        int64_t rightValue = leftValue;
        if constexpr (STEREO) {
            const int64_t r0 = SampleOf<SIXTEEN>(f0, 1);
            const int64_t r1 = SampleOf<SIXTEEN>(f1, 1);
            rightValue = r0 + (((r1 - r0) * frac) >> 16);
        }
        acc[2 * k] += static_cast<int32_t>((leftValue * left) >> 16);
        acc[(2 * k) + 1] += static_cast<int32_t>((rightValue * right) >> 16);
        position += step;
        if (position >= end) {
            if (looping) {
                position %= end;
            } else {
                b.playing = 0;
                b.position = 0;
                return;
            }
        }
    }
    b.position = position;
}

// Frames straight from the buffer into the sums, one frame of the buffer to one of the
// output. The products fit 32 bits (a sample times at most 65536), and their shift is the
// same floor as in 64.
template <bool SIXTEEN, bool STEREO>
void MixRun(const uint8_t* frames, int32_t left, int32_t right, int32_t* acc, uint32_t count)
{
    constexpr int ALIGN = (SIXTEEN ? 2 : 1) * (STEREO ? 2 : 1);
    uint32_t k = 0;
#if defined(__SSE2__)
    // Mono (the game's sounds and speech): eight frames at a time, the same sums.
    if constexpr (!STEREO) {
        const LaneGains g = LanesOf(left, right);
        for (; k + 8 <= count; k += 8)
            AddMonoEight(LoadMonoEight<SIXTEEN>(frames + (static_cast<size_t>(k) * ALIGN)), g, acc + (2 * k));
    }
#endif
    for (; k < count; ++k) {
        const uint8_t* f = frames + (static_cast<size_t>(k) * ALIGN);
        const int32_t l = static_cast<int32_t>(SampleOf<SIXTEEN>(f, 0));
        const int32_t r = STEREO ? static_cast<int32_t>(SampleOf<SIXTEEN>(f, 1)) : l;
        acc[2 * k] += (l * left) >> 16;
        acc[(2 * k) + 1] += (r * right) >> 16;
    }
}

// RenderAs for a buffer played at the output rate from the start of a frame (most of
// them: the game's sounds and speech are at the device's rate): every output frame is one
// buffer frame as it stands, so the block is mixed in runs up to the buffer's end, with no
// interpolation and no test of the end inside a run. The same sums as RenderAs.
template <bool SIXTEEN, bool STEREO>
void RenderWhole(HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    const uint64_t count = FrameCount(b);
    const uint8_t* data = b.data.data();
    const uint64_t align = b.format.blockAlign;
    const uint64_t below = b.position & 0xFFFFFFFFull;
    uint64_t i = b.position >> 32;
    while (frames > 0) {
        const uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(frames, count - i));
        MixRun<SIXTEEN, STEREO>(data + (i * align), g.left, g.right, acc, run);
        acc += 2 * static_cast<size_t>(run);
        frames -= run;
        i += run;
        if (i == count) {
            if (!b.looping) {
                b.playing = 0;
                b.position = 0;
                return;
            }
            i = 0;
        }
    }
    b.position = (i << 32) | below;
}

// RenderAs for any other rate, or a position between frames: the block is mixed in runs
// of frames whose next frame lies inside the buffer, with no test of the buffer's end or
// wrap inside a run; the frames at the end go through RenderAs one at a time. The same
// sums as RenderAs.
template <bool SIXTEEN, bool STEREO>
void RenderStepped(const SoundMixer& m, HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    constexpr uint64_t ALIGN = (SIXTEEN ? 2 : 1) * (STEREO ? 2 : 1);
    const uint64_t end = FrameCount(b) << 32;
    const uint64_t inner = (FrameCount(b) - 1) << 32;  // below it, a frame and the next lie inside
    const uint64_t step = Step(m, b);
    const uint8_t* data = b.data.data();
    const int64_t left = g.left;
    const int64_t right = g.right;
    while (frames > 0 && b.playing) {
        uint64_t position = b.position;
        if (position >= inner) {
            RenderAs<SIXTEEN, STEREO>(m, b, g, acc, 1);
            acc += 2;
            --frames;
            continue;
        }
        const uint64_t run = std::min<uint64_t>(frames, ((inner - position) + step - 1) / step);
        for (uint64_t k = 0; k < run; ++k) {
            const uint8_t* f0 = data + ((position >> 32) * ALIGN);
            const uint8_t* f1 = f0 + ALIGN;
            const int64_t frac = static_cast<int64_t>((position >> 16) & 0xFFFF);
            const int64_t l0 = SampleOf<SIXTEEN>(f0, 0);
            const int64_t leftValue = l0 + (((SampleOf<SIXTEEN>(f1, 0) - l0) * frac) >> 16);
            int64_t rightValue = leftValue;
            if constexpr (STEREO) {
                const int64_t r0 = SampleOf<SIXTEEN>(f0, 1);
                rightValue = r0 + (((SampleOf<SIXTEEN>(f1, 1) - r0) * frac) >> 16);
            }
            acc[2 * k] += static_cast<int32_t>((leftValue * left) >> 16);
            acc[(2 * k) + 1] += static_cast<int32_t>((rightValue * right) >> 16);
            position += step;
        }
        acc += 2 * run;
        frames -= static_cast<uint32_t>(run);
        if (position >= end) {
            if (!b.looping) {
                b.playing = 0;
                b.position = 0;
                return;
            }
            position %= end;
        }
        b.position = position;
    }
}

// RenderStepped for a buffer at half the output rate (the game's 3D sounds and ambience
// are at 11025 Hz) from a whole or half frame: every other output frame is a buffer frame
// as it stands, the ones between are halfway to the next, so no product of a fraction is
// needed. The frames at the end go through RenderAs one at a time. The same sums as
// RenderAs: half of the step between two samples, (d * 32768) >> 16, is d >> 1.
template <bool SIXTEEN, bool STEREO>
void RenderHalf(const SoundMixer& m, HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    constexpr uint64_t ALIGN = (SIXTEEN ? 2 : 1) * (STEREO ? 2 : 1);
    const uint64_t count = FrameCount(b);
    const uint64_t below = b.position & 0xFFFF;  // under the interpolation's reach: kept as it is
    const uint8_t* data = b.data.data();
    const int64_t left = g.left;
    const int64_t right = g.right;
    uint64_t i = b.position >> 32;
    uint32_t half = static_cast<uint32_t>((b.position >> 31) & 1);
    while (frames > 0) {
        if (i + 1 >= count) {
            b.position = (i << 32) | (static_cast<uint64_t>(half) << 31) | below;
            RenderAs<SIXTEEN, STEREO>(m, b, g, acc, 1);
            if (!b.playing)
                return;
            acc += 2;
            --frames;
            i = b.position >> 32;
            half = static_cast<uint32_t>((b.position >> 31) & 1);
            continue;
        }
        // Up to the second half of the last frame but one: its next frame is inside.
        const uint32_t run = static_cast<uint32_t>(std::min<uint64_t>(frames, (2 * (count - 1 - i)) - half));
        // One output frame: the buffer frame as it stands, or halfway to the next.
        auto one = [&](uint32_t k) {
            const uint8_t* f0 = data + (i * ALIGN);
            int64_t leftValue = SampleOf<SIXTEEN>(f0, 0);
            int64_t rightValue = leftValue;
            if constexpr (STEREO)
                rightValue = SampleOf<SIXTEEN>(f0, 1);
            if (half) {
                leftValue += (SampleOf<SIXTEEN>(f0 + ALIGN, 0) - leftValue) >> 1;
                if constexpr (STEREO)
                    rightValue += (SampleOf<SIXTEEN>(f0 + ALIGN, 1) - rightValue) >> 1;
                else
                    rightValue = leftValue;
                ++i;
            }
            half ^= 1;
            acc[2 * k] += static_cast<int32_t>((leftValue * left) >> 16);
            acc[(2 * k) + 1] += static_cast<int32_t>((rightValue * right) >> 16);
        };
        uint32_t k = 0;
#if defined(__SSE2__)
        // 16-bit mono (the game's 3D sounds and ambience): from a whole frame, sixteen
        // output frames from eight buffer frames and the eight halfway values between each
        // and its next, inside the run. Halfway, a + ((b - a) >> 1), is the floor of
        // (a + b) / 2: (a & b) + ((a ^ b) >> 1), which cannot overflow 16 bits.
        if constexpr (SIXTEEN && !STEREO) {
            if (GainsFit(g) && run > 16) {
                if (half)
                    one(k++);
                const LaneGains lanes = LanesOf(g.left, g.right);
                for (; k + 16 <= run; k += 16, i += 8) {
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + (i * ALIGN)));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + ((i + 1) * ALIGN)));
                    const __m128i mid = _mm_add_epi16(_mm_and_si128(a, b), _mm_srai_epi16(_mm_xor_si128(a, b), 1));
                    AddMonoEight(_mm_unpacklo_epi16(a, mid), lanes, acc + (2 * k));
                    AddMonoEight(_mm_unpackhi_epi16(a, mid), lanes, acc + (2 * k) + 16);
                }
            }
        }
#endif
        for (; k < run; ++k)
            one(k);
        acc += 2 * static_cast<size_t>(run);
        frames -= run;
    }
    b.position = (i << 32) | (static_cast<uint64_t>(half) << 31) | below;
}

template <bool SIXTEEN, bool STEREO>
void RenderFormat(const SoundMixer& m, HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    constexpr uint32_t ALIGN = (SIXTEEN ? 2 : 1) * (STEREO ? 2 : 1);
    if (b.format.blockAlign != ALIGN || (b.position >> 32) >= FrameCount(b)) {
        RenderAs<SIXTEEN, STEREO>(m, b, g, acc, frames);
        return;
    }
    const bool whole = Step(m, b) == (uint64_t{1} << 32) && ((b.position >> 16) & 0xFFFF) == 0;
    const bool gainsFit = GainsFit(g);
    const bool halves = Step(m, b) == (uint64_t{1} << 31) && ((b.position >> 16) & 0x7FFF) == 0;
    if (whole && gainsFit)
        RenderWhole<SIXTEEN, STEREO>(b, g, acc, frames);
    else if (halves)
        RenderHalf<SIXTEEN, STEREO>(m, b, g, acc, frames);
    else
        RenderStepped<SIXTEEN, STEREO>(m, b, g, acc, frames);
}

void Render(const SoundMixer& m, HostSoundBuffer& b, MixGains g, int32_t* acc, uint32_t frames)
{
    // Silent at both sides it adds nothing: it only moves on, as it would while heard.
    if (g.left == 0 && g.right == 0) {
        Advance(m, b, frames);
        return;
    }
    const bool sixteen = b.format.bitsPerSample == 16;
    const bool stereo = b.format.channels == 2;
    if (sixteen && stereo)
        RenderFormat<true, true>(m, b, g, acc, frames);
    else if (sixteen)
        RenderFormat<true, false>(m, b, g, acc, frames);
    else if (stereo)
        RenderFormat<false, true>(m, b, g, acc, frames);
    else
        RenderFormat<false, false>(m, b, g, acc, frames);
}

}  // namespace

int32_t MixLevelToGain(int32_t level)
{
    if (level <= DSBVOLUME_MIN)
        return 0;
    if (level >= 0)
        return 65536;
    // Every block asks again for the same few levels: each one's power is reckoned once.
    // A slot holds the gain plus one (0: not yet); two threads may both fill it, alike.
    static std::atomic<int32_t> known[-DSBVOLUME_MIN];
    std::atomic<int32_t>& slot = known[-level];
    const int32_t kept = slot.load(std::memory_order_relaxed);
    if (kept != 0)
        return kept - 1;
    const int32_t gain =
        static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, static_cast<double>(level) / 2000.0)));
    slot.store(gain + 1, std::memory_order_relaxed);
    return gain;
}

MixGains MixVolumePan(int32_t volume, int32_t pan)
{
    const int32_t left = ClampLevel(volume - std::max(0, pan));
    const int32_t right = ClampLevel(volume + std::min(0, pan));
    return {MixLevelToGain(left), MixLevelToGain(right)};
}

void Mix3DLevels(const MixListener& listener, const HostSoundBuffer& b, int32_t* left, int32_t* right)
{
    int32_t l = b.volume;
    int32_t r = b.volume;
    if (b.mode != DS3DMODE_DISABLE) {
        const bool relative = b.mode == DS3DMODE_HEADRELATIVE;
        const MixVector d = relative ? b.position3D : Minus(b.position3D, listener.position);
        const MixVector side = relative ? MixVector{1, 0, 0} : Cross(listener.top, listener.front);
        const float distance = Length(d);
        const float sideLength = Length(side);
        if (distance > 0 && sideLength > 0) {
            const float c = Dot(d, side) / (distance * sideLength);
            const int32_t loss = static_cast<int32_t>(std::lround(1200.0 * std::fabs(c)));
            if (c > 0)
                l -= loss;
            else
                r -= loss;
        }
        if (listener.rolloff > 0 && b.minDistance > 0) {
            const float clamped = std::clamp(distance, b.minDistance, b.maxDistance);
            const double ratio = static_cast<double>(clamped) * listener.distanceFactor / b.minDistance;
            if (ratio > 1.0) {
                const int32_t loss = static_cast<int32_t>(std::lround(2000.0 * listener.rolloff * std::log10(ratio)));
                l -= loss;
                r -= loss;
            }
        }
    }
    *left = ClampLevel(l);
    *right = ClampLevel(r);
}

MixGains MixBufferGains(const SoundMixer& m, const HostSoundBuffer& b)
{
    if (!m.applicationActive && !(b.flags & DSBCAPS_GLOBALFOCUS))
        return {0, 0};
    if (b.flags & DSBCAPS_CTRL3D) {
        int32_t l = 0, r = 0;
        Mix3DLevels(m.listener, b, &l, &r);
        return {MixLevelToGain(l), MixLevelToGain(r)};
    }
    return MixVolumePan(b.volume, b.pan);
}

uint32_t MixWriteLead(const SoundMixer& m, const HostSoundBuffer& b)
{
    const uint64_t frames = ((static_cast<uint64_t>(HOST_SOUND_BLOCK_FRAMES) * PlayRate(b)) + m.outputRate - 1) /
                            m.outputRate;
    return static_cast<uint32_t>(frames * b.format.blockAlign);
}

void MixPlay(SoundMixer& m, HostSoundBuffer& b, int looping)
{
    b.looping = looping ? 1 : 0;
    b.playing = 1;
    if (!b.sounding) {
        b.sounding = 1;
        m.sounding.push_back(&b);
    }
}

void MixForget(SoundMixer& m, const HostSoundBuffer* b)
{
    m.sounding.erase(std::remove(m.sounding.begin(), m.sounding.end(), b), m.sounding.end());
}

void MixForgetAll(SoundMixer& m)
{
    m.sounding.clear();
    m.buffers.clear();
}

void MixRender(SoundMixer& m, int16_t* out, uint32_t frames)
{
    // Cleared in one go: assign() fills it value by value.
    m.accumulator.resize(static_cast<size_t>(frames) * 2);
    if (!m.accumulator.empty())
        std::memset(m.accumulator.data(), 0, m.accumulator.size() * sizeof(int32_t));
    struct Heard {
        HostSoundBuffer* buffer;
        MixGains gains;
        int32_t loudness;
    };
    std::vector<Heard> playing;
    playing.reserve(m.sounding.size());
    // The buffers that stopped since the last block leave the list.
    size_t kept = 0;
    for (size_t i = 0; i < m.sounding.size(); ++i) {
        HostSoundBuffer* b = m.sounding[i];
        if (!b->playing) {
            b->sounding = 0;
            continue;
        }
        m.sounding[kept++] = b;
        const MixGains g = MixBufferGains(m, *b);
        playing.push_back({b, g, std::max(g.left, g.right)});
    }
    m.sounding.resize(kept);
    // Only the loudest are heard; when every one is, the order of the sums is no matter.
    if (playing.size() > static_cast<size_t>(HOST_SOUND_MIXED_BUFFERS))
        std::stable_sort(playing.begin(), playing.end(), [](const Heard& a, const Heard& b) {
            if (a.loudness != b.loudness)
                return a.loudness > b.loudness;
            return a.buffer->serial > b.buffer->serial;
        });
    for (size_t i = 0; i < playing.size(); ++i) {
        if (static_cast<int>(i) < HOST_SOUND_MIXED_BUFFERS)
            Render(m, *playing[i].buffer, playing[i].gains, m.accumulator.data(), frames);
        else
            Advance(m, *playing[i].buffer, frames);
    }
    if (m.speakerConfig == 2) {
        // One speaker: both sides carry the mean, so a pan changes nothing.
        for (size_t i = 0; i + 1 < m.accumulator.size(); i += 2) {
            const int32_t mean = (m.accumulator[i] + m.accumulator[i + 1]) / 2;
            m.accumulator[i] = mean;
            m.accumulator[i + 1] = mean;
        }
    }
    const int32_t* sums = m.accumulator.data();
    const size_t values = m.accumulator.size();
    size_t i = 0;
#if defined(__SSE2__)
    // The signed pack saturates to 16 bits: the clip below, eight values at a time.
    for (; i + 8 <= values; i += 8) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(low, high));
    }
#endif
    for (; i < values; ++i) {
        const int32_t v = sums[i];
        out[i] = static_cast<int16_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
    }
}

void MixCommit(SoundMixer& m)
{
    if (m.listenerPending)
        m.listener = m.pendingListener;
    m.listenerPending = 0;
    for (auto& b : m.buffers) {
        if (b->modePending)
            b->mode = b->pendingMode;
        if (b->positionPending)
            b->position3D = b->pendingPosition;
        b->modePending = 0;
        b->positionPending = 0;
    }
}

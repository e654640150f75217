#include "host/sound/sound_mixer.h"

#include <algorithm>
#include <cmath>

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
        RenderAs<true, true>(m, b, g, acc, frames);
    else if (sixteen)
        RenderAs<true, false>(m, b, g, acc, frames);
    else if (stereo)
        RenderAs<false, true>(m, b, g, acc, frames);
    else
        RenderAs<false, false>(m, b, g, acc, frames);
}

}  // namespace

int32_t MixLevelToGain(int32_t level)
{
    if (level <= DSBVOLUME_MIN)
        return 0;
    if (level >= 0)
        return 65536;
    return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, static_cast<double>(level) / 2000.0)));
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

void MixRender(SoundMixer& m, int16_t* out, uint32_t frames)
{
    m.accumulator.assign(static_cast<size_t>(frames) * 2, 0);
    struct Heard {
        HostSoundBuffer* buffer;
        MixGains gains;
        int32_t loudness;
    };
    std::vector<Heard> playing;
    playing.reserve(m.buffers.size());
    for (auto& b : m.buffers) {
        if (b->playing) {
            const MixGains g = MixBufferGains(m, *b);
            playing.push_back({b.get(), g, std::max(g.left, g.right)});
        }
    }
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
    for (size_t i = 0; i < m.accumulator.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(m.accumulator[i], -32768, 32767));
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

/*
 * Checks the effect queue from filling to playing and sending. Queued effects wait until
 * FlushEffects plays those with the given key, and they stay queued until ClearEffectQueue.
 * SendEffectQueue turns the same entries into messages in the packed 22-byte form. The last test
 * goes round the queue and compares the rendered left and right samples.
 */
#include "tests/media/sound/manager_fixture.h"

#include "network/game_messages.h"

namespace {

class EffectQueue : public SoundManagerTest {
protected:
    void SetUp() override
    {
        SoundManagerTest::SetUp();
        EnterGame();
        ResetGameMessagesForTest();
    }
    void TearDown() override
    {
        ResetGameMessagesForTest();
        SoundManagerTest::TearDown();
    }
    HostSoundBuffer* Global(int i) { return TheSoundManager->globalLibrary->table[i].buffer; }
    // Stops all global samples but number 32, so that a later check sees only what was started
    // after it.
    void StopAll()
    {
        for (uint32_t i = 0; i < TheSoundManager->globalLibrary->head.count; ++i)
            if (i != 32)
                StopSample(Global(static_cast<int>(i)));
    }
};

}  // namespace

TEST(QueuedEffects, PackIntoTheirTwentyTwoBytes)
{
    const QueuedEffect e{0x01020304u, 5, 255, -1, -1, 0x11223344, 28160};
    uint8_t bytes[QUEUED_EFFECT_BYTES];
    PackQueuedEffect(e, bytes);
    // Little-endian with no padding: four bytes each for sample and key, one each for volume and
    // pan, then four each for x, y and z. 28160 is 0x6E00, stored as 00 6E 00 00.
    const uint8_t golden[QUEUED_EFFECT_BYTES] = {0x04, 0x03, 0x02, 0x01, 5,    0,    0,    0,    0xFF, 0xFF, 0xFF,
                                                 0xFF, 0xFF, 0xFF, 0x44, 0x33, 0x22, 0x11, 0x00, 0x6E, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 22), std::vector<uint8_t>(golden, golden + 22));
    // The same byte 0xFF must come back as 255 for the volume but as -1 for the pan, which is
    // signed.
    const QueuedEffect back = UnpackQueuedEffect(bytes);
    EXPECT_EQ(back.sample, e.sample);
    EXPECT_EQ(back.key, e.key);
    EXPECT_EQ(back.volume, e.volume);
    EXPECT_EQ(back.pan, e.pan);
    EXPECT_EQ(back.x, e.x);
    EXPECT_EQ(back.y, e.y);
    EXPECT_EQ(back.z, e.z);
}

TEST_F(EffectQueue, KeepsTheFirstTwentyAndFlushesByKeyAgainAndAgain)
{
    // Five more than the queue holds. The late ones are dropped and overwrite nothing, so entry 19
    // is still sample 19.
    for (int i = 0; i < 25; ++i)
        QueueEffect(i, i < 20 ? (i % 2) : 0, 200, 0);
    ASSERT_EQ(QueuedEffectCount(), 20);
    EXPECT_EQ(QueuedEffectAt(19)->sample, 19u);
    // The second round hears the odd samples 1 to 19 again, because a flush does not remove what
    // it plays.
    for (int round = 0; round < 2; ++round) {
        FlushEffects(1);
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(Playing(Global(i)), (i < 20 && (i % 2) == 1) ? 1 : 0) << round << " " << i;
        StopAll();
    }
    EXPECT_EQ(QueuedEffectCount(), 20);
    ClearEffectQueue();
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(EffectQueue, OnlyAllThreeAtMinusOneIsNonPositional)
{
    // Two coordinates of -1 are still a real place as long as the third differs.
    QueueEffect3D(5, 1, 255, -1, -1, 5);
    QueueEffect3D(6, 1, 255, -1, -1, -1);
    QueueEffect(7, 1, 255, 20);
    EXPECT_EQ(QueuedEffectAt(0)->pan, 0);
    EXPECT_EQ(QueuedEffectAt(2)->x, -1);
    FlushEffects(1);
    // 3D settings may be deferred, and then they take effect only with this commit, so it comes
    // before the modes are read.
    ASSERT_EQ(HostCommitDeferredSettings(), DS_OK);
    uint32_t mode = 99;
    ASSERT_EQ(HostGet3DMode(Global(5), &mode), DS_OK);
    EXPECT_EQ(mode, DS3DMODE_NORMAL);
    ASSERT_EQ(HostGet3DMode(Global(6), &mode), DS_OK);
    EXPECT_EQ(mode, DS3DMODE_DISABLE);
    ASSERT_EQ(HostGet3DMode(Global(7), &mode), DS_OK);
    EXPECT_EQ(mode, DS3DMODE_DISABLE);
}

TEST_F(EffectQueue, SuppressionBlocksClearingAndQueueing)
{
    QueueEffect(1, 0, 255, 0);
    SuppressEffectQueue(1);
    ClearEffectQueue();
    QueueEffect(2, 0, 255, 0);
    QueueEffect3D(3, 0, 255, 1, 2, 3);
    // A clear that worked would have lost the first effect, and a queueing that worked would have
    // added to it.
    EXPECT_EQ(QueuedEffectCount(), 1);
    SuppressEffectQueue(0);
    ClearEffectQueue();
    EXPECT_EQ(QueuedEffectCount(), 0);
}

TEST_F(EffectQueue, SendingClearsThenSendsEachEntryInOrder)
{
    QueueEffect(9, 3, 128, -5);
    QueueEffect3D(16, 7, 255, 100, 20, 300);
    SendEffectQueue();
    const auto& sent = SentEffectMessagesForTest();
    // One empty message goes ahead of the two entries.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_TRUE(sent[0].empty());
    ASSERT_EQ(sent[1].size(), 22u);
    EXPECT_EQ(UnpackQueuedEffect(sent[1].data()).sample, 9u);
    EXPECT_EQ(UnpackQueuedEffect(sent[1].data()).pan, -5);
    EXPECT_EQ(UnpackQueuedEffect(sent[2].data()).z, 300);
}

TEST_F(EffectQueue, TheListenerFacesAlongTheCamerasYaw)
{
    // A positional effect 1000 units off the listener's side: louder in one ear.
    struct {
        // A yaw of 1024 is a quarter turn: the louder right ear moves from the -x side to the -z
        // side.
        int yaw;
        int x, z;
        bool louderRight;
    } cases[] = {{0, 1000, 0, false}, {0, -1000, 0, true}, {1024, 0, -1000, true}, {1024, 0, 1000, false}};
    for (auto c : cases) {
        SetSoundListener(0, 999, 0, 0, c.yaw, 0);
        StopAll();
        std::vector<int16_t> flush;
        // This frame is rendered only to be thrown away, before the effect starts.
        RenderSoundForTest(1, flush);
        PlayEffect3D(1, 255, c.x, 0, c.z);
        SetSoundListener(0, 999, 0, 0, c.yaw, 0);
        std::vector<int16_t> out;
        RenderSoundForTest(1, out);
        ASSERT_NE(out[0], out[1]) << c.yaw;
        // The samples are signed, so loudness is compared by magnitude; the left ear comes first.
        EXPECT_EQ(std::abs(out[1]) > std::abs(out[0]), c.louderRight) << c.yaw << " " << c.x << " " << c.z;
    }
}

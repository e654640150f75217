/*
 * Checks how the sound device is opened, configured and shut down on a host whose devices mix to
 * memory, and how the game's volumes and pans become device units. The tests register devices,
 * write a registry value or arm a host fault, then call InitSound and read TheSoundSystem, the
 * host's state and the message boxes. Init and shutdown work on one global system, so a test that
 * starts sound again shuts it down first; the fixture's teardown covers the last start.
 */
#include "tests/media/sound/sound_fixture.h"

#include "media/sound/sound_switches.h"
#include "platform/core/memory.h"

using SoundDevice = SoundFixture;

TEST(SoundLevels, VolumeAndPanBecomeTheDevicesValues)
{
    // The rows fit 500 - 128000 / (volume + 1) in integer division, held to -10000..0. Volume 12
    // gives 500 - 9846 = -9346, while 11 would give -10166 and is held at -10000.
    struct {
        int volume;
        int32_t attenuation;
    } volumes[] = {{-5, -10000}, {0, -10000}, {11, -10000}, {12, -9346}, {31, -3500}, {63, -1500},
                   {127, -500},  {191, -166}, {254, -1},    {255, 0},     {300, 0}};
    for (auto c : volumes)
        EXPECT_EQ(SoundAttenuation(c.volume), c.attenuation) << c.volume;
    // The rows fit pan * 10000 / 127, cut toward zero: 64 gives 5039 and -1 gives -78. The result
    // is not clamped, so -128 goes on to -10078.
    struct {
        int pan;
        int32_t device;
    } pans[] = {{-127, -10000}, {127, 10000}, {0, 0}, {64, 5039}, {-1, -78}, {-128, -10078}};
    for (auto c : pans)
        EXPECT_EQ(SoundPan(c.pan), c.device) << c.pan;
}

TEST_F(SoundDevice, TheDriverValueChoosesByItsExactDescription)
{
    AddSoundDeviceForTest("Beta", "test");
    struct {
        const char* name;
        std::vector<uint8_t> value;  // empty: no value
        const char* opened;
        bool complains;
    } cases[] = {
        {"absent", {}, "Memory", false},
        {"exact", {'B', 'e', 't', 'a', 0}, "Beta", false},
        {"without its NUL", {'B', 'e', 't', 'a'}, "Beta", false},
        {"other case", {'b', 'e', 't', 'a', 0}, "Memory", true},
        {"unknown", {'Z', 0}, "Memory", true},
    };
    // The row without a value has to come first: a value once written stays in the key, and the
    // later rows just overwrite it.
    for (const auto& c : cases) {
        if (!c.value.empty())
            install.WriteValue("DSDriver", RegistryType::STRING, c.value.data(), static_cast<uint32_t>(c.value.size()));
        testing::internal::CaptureStderr();
        ASSERT_EQ(InitSound(), 0) << c.name;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(HostOpenSoundDeviceName(), c.opened) << c.name;
        // A complaint is recognised by the quoted name of a registered device. The rejected values
        // are beta and Z, so an echo of the value alone would not match this case-sensitive
        // search.
        EXPECT_EQ(err.find("\"Beta\"") != std::string::npos, c.complains) << c.name << ": " << err;
        ASSERT_NE(TheSoundSystem, nullptr);
        EXPECT_EQ(TheSoundSystem->flags.load() & (SOUND_FLAG_SOUND | SOUND_FLAG_EFFECTS),
                  SOUND_FLAG_SOUND | SOUND_FLAG_EFFECTS);
        ShutdownSound();
        EXPECT_EQ(TheSoundSystem, nullptr);
    }
}

TEST_F(SoundDevice, EveryFailingStepEndsAsItShould)
{
    // Having no device is not an error: the result is 0 and the game runs without a sound system.
    // Losing 16-bit output alone is survived as well, but losing both formats gives result 1, and
    // that without a box.
    struct {
        const char* name;
        std::vector<HostSoundFault> faults;
        int memNew;  // the MemNew call to fail, -1 none
        int result;
        const char* box;  // null: none
        bool system;
    } cases[] = {
        {"no device opens", {HostSoundFault::OPEN_CHOSEN, HostSoundFault::OPEN_DEFAULT}, -1, 0, nullptr, false},
        {"no record", {}, 3, 1, "Cannot Alloc Data Block", false},
        {"cooperative level", {HostSoundFault::COOPERATIVE_LEVEL}, -1, 1, "Cannot Set Cooperative Level", false},
        {"no primary", {HostSoundFault::PRIMARY}, -1, 1, "Cannot Get the Primary Buffer", false},
        {"no 16 bits", {HostSoundFault::FORMAT_16}, -1, 0, nullptr, true},
        {"no format", {HostSoundFault::FORMAT_16, HostSoundFault::FORMAT_8}, -1, 1, nullptr, false},
    };
    for (const auto& c : cases) {
        for (HostSoundFault f : c.faults)
            SetHostSoundFaultForTest(f, 1);
        // The boxes of earlier rows stay in the list, so a row is judged by how much the list
        // grows.
        const size_t boxesBefore = install.Messages().size();
        // The one device's list node and its two texts come before the record.
        FailMemNewForTest(c.memNew);
        testing::internal::CaptureStderr();
        EXPECT_EQ(InitSound(), c.result) << c.name;
        (void)testing::internal::GetCapturedStderr();
        // Disarmed at once, so that the fault cannot hit a later allocation.
        FailMemNewForTest(-1);
        const auto boxes = install.Messages();
        if (c.box) {
            ASSERT_EQ(boxes.size(), boxesBefore + 1) << c.name;
            EXPECT_EQ(boxes.back().caption, "DSound Error");
            EXPECT_EQ(boxes.back().text, c.box);
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore) << c.name;
        }
        EXPECT_EQ(TheSoundSystem != nullptr, c.system) << c.name;
        // A start that fails late must also have closed the device it opened.
        EXPECT_EQ(HostSoundDeviceOpen(), c.system ? 1 : 0) << c.name;
        // Also runs for the rows that left no system, so it has to accept a null TheSoundSystem.
        ShutdownSound();
        for (HostSoundFault f : c.faults)
            SetHostSoundFaultForTest(f, 0);
    }
}

// Set3DListener answers 0 when the listener is on after the call and 1 when it is off, so the 1
// from switching it off is no error.
TEST_F(SoundDevice, ThreeDListenerFollowsThePrimaryBuffer)
{
    ASSERT_EQ(InitSound(), 0);
    EXPECT_NE(TheSoundSystem->flags.load() & SOUND_FLAG_3D, 0u);
    EXPECT_EQ(Set3DListener(1), 0);
    EXPECT_EQ(TheSoundSystem->listener, 1);
    EXPECT_EQ(Set3DListener(0), 1);
    EXPECT_EQ(TheSoundSystem->flags.load() & SOUND_FLAG_3D, 0u);
    ShutdownSound();

    // Without a 3D primary buffer the game still has sound, but no listener.
    SetHostSoundFaultForTest(HostSoundFault::PRIMARY_3D, 1);
    ASSERT_EQ(InitSound(), 0);
    EXPECT_EQ(TheSoundSystem->flags.load() & SOUND_FLAG_3D, 0u);
    EXPECT_EQ(Set3DListener(1), 1);
    EXPECT_EQ(TheSoundSystem->flags.load() & SOUND_FLAG_3D, 0u);
    ShutdownSound();
    EXPECT_EQ(Set3DListener(1), 1);  // no sound system
}

TEST_F(SoundDevice, SwitchesSetTheirBits)
{
    ASSERT_EQ(InitSound(), 0);
    EnableSound(2);  // only the lowest bit counts
    EXPECT_EQ(TheSoundSystem->flags.load() & SOUND_FLAG_SOUND, 0u);
    EnableSound(1);
    EXPECT_NE(TheSoundSystem->flags.load() & SOUND_FLAG_SOUND, 0u);
    // 2 means on here, where EnableSound took it as off. InitSound had already set the bit, so a
    // switch that looked at the lowest bit alone would have cleared it.
    EnableEffects(2);
    EXPECT_NE(TheSoundSystem->flags.load() & SOUND_FLAG_EFFECTS, 0u);
    EnableEffects(0);
    EXPECT_EQ(TheSoundSystem->flags.load() & SOUND_FLAG_EFFECTS, 0u);
}

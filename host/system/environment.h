// The environment variables the host reads: the one list of the seams a run can set.
// The README's Environment table describes each of them.
#pragma once

// "sdl" or "null": which backend runs; unset, sdl when a display exists.
inline constexpr const char HOST_ENV_BACKEND[] = "BIRDWOOD_HOST";
// "virtual": the null backend's deterministic clock (see clock.h).
inline constexpr const char HOST_ENV_CLOCK[] = "BIRDWOOD_CLOCK";
// A file of timed input events the null backend delivers (see input_script.h).
inline constexpr const char HOST_ENV_INPUT[] = "BIRDWOOD_INPUT";
// A folder where every presented frame is saved as frame000001.bmp, ... (both backends).
inline constexpr const char HOST_ENV_FRAMES[] = "BIRDWOOD_FRAMES";
// n: only every n-th presented frame is saved there, under its own frame number.
inline constexpr const char HOST_ENV_FRAMES_EVERY[] = "BIRDWOOD_FRAMES_EVERY";
// A file every message box is appended to (see message_box.h).
inline constexpr const char HOST_ENV_MESSAGES[] = "BIRDWOOD_MESSAGES";
// The registry file.
inline constexpr const char HOST_ENV_REGISTRY[] = "BIRDWOOD_REGISTRY";
// A WAV file: the null backend's one sound device writes its mix there (see sound.h).
inline constexpr const char HOST_ENV_SOUND[] = "BIRDWOOD_SOUND";
// A folder that runs of several processes share: the input script's `mark` makes a file
// there and `waitfile` waits for one.
inline constexpr const char HOST_ENV_SYNC[] = "BIRDWOOD_SYNC";
// A folder for the pictures tests and the input script's `snap` save.
inline constexpr const char HOST_ENV_TEST_FRAMES[] = "BIRDWOOD_TEST_FRAMES";
// The UDP port sessions are hosted and found on (default 28510).
inline constexpr const char HOST_ENV_NET_PORT[] = "BIRDWOOD_NET_PORT";
// Further addresses that session queries go to, separated by commas.
inline constexpr const char HOST_ENV_NET_HOSTS[] = "BIRDWOOD_NET_HOSTS";
// "1": every socket binds 127.0.0.1 and nothing is sent outside 127.0.0.0/8.
inline constexpr const char HOST_ENV_NET_LOOPBACK[] = "BIRDWOOD_NET_LOOPBACK";
// For tests on loopback only: the percentage (0-90) of received datagrams each session drops.
inline constexpr const char HOST_ENV_NET_DROP[] = "BIRDWOOD_NET_DROP";

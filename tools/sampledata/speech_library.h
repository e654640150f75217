// Speech libraries of the sample install: "SFX\COMM\<name>.DSL" with its data file
// "SFX\COMM\<name>.PCM", one record per sample number, each PCM mono 22050 Hz 8-bit.
// The speech is spoken by espeak-ng from our own texts; numbers that share a text share
// one recording. A manifest beside each library (voice and texts) lets an unchanged
// library stand, so a second run speaks nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr uint32_t SPEECH_RATE = 22050;

// 16-bit speech as the libraries hold it: quiet ends trimmed, peak at 90 % of full
// scale, unsigned 8-bit (0x80 silence). Empty for silence.
std::vector<uint8_t> SpeechPcm8(const std::vector<int16_t>& speech);

// One text spoken by espeak-ng in the voice ("en-gb", "en-us+f3"): its 16-bit mono
// samples at 22050 Hz; false with the reason (naming the package when espeak-ng is
// missing).
[[nodiscard]] bool SpeakText(const std::string& voice, const std::string& text, std::vector<int16_t>* speech,
                             std::string* error);

// A library of recordings already in hand: records in order, each an index into the
// recordings. The library file and the data file's bytes.
struct SpeechLibraryBytes {
    std::vector<uint8_t> library;
    std::vector<uint8_t> data;
};
SpeechLibraryBytes BuildSpeechLibrary(const std::string& name, const std::vector<std::vector<uint8_t>>& recordings,
                                      const std::vector<uint32_t>& recordOf);

// Writes the library "SFX\COMM\<name>" under the install, speaking each distinct text
// once in the voice; skipped when its manifest shows the same voice and texts.
// `written` (optional) tells whether it was written.
[[nodiscard]] bool WriteSpeechLibrary(const std::string& installFolder, const std::string& name,
                                      const std::string& voice, const std::vector<std::string>& texts,
                                      std::string* error, bool* written = nullptr);

// Writes VOXONE, VOXTWO, one library per course folder and Trophy.
[[nodiscard]] bool WriteSampleSpeech(const std::string& installFolder, std::string* error);

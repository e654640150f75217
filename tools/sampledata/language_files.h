// Writers of the ".STL" string tables and the sample install's English language files:
// "LANGUAGE\ENGLISH" for the game and "LANGUAGE\ENG" for the front end, with every
// section their bindings read, each as long as the array it fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TextSections = std::vector<std::vector<std::string>>;

// The file: section count, the section records (strings slots 0), the string offsets
// from the start of the string data, then the NUL-terminated strings.
std::vector<uint8_t> BuildStringTableFile(const TextSections& sections);

// The English texts of the two files, by section.
const TextSections& InGameEnglishTexts();
const TextSections& FrontEndEnglishTexts();

// The clubs' names by club id: the driver, woods 2 to 6, irons 1 to 9, the wedges, the putter.
const std::vector<std::string>& ClubNames();

// Writes LANGUAGE/ENGLISH.STL and LANGUAGE/ENG.STL; 1 on success.
[[nodiscard]] int WriteLanguageFiles(const std::string& install, std::string* error);

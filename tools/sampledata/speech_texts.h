// What the sample commentators say: the English text of every sample number of the two
// voice libraries, and of every course library's hole introductions. Several numbers
// often share one text (and so one recording).
#pragma once

#include "media/commentary/commentary.h"
#include "tools/sampledata/sample_courses.h"

#include <cstdint>
#include <string>
#include <vector>

// The voice libraries' texts by sample number, laid out by the first sample of each
// category (entry 43 is the end of the numbering). A text is never empty.
std::vector<std::string> VoiceLibraryTexts(const uint32_t (&categoryFirst)[PHRASE_CATEGORY_COUNT]);

// A course library's 18 hole introductions, by hole index.
std::vector<std::string> CourseLibraryTexts(const SampleCourse& course);

// "one" .. "twenty"; the number itself past them.
std::string NumberWord(int n);

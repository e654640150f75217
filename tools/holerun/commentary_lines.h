// --commentary: a line for every phrase said while commentary is on, and one for each
// shot's commentary record as the analysis leaves it.
#pragma once

// Starts (true) or stops the lines.
void SetCommentaryLines(bool on);

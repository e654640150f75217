// The line holerun prints for each completed hole: the strokes and, by game type, the
// hole's winner with the standing or the skins money.
#pragma once

#include <string>

struct StrokeReport;

// Every recorded stroke. The one that completes a hole fixes the hole's winner as the report
// carries it: on the round's last hole (and on a match ended early) the hole's scoring
// replaces the rules' winner by the match's.
void NoteStrokeForHoleLine(const StrokeReport& report);

// The line of hole `hole` (0-based), after its scoring.
std::string HoleLine(int hole);

void ResetHoleLines();

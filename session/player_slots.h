// The front end's four player slots: which golfer each slot plays for the chosen game
// type, humans with their created golfers and computer opponents drawn from the
// built-in golfers.
#pragma once

// Fills SlotGolfers and the options' slot golfers (97 = empty) and the computer count.
void AssignGolfersToSlots();

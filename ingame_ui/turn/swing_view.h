// The play view held still while the player swings, and let go afterwards.
#pragma once

// Pauses the golfers, draws the turn's view into both buffers and, when the golfer is
// not animated during the swing and the driver does not redraw the whole view, freezes
// the view and hands the meter's square to the library.
void FreezeViewForSwing();

// Switches the meter's square off and lets the golfers go on.
void ResumeViewAfterSwing();

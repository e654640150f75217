// The particles thrown up where the ball strikes the ground.
#pragma once

// Places the live particles in the world; once per drawn frame inside the 3D bracket.
void DrawImpactParticles();

#include "simulation/impact_particles.h"

// Standing in until impact particles are built: none are ever live.
void DrawImpactParticles()
{
}

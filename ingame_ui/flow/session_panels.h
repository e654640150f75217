
// Prepares the overhead hole map of the current hole.
void SetupHoleMap();

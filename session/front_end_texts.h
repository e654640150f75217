// The front end's texts.
#pragma once

// Frees the loaded language texts and binds the front-end language file's sections
// to the front-end text arrays; called at start-up and on every return to the front end.
void LoadFrontEndTexts();

#pragma once

// The first screen a caller sees: a block-graphics title panel for ANSI
// callers, two centred lines for the others.
void ShowWelcomeScreen();

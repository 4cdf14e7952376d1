#pragma once

// The list of commands of the main menu; waits for a key.
void ShowHelpScreen();

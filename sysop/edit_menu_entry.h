#pragma once

// Picks selections by menu number, one after the other, and changes either
// their menu settings (name, flags, seconds), written back in place, or their
// tag line and questions.
void EditMenuEntry();

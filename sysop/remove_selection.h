#pragma once

// Removes one selection from the menu after two confirmations. Its question
// and response files stay on disk.
void RemoveSelection();

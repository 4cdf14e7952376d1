#pragma once

// True while the sysop chats with the caller: letters keep their case, F10 is
// ignored and the time limit stands still.
extern bool InChat;

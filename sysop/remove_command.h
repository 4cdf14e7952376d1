#pragma once

class CommandArguments;

// "ztsysop remove NUMBER": takes the selection off the menu as the delete
// screen does, through MENU.TMP and one host rename; its files stay on disk.
void RemoveCommand(CommandArguments& arguments);

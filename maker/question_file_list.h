#pragma once

// The list of the question files in the current directory, by name, shown while a file
// to edit is chosen: inside a text window of rows 2 to 23, ten names to a
// column from row 5, six columns. More than 60 names go on after a key
// press on the same rows. False, after "No Question Files Found...", when
// there are none. The whole screen scrolls again afterwards.
bool ShowQuestionFileList();

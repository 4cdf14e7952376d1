#pragma once

// The main menu's "M": asks for the tag line, the kind, the file name, the
// number of questions and whether a quiz awards points; after the summary is
// confirmed, creates the question file and takes each question in turn,
// appending each as it is saved. Returns to the main menu.
void MakeNewQuizPoll();

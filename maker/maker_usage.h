#pragma once

// What ztmaker --help prints.
inline constexpr char kMakerUsage[] =
    "Usage: ztmaker\n"
    "       ztmaker --import FILE [--name NAME] [--poll] [--points N] [--tag TEXT]\n"
    "               [--seed N]\n"
    "       ztmaker --export NAME\n"
    "       ztmaker --help | --version\n"
    "Writes and edits the question files (.QUE) of quizzes and polls in the current\n"
    "directory; --import takes a question bank (Aiken text or Open Trivia DB JSON)\n"
    "in, --export gives a file out as Aiken text.\n"
    "Settings: ZT_CONSOLE (terminal or headless).\n"
    "See ztmaker(1).\n";

#pragma once

// What ztmaker --help prints.
inline constexpr char kMakerUsage[] =
    "Usage: ztmaker\n"
    "       ztmaker --import FILE [--name NAME] [--poll] [--points N] [--tag TEXT]\n"
    "               [--seed N] [--check] [--skip-bad] [--split] [--first N]\n"
    "       ztmaker --export NAME [--format aiken|json]\n"
    "       ztmaker --help | --version\n"
    "Writes and edits the question files (.QUE) of quizzes and polls in the current\n"
    "directory; --import takes a question bank (Aiken text, Open Trivia DB JSON,\n"
    "Moodle XML, or a file --export --format json wrote) in, --export gives a file\n"
    "out as Aiken text or as JSON that imports back to the same bytes.\n"
    "Settings: ZT_CONSOLE (terminal or headless).\n"
    "See ztmaker(1).\n";

#pragma once

// What ztsysop --help prints.
inline constexpr char kSysopUsage[] =
    "Usage: ztsysop\n"
    "       ztsysop list [--json]\n"
    "       ztsysop add NAME --title TEXT [--hide-answers] [--timed SECONDS]\n"
    "                   [--keep-results | --discard-results]\n"
    "       ztsysop remove NUMBER\n"
    "       ztsysop report NUMBER|hall [--format text|csv|json|html|ansi|ascii]\n"
    "                      [--output FILE] [--config FILE] [--show-answers]\n"
    "       ztsysop report all [--format text|json|ansi|ascii] [--output FILE]\n"
    "                      [--show-answers]\n"
    "       ztsysop report all --format html --output-dir DIR [--show-answers]\n"
    "       ztsysop league FILE... [--format text|json|html|ansi|ascii] [--output FILE]\n"
    "       ztsysop --help | --version\n"
    "Keeps the door's menu of quizzes and polls (ZTMENU.DAT) in the current\n"
    "directory: add, remove, edit and list selections at the console, or from a\n"
    "script with a command; report publishes a selection's results (all: every\n"
    "selection's, hall: the hall of fame), league ranks the reports of boards.\n"
    "Settings: ZT_CONSOLE (terminal or headless).\n"
    "See ztsysop(1).\n";

// ncurses for ztdoor, loaded when the local terminal is first drawn on.
//
// A board starts the door for every call, mostly with no terminal of its own
// (headless); loading ncurses and its terminfo library at each start cost
// about a tenth of the door's start-up to the menu. ztdoor is linked with this
// file instead of those two libraries (not needed, so not loaded): every
// ncurses call the terminal console makes lands here, and the first one opens
// the system's libncursesw, whose function it then calls. ztsysop and ztmaker
// always draw on a terminal and link ncurses as usual.
//
// The variables the console reads (stdscr, LINES, COLS, COLORS, COLOR_PAIRS)
// live in the program, exported, as the static linker's copies of them did
// before: ncurses looks its own variables up the program first and so keeps
// them here.
//
// Any ncurses function the console starts to use that is not listed below
// comes from the library itself: ztdoor then needs libncursesw at start again
// (tests/door_libraries_test.sh says so), it does not break.
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <dlfcn.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#define ZT_STRINGIFY2(x) #x
#define ZT_STRINGIFY(x) ZT_STRINGIFY2(x)

namespace {

static_assert(NCURSES_VERSION_MAJOR == 6, "the library's name below carries its ABI's number");
constexpr const char* kLibrary = "libncursesw.so." ZT_STRINGIFY(NCURSES_VERSION_MAJOR);

void* library() {
  static void* const handle = [] {
    void* h = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (h == nullptr) {
      // What the loader says when a library a program needs is missing.
      std::fprintf(stderr, "ztdoor: %s\n", dlerror());
      _exit(127);
    }
    return h;
  }();
  return handle;
}

template <typename Function>
Function function_named(const char* name) {
  void* address = dlsym(library(), name);
  if (address == nullptr) {
    std::fprintf(stderr, "ztdoor: %s: %s\n", kLibrary, dlerror());
    _exit(127);
  }
  return reinterpret_cast<Function>(address);
}

}  // namespace

// The program's own copies, as the copy relocations made them.
extern "C" {
__attribute__((visibility("default"))) WINDOW* stdscr = nullptr;
__attribute__((visibility("default"))) int LINES = 0;
__attribute__((visibility("default"))) int COLS = 0;
__attribute__((visibility("default"))) int COLORS = 0;
__attribute__((visibility("default"))) int COLOR_PAIRS = 0;
}

// Hidden: the library's own calls to these names must reach the library, not
// come back here.
// The arguments are a type, a name and parameter lists: parentheses around
// them would not compile.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZT_CURSES(result, name, params, args)                                     \
  extern "C" __attribute__((visibility("hidden"))) result name params {           \
    static const auto real = function_named<decltype(&name)>(ZT_STRINGIFY(name)); \
    return real args;                                                             \
  }
// NOLINTEND(bugprone-macro-parentheses)

ZT_CURSES(int, assume_default_colors, (int f, int b), (f, b))
ZT_CURSES(int, beep, (void), ())
ZT_CURSES(int, clearok, (WINDOW * w, bool on), (w, on))
ZT_CURSES(int, curs_set, (int visibility), (visibility))
ZT_CURSES(int, def_prog_mode, (void), ())
ZT_CURSES(int, endwin, (void), ())
ZT_CURSES(int, erase, (void), ())
ZT_CURSES(bool, has_colors, (void), ())
ZT_CURSES(int, init_pair, (NCURSES_PAIRS_T pair, NCURSES_COLOR_T f, NCURSES_COLOR_T b),
          (pair, f, b))
ZT_CURSES(int, keypad, (WINDOW * w, bool on), (w, on))
ZT_CURSES(int, move, (int y, int x), (y, x))
ZT_CURSES(SCREEN*, newterm, (const char* type, FILE* out, FILE* in), (type, out, in))
ZT_CURSES(int, nodelay, (WINDOW * w, bool on), (w, on))
ZT_CURSES(int, noecho, (void), ())
ZT_CURSES(int, nonl, (void), ())
ZT_CURSES(int, raw, (void), ())
ZT_CURSES(int, refresh, (void), ())
ZT_CURSES(int, reset_prog_mode, (void), ())
ZT_CURSES(int, set_escdelay, (int ms), (ms))
ZT_CURSES(int, setcchar,
          (cchar_t * cell, const wchar_t* text, const attr_t attrs, NCURSES_PAIRS_T pair,
           const void* options),
          (cell, text, attrs, pair, options))
ZT_CURSES(int, start_color, (void), ())
ZT_CURSES(char*, tigetstr, (const char* name), (name))
ZT_CURSES(int, wadd_wch, (WINDOW * w, const cchar_t* cell), (w, cell))
ZT_CURSES(int, waddnstr, (WINDOW * w, const char* text, int n), (w, text, n))
ZT_CURSES(int, wattrset, (WINDOW * w, int attrs), (w, attrs))
ZT_CURSES(int, wclrtoeol, (WINDOW * w), (w))
ZT_CURSES(int, wget_wch, (WINDOW * w, wint_t* key), (w, key))
ZT_CURSES(int, wmove, (WINDOW * w, int y, int x), (w, y, x))

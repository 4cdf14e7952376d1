#include "local/local_session.h"

#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "local/console_text.h"
#include "local/run_error_name.h"
#include "platform/console/console.h"
#include "platform/dos/dos_error.h"
#include "platform/process/host_signals.h"
#include "platform/process/run_error.h"

std::string unforeseen_error_text(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const RunError& e) {
    std::string text =
        run_error_name(e.number()) + " (run-time error " + std::to_string(e.number()) + ")";
    const std::string detail = e.what();
    if (!detail.empty()) text += ": " + detail;
    return text;
  } catch (const std::bad_alloc&) {
    return run_error_name(kErrOutOfMemory) + " (run-time error " + std::to_string(kErrOutOfMemory) +
           ")";
  } catch (const std::exception& e) {
    return std::string("Unexpected error: ") + e.what();
  } catch (const DosError& e) {
    return "DOS error " + std::to_string(static_cast<int>(e));
  } catch (...) {
    return "Unexpected error";
  }
}

namespace {

void on_interrupt() { request_break(); }

}  // namespace

int run_local_program(const char* program, const std::function<void()>& body) {
  std::string failure;
  int code = 0;
  try {
    // The console is stopped (the terminal given back) on every way out.
    ConsoleSession console;
    // Ctrl-C from a shell (or kill -INT) ends the tool at its next key read,
    // as Ctrl-C typed at its own keyboard does; never in the middle of a write.
    watch_signal(SIGINT, on_interrupt);
    try {
      body();
    } catch (const ProgramExit& exit) {
      code = exit.code;
    } catch (...) {
      failure = unforeseen_error_text(std::current_exception());
      code = kLocalErrorExit;
      // Where the sysop looks: the screen, in plain colours, at the foot.
      color(7, 0);
      print_line();
      print_line(failure);
    }
  } catch (...) {
    // The console itself could not start or stop.
    failure = unforeseen_error_text(std::current_exception());
    code = kLocalErrorExit;
  }
  unwatch_signal(SIGINT);
  if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", program, failure.c_str());
  return code;
}

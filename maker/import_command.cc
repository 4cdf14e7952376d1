#include "maker/import_command.h"

#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

#include "common/question_limits.h"
#include "common/upper_case.h"
#include "local/command_line.h"
#include "local/dos_base_name.h"
#include "maker/aiken_reader.h"
#include "maker/bank_input.h"
#include "maker/import_run.h"
#include "maker/json_bank_reader.h"
#include "maker/moodle_xml_reader.h"

namespace {

// FILE's base name without its extension, upper case: "banks/Capitals.txt" is CAPITALS.
std::string default_name(const std::string& path) {
  // Without a "/" find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string base = path.substr(path.find_last_of('/') + 1);
  const size_t dot = base.find('.');
  // The name is cut at its first dot, so "a.b.txt" gives A. A leading dot stays, and read_settings
  // then refuses the name for it.
  if (dot != std::string::npos && dot > 0) base.erase(dot);
  return upper_case(base);
}

// A name that would do in place of a default one that does not: its first
// eight characters that a DOS name may hold.
std::string suggested_name(const std::string& name) {
  std::string suggestion;
  for (char c : name) {
    if (suggestion.size() < 8 && fits_dos_base_name(std::string(1, c))) suggestion += c;
  }
  return suggestion;
}

// The failure for a name that will not do; a default one comes with a
// name that would.
[[noreturn]] void refuse_name(const std::string& name, const std::string& why, bool given) {
  const std::string suggestion = suggested_name(name);
  std::string advice = "give --name NAME";
  if (!given && !suggestion.empty()) advice += ", such as --name " + suggestion;
  throw CommandFailure(name + ": " + why + " (" + advice + ")");
}

ImportSettings read_settings(const std::string& file, CommandArguments& arguments) {
  ImportSettings settings;
  settings.file = file;
  const std::optional<std::string> name = arguments.value("--name");
  settings.poll = arguments.flag("--poll");
  const std::optional<int32_t> points = arguments.number("--points", 1, kMaxPointValue);
  const std::optional<std::string> tag = arguments.value("--tag");
  const std::optional<int32_t> seed = arguments.number("--seed", 0, INT32_MAX);
  settings.check = arguments.flag("--check");
  settings.skip_bad = arguments.flag("--skip-bad");
  settings.split = arguments.flag("--split");
  const std::optional<int32_t> first = arguments.number("--first", 1, INT32_MAX);
  arguments.finish();
  if (settings.poll && points) throw CommandFailure("--points is for a quiz, not with --poll");
  settings.kind_given = settings.poll || points.has_value();
  settings.points = static_cast<int16_t>(points.value_or(0));
  settings.seed = static_cast<uint32_t>(seed.value_or(1));
  settings.first = first.value_or(0);
  settings.name = name ? upper_case(*name) : default_name(file);
  if (settings.name.find('.') != std::string::npos) {
    throw CommandFailure(settings.name + ": no extension, please (--name NAME)");
  }
  if (settings.name.size() > 8) {
    refuse_name(settings.name, "8 characters maximum", name.has_value());
  }
  if (!fits_dos_base_name(settings.name)) {
    refuse_name(settings.name, "not a valid DOS file name", name.has_value());
  }
  if (tag) {
    settings.tag = cp437_option("--tag", *tag, kTagLineChars);
    settings.tag_given = true;
  }
  return settings;
}

enum class BankFormat { kAiken, kJson, kMoodleXml };

// Told from the first character that is no blank, after a byte order mark.
BankFormat bank_format(BankInput& input) {
  std::string_view start = input.peek(64 * 1024);
  if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
  const size_t first = start.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return BankFormat::kAiken;
  if (start[first] == '{' || start[first] == '[') return BankFormat::kJson;
  if (start[first] == '<') return BankFormat::kMoodleXml;
  return BankFormat::kAiken;
}

}  // namespace

void ImportCommand(const std::string& file, CommandArguments& arguments) {
  const ImportSettings settings = read_settings(file, arguments);
  std::string reason;
  std::optional<BankInput> input = BankInput::open(file, &reason);
  if (!input) throw CommandFailure(file + ": cannot be read: " + reason);
  ImportRun run(settings);
  try {
    switch (bank_format(*input)) {
      case BankFormat::kAiken: ReadAiken(*input, settings.poll, run); break;
      case BankFormat::kJson: ReadJsonBank(*input, settings.seed, run); break;
      case BankFormat::kMoodleXml: ReadMoodleXml(*input, run); break;
    }
  } catch (const std::bad_alloc&) {
    // Reading keeps one question in memory; a limit below even that is met
    // with one line, and nothing written stays.
    run.problem({"not enough memory to read it", 0, 0, true});
  }
  run.finish(input->error());
}

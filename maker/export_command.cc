/*
 * Checks the options and the name, reads the whole question file into memory, then writes it to
 * standard output as Aiken text or JSON. The text is built complete before its first byte goes
 * out, so a failure thrown on the way prints no half an export.
 */
#include "maker/export_command.h"

#include <cstdio>
#include <optional>
#include <vector>

#include "common/file_utils.h"
#include "common/question_file.h"
#include "common/upper_case.h"
#include "local/command_line.h"
#include "local/dos_base_name.h"
#include "maker/aiken_writer.h"
#include "maker/question_json_writer.h"

void ExportCommand(const std::string& name, CommandArguments& arguments) {
  const std::string format = arguments.value("--format").value_or("aiken");
  arguments.finish();
  if (format != "aiken" && format != "json") {
    throw CommandFailure("--format is aiken or json, not \"" + format + "\"");
  }
  // Upper case comes before the check and the file name, so "capitals" looks for CAPITALS.QUE.
  const std::string base = upper_case(name);
  if (!fits_dos_base_name(base)) {
    throw CommandFailure(base + ": not a DOS base name (NAME, without .QUE)");
  }
  const std::string file_name = base + ".QUE";
  if (fu_file_exists(file_name) == 0) throw CommandFailure(file_name + ": file not found");
  QuestionFile que(file_name);
  std::vector<QuestionRecord> records(static_cast<size_t>(que.count_questions()));
  if (records.empty()) throw CommandFailure(file_name + ": file is empty (no whole question)");
  const QuestionFileHeader header = que.read_header();
  for (QuestionRecord& record : records) que.read_next(&record);
  std::string text;
  if (format == "json") {
    std::string problem;
    const std::optional<std::string> json = WriteQuestionJson(header, records, &problem);
    // Only the JSON writer can refuse the records; its reason is passed on with the file's name.
    if (!json) throw CommandFailure(file_name + ": " + problem);
    text = *json;
  } else {
    text = WriteAiken(records);
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
}

/*
 * Turns a bank's questions into records as they arrive and decides whether they may become files.
 * The flag failed_ links the steps: once it is set no more records are kept, while reading can go
 * on so that later problems are named too. Without --split the records wait in memory for finish;
 * with it, keep writes a part when it is full, and take_back deletes such parts if the import
 * fails. finish comes last, as it writes the remaining records and reports the outcome.
 */
#include "maker/import_run.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/file_utils.h"
#include "common/question_limits.h"
#include "local/command_line.h"
#include "platform/dos/dos_file.h"

namespace {

std::string questions_text(int count) {
  return std::to_string(count) + (count == 1 ? " question" : " questions");
}

}  // namespace

// Keeps a reference to the settings, which must outlive the run.
ImportRun::ImportRun(const ImportSettings& settings) : settings_(settings), tag_(settings.tag) {
  rules_.poll = settings.poll;
  rules_.points = settings.points;
  // One file: an existing one is named before the bank is read through.
  if (!settings_.split && fu_file_exists(part_name(1)) != 0) {
    tell(part_name(1) + ": that file already exists");
    failed_ = true;
  }
}

std::string ImportRun::part_name(int part) const {
  if (!settings_.split) return settings_.name + ".QUE";
  const std::string number = std::to_string(part);
  // The number takes the place of the name's last characters, to stay within eight: CAPITALS gives
  // CAPITAL1.QUE and, for part 12, CAPITA12.QUE, while MATH gives MATH1.QUE.
  return settings_.name.substr(0, 8 - std::min<size_t>(number.size(), 8)) + number + ".QUE";
}

void ImportRun::tell(const std::string& line) {
  std::fprintf(stderr, "ztmaker: %s\n", line.c_str());
}

// Only prints; whether the import fails is up to the caller, which sets failed_ itself.
void ImportRun::refuse(const ImportProblem& problem) {
  std::string text = settings_.file + ": ";
  if (problem.line > 0) text += "line " + std::to_string(problem.line) + ": ";
  if (problem.question > 0) text += "question " + std::to_string(problem.question) + ": ";
  tell(text + problem.what);
}

void ImportRun::described(bool poll, const std::string& tag_utf8) {
  if (settings_.kind_given) {
    problem({"a question file's export gives its own kind and points: no --poll or --points", 0, 0,
             true});
    return;
  }
  rules_.poll = poll;
  // A tag from --tag wins, and the file's own is then not even converted, so it can raise no
  // problem.
  if (settings_.tag_given) return;
  std::string why;
  const std::optional<std::string> tag = changes_.convert(tag_utf8, &why);
  if (!tag) {
    problem({"tag: " + why, 0, 0, false});
  } else if (tag->size() > kTagLineChars) {
    problem({"the tag line has " + std::to_string(tag->size()) + " characters, at most " +
                 std::to_string(kTagLineChars),
             0, 0, false});
  } else {
    tag_ = *tag;
  }
}

bool ImportRun::question(ImportedQuestion question) {
  // Its own tally for each question, merged below only when a record came of it, so that the
  // summary leaves out changes made to refused questions.
  PlainCp437 changes;
  const std::optional<QuestionRecord> record = RecordFromImport(question, rules_, changes);
  // In the file's order, whichever check found them.
  std::stable_sort(question.problems.begin(), question.problems.end(),
                   [](const ImportProblem& a, const ImportProblem& b) { return a.line < b.line; });
  for (const ImportProblem& problem : question.problems) refuse(problem);
  if (!record) {
    if (settings_.skip_bad) {
      refuse({"skipped", question.number, 0});
      ++skipped_;
    } else {
      failed_ = true;
    }
    // Reading goes on after a refused question, which does not count towards --first.
    return true;
  }
  changes_.merge(changes);
  ++kept_;
  if (!settings_.split && kept_ > kMaxQuestions) {
    refuse({"more than " + std::to_string(kMaxQuestions) +
                " questions (--split writes them to several files, --first N takes the first N)",
            question.number, question.line});
    failed_ = true;
    return false;
  }
  if (!failed_) keep(*record);
  // With --first 3 the third kept question makes 3 < 3 false, and the reader is told to stop.
  return settings_.first == 0 || kept_ < settings_.first;
}

void ImportRun::problem(const ImportProblem& problem) {
  refuse(problem);
  if (problem.whole_file || !settings_.skip_bad) failed_ = true;
}

void ImportRun::keep(const QuestionRecord& record) {
  // Looked up at a part's first record, so a name already in use is reported before the part is
  // collected.
  if (settings_.split && records_.empty() && fu_file_exists(part_name(part_)) != 0) {
    tell(part_name(part_) + ": that file already exists");
    failed_ = true;
    return;
  }
  records_.push_back(record);
  if (settings_.split && records_.size() == static_cast<size_t>(kMaxQuestions)) write_part();
}

// The part in hand as its file; false (and told) when it cannot be made.
bool ImportRun::write_part() {
  const std::string name = part_name(part_);
  const int count = static_cast<int>(records_.size());
  // With --check no file is made, but the part is still entered in written_ for the summary.
  if (!settings_.check) {
    QuestionFileHeader header;
    header.TagLine = tag_;
    DosError error = kDosOk;
    QuestionFile que = QuestionFile::create_new(name, header, &error);
    if (error == kDosFileExists) {
      tell(name + ": that file already exists");
      failed_ = true;
      return false;
    }
    // The earlier parts are removed first, since an exception from check_dos would leave without
    // passing through finish.
    if (error != kDosOk) take_back();
    check_dos(error, name);
    try {
      // Each record appended once complete, as the entry screens save them.
      for (const QuestionRecord& record : records_) que.append_record(record);
      que.close();
    } catch (...) {
      // A disk that filled up part way leaves no half a quiz behind.
      que.close();
      // This file is not in written_ yet, so take_back would miss it; it is deleted by name.
      dos_delete(name);
      take_back();
      throw;
    }
  }
  written_.push_back({name, count});
  records_.clear();
  ++part_;
  return true;
}

void ImportRun::take_back() {
  // With --check written_ names files that were never made, so none may be deleted.
  if (settings_.check) return;
  for (const Written& part : written_) dos_delete(part.name);
  written_.clear();
}

void ImportRun::finish(const std::string& read_error) {
  if (!read_error.empty()) {
    tell(settings_.file + ": cannot be read: " + read_error);
    failed_ = true;
  }
  // Only said when nothing else went wrong; otherwise the reasons are on the screen already.
  if (!failed_ && kept_ == 0) {
    refuse({"a file holds 1 to " + std::to_string(kMaxQuestions) + " questions, this one 0", 0, 0});
    failed_ = true;
  }
  // With --split a last part that was exactly full has been written by keep, and no records are
  // left here.
  if (!failed_ && !records_.empty() && !write_part()) failed_ = true;
  if (const std::string changed = changes_.summary(); !changed.empty()) {
    tell(settings_.file + ": " + changed);
  }
  if (failed_) {
    take_back();
    throw CommandFailureTold();
  }
  const char* kind = rules_.poll ? "poll" : "quiz";
  for (const Written& part : written_) {
    std::printf("%s: %s, %s%s\n", part.name.c_str(), questions_text(part.count).c_str(), kind,
                settings_.check ? " (checked, not written)" : "");
  }
  if (skipped_ > 0) {
    std::printf("%s: %s skipped\n", settings_.file.c_str(), questions_text(skipped_).c_str());
  }
}

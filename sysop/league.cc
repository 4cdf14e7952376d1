#include "sysop/league.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "local/command_line.h"

namespace {

using Json = nlohmann::json;

[[noreturn]] void refuse(const std::string& path, const std::string& why) {
  throw CommandFailure(path + ": " + why);
}

Json read_report(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) refuse(path, "cannot read it");
  std::stringstream bytes;
  bytes << in.rdbuf();
  Json report = Json::parse(bytes.str(), nullptr, false);
  if (report.is_discarded() || !report.is_object()) refuse(path, "is no JSON report");
  for (const char* key : {"name", "file", "type", "board", "questions"}) {
    if (!report.contains(key))
      refuse(path, std::string("is no report of a selection (no \"") + key + "\")");
  }
  if (report["type"] != "quiz") refuse(path, "is the report of a poll; a league ranks a quiz");
  if (!report.contains("callers") || !report["callers"].is_array()) {
    refuse(path, "lists no callers (make it with ztsysop report N --format json)");
  }
  if (!report["board"].is_string() || report["board"].get<std::string>().empty()) {
    refuse(path, "names no board (make it where the door's configuration is, or with --config)");
  }
  return report;
}

// The questions as a caller meets them, without what the callers chose.
Json asked(const Json& questions) {
  Json out = Json::array();
  for (const Json& question : questions) {
    Json answers = Json::array();
    for (const Json& answer : question.value("answers", Json::array())) {
      answers.push_back({answer.value("letter", Json()), answer.value("text", Json())});
    }
    out.push_back({question.value("text", Json()), question.value("correct", Json()),
                   question.value("point_value", Json()), answers});
  }
  return out;
}

int64_t number(const Json& value) { return value.is_number() ? value.get<int64_t>() : 0; }

}  // namespace

League ReadLeague(const std::vector<std::string>& paths) {
  League league;
  Json first_questions;
  std::string first_path;
  struct Ranked {
    int64_t key;
    LeagueEntry entry;
  };
  std::vector<Ranked> everyone;
  auto add_report = [&](const std::string& path, const Json& report) {
    const std::string name = report["name"].is_string() ? report["name"].get<std::string>() : "";
    const std::string board = report["board"].get<std::string>();
    if (first_path.empty()) {
      first_path = path;
      league.name = name;
      league.file = report["file"].is_string() ? report["file"].get<std::string>() : "";
      league.tag_line = report.value("tag_line", "");
      league.points = report.contains("points_average");
      first_questions = asked(report["questions"]);
    } else if (name != league.name) {
      refuse(path, "is a report of \"" + name + "\", not of \"" + league.name + "\" (" +
                       first_path + ")");
    } else if (asked(report["questions"]) != first_questions) {
      refuse(path, "asks other questions than " + first_path + " (another quiz of that name)");
    }
    for (const LeagueBoard& earlier : league.boards) {
      if (earlier.board == board) {
        refuse(path, "is board \"" + board + "\" again (" + earlier.path + ")");
      }
    }
    league.boards.push_back({board, path, number(report.value("responses", Json())),
                             report.value("average", 0.0), report.value("made", "")});
    for (const Json& caller : report["callers"]) {
      LeagueEntry entry;
      entry.name = caller.value("name", "");
      entry.board = board;
      entry.correct = number(caller.value("correct", Json()));
      entry.points = number(caller.value("points", Json()));
      // The share as the report gave it, one decimal.
      const double share = caller.value("share", 0.0);
      entry.share_tenths = static_cast<int64_t>(share * 10 + (share < 0 ? -0.5 : 0.5));
      everyone.push_back({league.points ? entry.points : entry.correct, entry});
    }
  };
  for (const std::string& path : paths) {
    const Json report = read_report(path);
    try {
      add_report(path, report);
    } catch (const Json::exception&) {
      refuse(path, "holds a value of the wrong kind for a report");
    }
  }
  std::stable_sort(everyone.begin(), everyone.end(),
                   [](const Ranked& a, const Ranked& b) { return a.key > b.key; });
  for (size_t i = 0; i < everyone.size(); ++i) {
    league.callers.push_back(everyone[i].entry);
    league.callers.back().rank = static_cast<int32_t>(i + 1);
  }
  return league;
}

#include "local/question_files.h"

#include <algorithm>

std::vector<NameSlot> sorted_question_files() {
  int16_t count = 0;
  int16_t result = 0;
  fu_count_files("*.QUE", 0, count, result);
  std::vector<NameSlot> names;
  if (count <= 0) return names;
  names.resize(static_cast<size_t>(count));
  fu_list_files("*.QUE", 0, names, result);
  // Files that went between the count and the listing leave blank slots.
  std::erase_if(names, [](const NameSlot& name) { return name.trimmed().empty(); });
  std::sort(names.begin(), names.end(),
            [](const NameSlot& a, const NameSlot& b) { return a.text() < b.text(); });
  return names;
}

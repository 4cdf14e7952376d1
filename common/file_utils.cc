/*
 * Checks, deletes, renames, counts and lists files, passing each name through name_buffer before
 * it is used. Counting and listing share one search and differ only in what their lambda does with
 * an entry.
 */
#include "common/file_utils.h"

#include <cstdlib>

#include "platform/dos/dos_file.h"
#include "platform/dos/dos_find.h"

namespace {

// The 80-byte name buffer of the library: 79 characters, cut at a NUL.
std::string name_buffer(const std::string& name) {
  std::string cut = name.substr(0, name.find('\0'));
  return cut.substr(0, 79);
}

// One search under the counting rule; `found` sees each entry that counts.
template <typename Found>
int16_t search(const std::string& pattern, int16_t attribute, Found found) {
  std::string name = name_buffer(pattern);
  if (name.empty()) return kDosFileNotFound;
  // A negative attribute asks for an exact match: -16 searches with 16, then keeps only entries
  // whose low five bits equal 16.
  bool exact = attribute < 0;
  int32_t search_attribute = std::abs(static_cast<int32_t>(attribute));
  DosFind find;
  DosDirEntry entry;
  DosError error = find.first(name, static_cast<uint16_t>(search_attribute), &entry);
  for (; error == kDosOk; error = find.next(&entry)) {
    if (exact && (entry.attribute & 0x1F) != search_attribute) continue;
    found(entry);
  }
  // Running out of entries is the normal end of a search, so it becomes 0, even when nothing
  // matched.
  return error == kDosNoMoreFiles ? 0 : error;
}

}  // namespace

int16_t fu_file_exists(const std::string& name) {
  return dos_file_exists(name_buffer(name)) ? -1 : 0;
}

void fu_delete_file(const std::string& name, int16_t& result) {
  std::string cut = name_buffer(name);
  result = cut.empty() ? kDosFileNotFound : dos_delete(cut);
}

void fu_rename_file(const std::string& old_name, const std::string& new_name, int16_t& result) {
  std::string old_cut = name_buffer(old_name);
  std::string new_cut = name_buffer(new_name);
  if (old_cut.empty() || new_cut.empty()) {
    result = kDosFileNotFound;
    return;
  }
  result = dos_rename(old_cut, new_cut);
}

void fu_count_files(const std::string& pattern, int16_t attribute, int16_t& count,
                    int16_t& result) {
  int16_t found = 0;
  result = search(pattern, attribute, [&](const DosDirEntry&) { ++found; });
  // A search that fails part way reports no files, not those seen so far.
  count = result == 0 ? found : 0;
}

void fu_list_files(const std::string& pattern, int16_t attribute, std::vector<NameSlot>& slots,
                   int16_t& result) {
  size_t next = 0;
  result = search(pattern, attribute, [&](const DosDirEntry& entry) {
    // The caller's slots are filled first and more added only when they run out. Those past the
    // last match keep their old names, so slots.size() can exceed the number found.
    if (next == slots.size()) slots.emplace_back();
    slots[next++] = entry.name;
  });
}

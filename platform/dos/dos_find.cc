/*
 * Lists a host directory as DOS would show it and matches names against DOS wildcards. A search
 * reads the whole directory once, filters it by name form, pattern and attributes, and keeps the
 * survivors; later calls walk that list, so changes on disk in between are not seen. Names and
 * patterns are compared in one fixed 11-character form.
 */
#include "platform/dos/dos_find.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "platform/dos/dos_path.h"

namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// A name or pattern in the 11-character form of a DOS directory entry:
// name blank-filled to 8, extension to 3; "*" becomes "?" up to the end of
// its part.
std::string fcb_form(const std::string& text) {
  std::string out(11, ' ');
  size_t i = 0;
  auto part = [&](size_t start, size_t width) {
    size_t k = 0;
    while (i < text.size() && text[i] != '.') {
      if (text[i] == '*') {
        while (k < width) out[start + k++] = '?';
      } else if (k < width) {
        out[start + k++] = upper(text[i]);
      }
      ++i;
    }
  };
  part(0, 8);
  if (i < text.size() && text[i] == '.') {
    ++i;
    part(8, 3);
  }
  return out;
}

// Bytes from 80h up pass, so a UTF-8 letter takes as many of the 8 or 3 places as it has bytes.
bool dos_char(unsigned char c) {
  return c > 0x20 && c != 0x7F && std::strchr("\"*+,/:;<=>?[\\]|.", c) == nullptr;
}

bool fits_8_3(const std::string& name) {
  // Splits at the first dot; a second one lands in the extension, where dos_char refuses it, as in
  // "A.B.C".
  size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string::npos && ext.empty()) return false;
  for (char c : base + ext) {
    if (!dos_char(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

bool dos_wildcard_match(const std::string& pattern, const std::string& name) {
  std::string p = fcb_form(pattern);
  // A dot-file matches by the name after its dot: ".HID.QUE" is found by "*.QUE".
  std::string n = fcb_form(name.size() > 1 && name[0] == '.' ? name.substr(1) : name);
  // Blanks take part in the comparison, so "?" also matches a missing character: "TR?.QUE" finds
  // TR.QUE and TRX.QUE.
  for (size_t i = 0; i < 11; ++i) {
    if (p[i] != '?' && p[i] != n[i]) return false;
  }
  return true;
}

bool dos_short_name(const std::string& host_name, std::string* dos_name) {
  bool dot_file = !host_name.empty() && host_name[0] == '.';
  std::string body = dot_file ? host_name.substr(1) : host_name;
  // "." and ".." drop out here, since nothing is left before a dot once the first one is removed.
  if (!fits_8_3(body) || host_name.size() > 12) return false;
  dos_name->clear();
  for (char c : host_name) dos_name->push_back(upper(c));
  return true;
}

DosError DosFind::first(const std::string& pattern, uint16_t attributes, DosDirEntry* entry) {
  entries_.clear();
  next_ = 0;
  size_t cut = pattern.find_last_of("\\/");
  // "C:*.QUE" has no slash, so it is cut after the colon into "C:" and "*.QUE".
  if (cut == std::string::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  std::string dir = cut == std::string::npos ? "" : pattern.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
  std::string host_dir = ".";
  if (!dir.empty()) {
    DosError error = dos_resolve_path(dir, &host_dir);
    if (error != kDosOk) return error;
  }
  std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(host_dir.c_str()), closedir);
  if (!d) return kDosPathNotFound;
  uint8_t allowed =
      static_cast<uint8_t>(attributes & (kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory));
  while (dirent* e = readdir(d.get())) {
    std::string shown;
    if (!dos_short_name(e->d_name, &shown) || !dos_wildcard_match(mask, shown)) continue;
    struct stat st;
    std::string host = host_dir + "/" + e->d_name;
    // stat follows links: a link to a directory counts as a directory, and a dangling one is left
    // out.
    if (stat(host.c_str(), &st) != 0) continue;
    DosDirEntry found;
    found.name = shown;
    if (S_ISDIR(st.st_mode)) {
      found.attribute = kDosAttrDirectory;
    } else {
      found.attribute = kDosAttrArchive;
      found.size = st.st_size;
      if (dos_host_read_only(st)) found.attribute |= kDosAttrReadOnly;
    }
    if (e->d_name[0] == '.') found.attribute |= kDosAttrHidden;
    uint8_t special = found.attribute & (kDosAttrHidden | kDosAttrSystem | kDosAttrDirectory);
    // Plain files have none of these bits and are found by any search. ".HID.QUE" has 02h, so it
    // is dropped for attributes 0 and kept for 12h.
    if ((special & ~allowed) != 0) continue;
    entries_.push_back(found);
  }
  return next(entry);
}

DosError DosFind::next(DosDirEntry* entry) {
  // The entry is left untouched at the end, and further calls keep returning 18.
  if (next_ >= entries_.size()) return kDosNoMoreFiles;
  *entry = entries_[next_++];
  return kDosOk;
}

// File kinds and names without a display: the kind of a folder entry from its status and
// its name, the name tests of the tree and the file list, folder paths, and how the file
// dialog reads what was typed into its file entry.
#pragma once

#include <string>
#include <string_view>

namespace kv::files {

// Kind numbers: indices of the file list's pictures.
enum Kind {
  Folder = 0, Plain = 1, Web = 2, Text = 3, Document = 4, PostScript = 5, Pdf = 6, CSource = 7,
  CppSource = 8, Header = 9, Fortran = 10, Java = 11, Executable = 12, Image = 13, Archive = 14,
  TarGz = 15, Debian = 16, Rpm = 17, Globe = 18, Sound = 19, Video = 20, Core = 21,
  KindCount = 22
};

// One name pattern and the kind it gives; the file list tries them in this order.
struct Pattern {
  const char *pattern;
  int kind;
};
constexpr int kPatternCount = 49;
extern const Pattern kPatterns[kPatternCount];

// Shell-style matching with one set of flags for every use (the filter and the kinds):
// case-sensitive, and a leading '.' is matched by wildcards like any other character.
bool name_matches (const char *pattern, const char *name);

// What the file list needs of a folder entry's status.
struct Status {
  bool exists = false;   // some status could be read (else the entry is skipped)
  bool is_folder = false;
  bool is_link = false;  // the entry itself is a symbolic link
  bool dangling = false; // a link whose target cannot be reached
  int kind = Plain;      // Folder, Plain or Executable
};
// Status of `full_name` (raw bytes): the kind follows a link to its target; a dangling
// link is described by the link itself, as a plain file.
Status file_status (const char *full_name);

// Whether a folder entry appears in the tree: "." and ".." never, other names starting
// with "." only when hidden names are shown.
bool tree_shows (const char *name, bool show_hidden);

// Whether a folder entry appears in the file list.
bool list_shows (const char *name, bool is_folder, const char *filter, bool show_folders);

// A folder path as the widgets keep it: never empty, repeated "/" made one, one "/" at
// the end ("" -> "/", "/tmp" -> "/tmp/", "//a//b" -> "/a/b/").
std::string folder_path (std::string_view path);

// The file entry of the dialog, split into a folder (everything up to and including the
// last "/", made absolute against `current_folder` when relative, empty when none) and a
// file name (the rest). The text is read up to its end or the first newline.
struct Typed {
  std::string folder;
  std::string name;
};
Typed parse_typed (std::string_view text, std::string_view current_folder);

} // namespace kv::files

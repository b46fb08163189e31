/*
 * Sorts folder entries into kinds, filters their names and brings folder paths into one form.
 * file_status asks the file system and can tell folders, executables and plain files apart; the
 * pattern table gives finer kinds by name. parse_typed splits typed text and passes its folder
 * part through folder_path, so typed folders have the same form as others. Apart from file_status,
 * the functions work on strings alone.
 */
#include "widgets/filekinds.h"

#include <fnmatch.h>
#include <sys/stat.h>

namespace kv::files {

// A pattern must match the whole name, so "README" does not take "README.old". Keep kPatternCount
// in step: a count too large would leave entries with a null pattern at the end.
const Pattern kPatterns[kPatternCount] = {
  {"*.cpp", CppSource}, {"*.c", CSource}, {"*.h", Header}, {"*.for", Fortran},
  {"*.f", Fortran}, {"*.f77", Fortran}, {"*.f90", Fortran}, {"*.jar", Java},
  {"*.java", Java}, {"*.j", Java}, {"*.mp3", Sound}, {"*.wav", Sound},
  {"*.ps", PostScript}, {"*.pdf", Pdf}, {"*.doc", Document}, {"*.txt", Text},
  {"README", Text}, {"TODO", Text}, {"NEWS", Text}, {"AUTHORS", Text},
  {"COPYING", Text}, {"INSTALL", Text}, {"BUGS", Text}, {"*.xpm", Image},
  {"*.jpg", Image}, {"*.jpeg", Image}, {"*.gif", Image}, {"*.tif", Image},
  {"*.tiff", Image}, {"*.png", Image}, {"*.tar", Archive}, {"*.tar.bz2", Archive},
  {"*.bz2", Archive}, {"*.zip", Archive}, {"*.tar.gz", TarGz}, {"*.tgz", TarGz},
  {"*.rpm", Rpm}, {"*.deb", Debian}, {"*.htm", Web}, {"*.html", Web},
  {"*.mpeg", Video}, {"*.mpeg1", Video}, {"*.mpeg2", Video}, {"*.mpg", Video},
  {"*.mpg1", Video}, {"*.mpg2", Video}, {"*.avi", Video}, {"*.mov", Video},
  {"core", Core},
};

bool
name_matches (const char *pattern, const char *name)
{
  return pattern && name && fnmatch (pattern, name, 0) == 0;
}

Status
file_status (const char *full_name)
{
  Status out;
  struct stat link_st, st;
  bool have_link = lstat (full_name, &link_st) == 0;
  // lstat describes the entry itself and stat its target; only a link can pass the first and fail
  // the second in the ordinary case.
  bool have = stat (full_name, &st) == 0;
  if (!have && !have_link)
    return out;
  out.exists = true;
  out.is_link = have_link && S_ISLNK (link_st.st_mode);
  if (!have) {
    // A link's own permission bits mean nothing: a dangling link is a plain file.
    out.dangling = true;
    out.kind = Plain;
    return out;
  }
  out.is_folder = S_ISDIR (st.st_mode);
  // Folders are tested first because they usually carry execute bits too and would otherwise count
  // as executables.
  if (out.is_folder)
    out.kind = Folder;
  else
    out.kind = (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) ? Executable : Plain;
  return out;
}

bool
tree_shows (const char *name, bool show_hidden)
{
  if (name[0] != '.')
    return true;
  if (!show_hidden)
    return false;
  // Only the exact names "." and ".." are refused; "..old" is shown.
  return !(name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

bool
list_shows (const char *name, bool is_folder, const char *filter, bool show_folders)
{
  if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
    return false;
  // The filter is for files: with "*.c" folders still appear if show_folders is set.
  if (is_folder)
    return show_folders;
  return !filter || name_matches (filter, name);
}

std::string
folder_path (std::string_view path)
{
  std::string out;
  out.reserve (path.size () + 1);
  for (char c : path)
    if (c != '/' || out.empty () || out.back () != '/')
      out.push_back (c);
  if (out.empty () || out.back () != '/')
    out.push_back ('/');
  return out;
}

Typed
parse_typed (std::string_view text, std::string_view current_folder)
{
  text = text.substr (0, text.find ('\n'));
  Typed out;
  size_t slash = text.rfind ('/');
  if (slash == std::string_view::npos) {
    out.name = std::string (text);
    return out;
  }
  std::string folder (text.substr (0, slash + 1));
  // The folder part holds at least its "/", so the first character exists. "src/" typed in
  // "/home/" becomes "/home//src/", which folder_path reduces to "/home/src/".
  if (folder[0] != '/')
    folder = std::string (current_folder) + "/" + folder;
  out.folder = folder_path (folder);
  out.name = std::string (text.substr (slash + 1));
  return out;
}

} // namespace kv::files

// File kinds, name tests, folder paths and the dialog's reading of a typed path, without a display.
#include "widgets/filekinds.h"

#include "kvtest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace kf = kv::files;

namespace {

// Returns the kind of the first pattern that matches, so the order of kPatterns decides when a
// name fits several. The fallback is what a caller gets for a name that no pattern knows.
int
kind_by_patterns (const char *name, int fallback)
{
  for (const kf::Pattern &p : kf::kPatterns)
    if (kf::name_matches (p.pattern, name))
      return p.kind;
  return fallback;
}

// Matching is case-sensitive: "README" is text but "readme" is plain, and "MAIN.C" is not C
// source. A leading dot does not stop a '*', so ".hidden.c" matches as C source.
TEST (FileKinds, PatternsInTableOrder)
{
  struct Case {
    const char *name;
    int kind;
  } cases[] = {
      {"main.c", kf::CSource},     {"main.cpp", kf::CppSource}, {"a.h", kf::Header},
      {"README", kf::Text},        {"core", kf::Core},          {"x.tar.gz", kf::TarGz},
      {"x.tar.bz2", kf::Archive},  {"clip.mpg2", kf::Video},    {"notes.txt", kf::Text},
      {"page.html", kf::Web},      {"p.deb", kf::Debian},       {"readme", kf::Plain},
      {"MAIN.C", kf::Plain},       {".hidden.c", kf::CSource},  {"unknown.xyz", kf::Plain},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    EXPECT_EQ (kind_by_patterns (c.name, kf::Plain), c.kind);
  }
  // Pins both ends of the table, since moving an entry can change which pattern is met first.
  EXPECT_EQ (kf::kPatterns[0].kind, kf::CppSource);
  EXPECT_STREQ (kf::kPatterns[kf::kPatternCount - 1].pattern, "core");
}

TEST (FileKinds, StatusFromTheFileSystem)
{
  std::string dir = kvtest::temp_dir ();
  std::ofstream (dir + "/plain") << "x";
  std::ofstream (dir + "/tool") << "#!/bin/sh\n";
  // A file made by ofstream has no execute bits; setting them is what separates "tool" from
  // "plain", whatever its contents.
  chmod ((dir + "/tool").c_str (), 0755);
  mkdir ((dir + "/sub").c_str (), 0755);
  // The targets are relative, so they resolve against the folder that holds the link and not the
  // current folder.
  ASSERT_EQ (symlink ("plain", (dir + "/to-file").c_str ()), 0);
  ASSERT_EQ (symlink ("sub", (dir + "/to-folder").c_str ()), 0);
  ASSERT_EQ (symlink ("nowhere", (dir + "/dangling").c_str ()), 0);
  // Folder and kind describe a link's target: "to-folder" is both a link and a folder. A dangling
  // link still exists, because the link itself is there. A missing name also reports Plain, so
  // `exists` has to be looked at before `kind` means anything.
  struct Case {
    const char *name;
    bool exists, folder, link, dangling;
    int kind;
  } cases[] = {
      {"plain", true, false, false, false, kf::Plain},
      {"tool", true, false, false, false, kf::Executable},
      {"sub", true, true, false, false, kf::Folder},
      {"to-file", true, false, true, false, kf::Plain},
      {"to-folder", true, true, true, false, kf::Folder},
      {"dangling", true, false, true, true, kf::Plain},
      {"missing", false, false, false, false, kf::Plain},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    kf::Status s = kf::file_status ((dir + "/" + c.name).c_str ());
    EXPECT_EQ (s.exists, c.exists);
    EXPECT_EQ (s.is_folder, c.folder);
    EXPECT_EQ (s.is_link, c.link);
    EXPECT_EQ (s.dangling, c.dangling);
    EXPECT_EQ (s.kind, c.kind);
  }
}

// "." and ".." stay out of the tree even with hidden names allowed, yet "..x" is an ordinary
// hidden name, so testing the first two characters alone would be wrong.
TEST (FileKinds, NameTests)
{
  EXPECT_TRUE (kf::tree_shows ("src", false));
  EXPECT_FALSE (kf::tree_shows (".git", false));
  EXPECT_TRUE (kf::tree_shows (".git", true));
  EXPECT_FALSE (kf::tree_shows (".", true));
  EXPECT_FALSE (kf::tree_shows ("..", true));
  EXPECT_TRUE (kf::tree_shows ("..x", true));

  EXPECT_TRUE (kf::list_shows ("main.c", false, "*.c", true));
  EXPECT_FALSE (kf::list_shows ("notes.txt", false, "*.c", true));
  EXPECT_TRUE (kf::list_shows ("src", true, "*.c", true));   // folders pass any filter
  EXPECT_FALSE (kf::list_shows ("src", true, nullptr, false)); // unless folders are hidden
  EXPECT_FALSE (kf::list_shows ("..", true, nullptr, true));
  EXPECT_TRUE (kf::list_shows (".profile", false, nullptr, true));
}

// Runs of slashes shrink to one and a single slash ends the result. An empty path becomes "/",
// while a relative one stays relative: "a" gives "a/".
TEST (FileKinds, FolderPaths)
{
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"", "/"}, {"/", "/"}, {"/tmp", "/tmp/"}, {"/tmp/", "/tmp/"}, {"//a//b", "/a/b/"}, {"a", "a/"},
  };
  for (const Case &c : cases)
    EXPECT_EQ (kf::folder_path (c.in), c.out) << c.in;
}

// The last slash splits the text. A relative folder part is joined to the base, but a bare name
// leaves the folder empty, meaning no change of folder. Text from a newline on is dropped, so
// "/a//b/c\nignored/d" yields "/a/b/" and "c".
TEST (FileKinds, TypedPaths)
{
  struct Case {
    const char *text, *folder, *name;
  } cases[] = {
      {"/tmp/notes.txt", "/tmp/", "notes.txt"},
      {"/tmp/sub/", "/tmp/sub/", ""},
      {"notes.txt", "", "notes.txt"},
      {"sub/notes.txt", "/home/me/sub/", "notes.txt"},
      {"/a//b/c\nignored/d", "/a/b/", "c"},
      {"/", "/", ""},
      {"", "", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.text);
    kf::Typed t = kf::parse_typed (c.text, "/home/me/");
    EXPECT_EQ (t.folder, c.folder);
    EXPECT_EQ (t.name, c.name);
  }
}

} // namespace

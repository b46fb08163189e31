/*
 * Checks the exported version numbers and korvane_check_version, which returns null for an
 * accepted request and a constant message otherwise. The wording takes the library's side: asking
 * for more than 0.99.14 makes the library too old, asking for less makes it too new. The message
 * names the first component that differs, in the order major, minor, micro.
 */
#include <korvane/korvane.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct VersionCase {
  guint major, minor, micro;
  const char *expected; // nullptr: accepted
};

TEST (Version, RecordHoldsTheReleasedNumbers)
{
  EXPECT_EQ (korvane_major_version, 0u);
  EXPECT_EQ (korvane_minor_version, 99u);
  EXPECT_EQ (korvane_micro_version, 14u);
  EXPECT_EQ (korvane_binary_age, 0u);
  EXPECT_EQ (korvane_interface_age, 0u);
  EXPECT_STREQ (korvane_module_description, "korvane.dll 0.99.12 for XFree86/OS2");
}

TEST (Version, CheckTable)
{
  // Only the exact version is accepted here; even micro 13, one below the running 14, is refused.
  const VersionCase cases[] = {
    {0, 99, 14, nullptr},
    {1, 0, 0, "Korvane version too old (major mismatch)"},
    {0, 100, 0, "Korvane version too old (minor mismatch)"},
    {0, 98, 99, "Korvane version too new (minor mismatch)"},
    {0, 99, 13, "Korvane version too new (micro mismatch)"},
    {0, 99, 15, "Korvane version too old (micro mismatch)"},
    {0, 99, 0, "Korvane version too new (micro mismatch)"},
    {G_MAXUINT, G_MAXUINT, G_MAXUINT, "Korvane version too old (major mismatch)"},
    {0, 0, 14, "Korvane version too new (minor mismatch)"},
  };
  for (const VersionCase &c : cases) {
    SCOPED_TRACE (testing::Message () << c.major << "." << c.minor << "." << c.micro);
    const gchar *got = korvane_check_version (c.major, c.minor, c.micro);
    if (!c.expected)
      EXPECT_EQ (got, nullptr);
    else
      EXPECT_STREQ (got, c.expected);
  }
}

TEST (Version, MessagesAreConstantStorage)
{
  // The same request gives the same storage each time: nothing is allocated.
  EXPECT_EQ (korvane_check_version (1, 0, 0), korvane_check_version (1, 0, 0));
}

} // namespace

// The PostScript font table: lookups, families, reference count, added fonts, screen fonts.
#include <korvane/korvane.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#undef None
#undef Bool

#include <string>
#include <vector>

namespace {

// Gathers the listed family names and checks that the reported count equals the list length. The
// count starts at -1, so a call that returns without writing it fails the check here: an empty
// list has length 0, not -1. Call it only while the table is initialised.
std::vector<std::string>
families ()
{
  GList *list = nullptr;
  gint n = -1;
  gtk_psfont_get_families (&list, &n);
  std::vector<std::string> out;
  for (GList *l = list; l; l = l->next)
    out.push_back (static_cast<const char *> (l->data));
  EXPECT_EQ ((int) out.size (), n);
  return out;
}

TEST (PSFont, LooksUpByEitherNameAndFallsBackToCourier)
{
  // Comparing pointers shows that both spellings lead to one table entry, not to two entries with
  // equal contents.
  EXPECT_EQ (gtk_psfont_get_font ("NewCenturySchlbk-Bold"), gtk_psfont_get_font ("NewCenturySchoolbook-Bold"));
  GtkPSFont *f = gtk_psfont_get_font ("NewCenturySchoolbook-Bold");
  EXPECT_STREQ (f->psname, "NewCenturySchlbk-Bold");
  EXPECT_STREQ (f->family, "NewCenturySchlbk");
  EXPECT_TRUE (f->bold);
  EXPECT_FALSE (f->italic);
  // The italic flag comes from the table and not from the name: this entry is named MediumItalic
  // but is not flagged italic.
  GtkPSFont *z = gtk_psfont_get_font ("ZapfChancery-MediumItalic");
  EXPECT_FALSE (z->italic);
  EXPECT_STREQ (gtk_psfont_get_font ("Palatino-Bold")->family, "Lucida");
  EXPECT_STREQ (gtk_psfont_get_font ("Palatino-Bold")->xfont[1], "-*-lucidabright-demibold-r-normal");
  // An entry's X font names end with a null pointer, so a font with a single X name has null at
  // index 1.
  EXPECT_EQ (gtk_psfont_get_font ("Times-Roman")->xfont[1], nullptr);

  kvtest::LogCapture log;
  EXPECT_STREQ (gtk_psfont_get_psfontname ("No-Such-Font"), "Courier");
  EXPECT_STREQ (gtk_psfont_get_psfontname ("NewCenturySchoolbook-Italic"), "NewCenturySchlbk-Italic");
  EXPECT_STREQ (gtk_psfont_get_font ("No-Such-Font")->fontname, "Courier");
  EXPECT_EQ (log.entries ().size (), 0u); // the fallback note is a message, not a warning
}

TEST (PSFont, FindsByFamily)
{
  // A known family yields a font even when it lacks the requested style: Symbol in italic gives
  // plain Symbol. A family name that is not in the table gives null. Palatino is such a name,
  // because Palatino-Bold is filed under Lucida.
  struct Case {
    const char *family;
    gboolean italic, bold;
    const char *expected;
  } cases[] = {
      {"Helvetica", TRUE, TRUE, "Helvetica-BoldOblique"},
      {"Helvetica", FALSE, FALSE, "Helvetica"},
      {"Times-Roman", TRUE, FALSE, "Times-Italic"},
      {"Symbol", TRUE, FALSE, "Symbol"},
      {"ZapfChancery", TRUE, TRUE, "ZapfChancery-MediumItalic"},
      {"Lucida", FALSE, TRUE, "Palatino-Bold"},
      {"Palatino", FALSE, FALSE, nullptr},
      {"Nothing", FALSE, FALSE, nullptr},
  };
  for (const Case &c : cases) {
    GtkPSFont *f = gtk_psfont_find_by_family (c.family, c.italic, c.bold);
    // The missing-font case is split off because fontname can't be read through a null result. In
    // the other branch a null becomes the text (none), so an unexpected miss fails with a message
    // and does not crash.
    if (!c.expected)
      EXPECT_EQ (f, nullptr) << c.family;
    else
      EXPECT_STREQ (f ? f->fontname : "(none)", c.expected) << c.family;
  }
}

// This test needs the reference count to be 0 when it starts, and it leaves the count at 0 for the
// tests after it. A reference left behind elsewhere would break the first block and the first
// init.
TEST (PSFont, ReferenceCountAndFamilyList)
{
  {
    kvtest::LogCapture log;
    // The pointer and the 77 are marker values. Finding 77 afterwards shows that the refused call
    // did not write the count.
    GList *list = reinterpret_cast<GList *> (0x1);
    gint n = 77;
    gtk_psfont_get_families (&list, &n);
    EXPECT_EQ (n, 77);
    EXPECT_TRUE (log.contains ("PS fonts have not been initialized. Use gtk_psfont_init first."));
  }
  // Init returns 1 when it takes the count from 0 to 1, and 0 when it merely adds a reference.
  EXPECT_EQ (gtk_psfont_init (), 1);
  EXPECT_EQ (gtk_psfont_init (), 0);
  std::vector<std::string> expected = {"Times-Roman", "AvantGarde", "Bookman", "Courier",
                                       "Helvetica", "Helvetica-Narrow", "NewCenturySchlbk",
                                       "Lucida", "Symbol", "ZapfChancery", "ZapfDingbats"};
  EXPECT_EQ (families (), expected);
  gtk_psfont_unref ();
  EXPECT_EQ (families (), expected); // still one reference

  // An added font is found at once, but listed only after a full release and init.
  const gchar *x[2] = {"-misc-fixed-medium-r-normal", nullptr};
  // The font is added with one style flag set, yet the family lookup below with both flags off
  // still finds it, since it is the family's sole font.
  gtk_psfont_add_font ("MyFont", "MyFont-PS", "MyFamily", x, FALSE, TRUE);
  EXPECT_STREQ (gtk_psfont_get_font ("MyFont-PS")->fontname, "MyFont");
  EXPECT_STREQ (gtk_psfont_find_by_family ("MyFamily", FALSE, FALSE)->fontname, "MyFont");
  EXPECT_EQ (families ().size (), 11u);
  // The second release matches the second init and brings the count to 0, so listing families
  // warns again.
  gtk_psfont_unref ();
  {
    kvtest::LogCapture log;
    GList *list = nullptr;
    gint n = 0;
    gtk_psfont_get_families (&list, &n);
    EXPECT_EQ (log.warnings (), 1);
  }
  // Releasing more often than initialising never drives the count below 0.
  gtk_psfont_unref ();
  gtk_psfont_unref ();
  // Two surplus releases left the count at 0. Had it gone to -2, this init would not be the first
  // reference and would not return 1.
  EXPECT_EQ (gtk_psfont_init (), 1);
  EXPECT_EQ (families ().size (), 11u); // the added font went with the last release
  gtk_psfont_add_font ("MyFont", "MyFont-PS", "MyFamily", x, FALSE, TRUE);
  // This release takes the count from 1 to 0 and drops the font added just before it, so the next
  // init lists 11 families again.
  gtk_psfont_unref ();
  EXPECT_EQ (gtk_psfont_init (), 1);
  EXPECT_EQ (families ().size (), 11u);
  gtk_psfont_unref ();
}

TEST (PSFont, AddedFamilyIsListedAfterReinit)
{
  const gchar *x[2] = {"-misc-fixed-medium-r-normal", nullptr};
  // Here the font is added while the count is 0, so the init that follows includes it: the 11
  // built-in families plus this one, placed last.
  gtk_psfont_add_font ("MyFont", "MyFont-PS", "MyFamily", x, FALSE, FALSE);
  EXPECT_EQ (gtk_psfont_init (), 1);
  std::vector<std::string> f = families ();
  ASSERT_EQ (f.size (), 12u);
  EXPECT_EQ (f.back (), "MyFamily");
  GdkFont *font = gtk_psfont_get_gdkfont ("MyFont", 13);
  EXPECT_NE (font, nullptr);
  if (font)
    gdk_font_unref (font);
  gtk_psfont_unref ();
}

// In X, a font whose min_byte1 and max_byte1 are both 0 is indexed by a single byte. Other values
// mean a two-byte matrix font.
bool
eight_bit (GdkFont *font)
{
  auto *x = static_cast<XFontStruct *> (gdk_x11_font_get_xfont (font));
  return x->min_byte1 == 0 && x->max_byte1 == 0;
}

TEST (PSFont, ScreenFontsAreEightBitAndCached)
{
  for (const char *name : {"Helvetica", "Times-Bold", "Courier-Oblique", "Symbol",
                           "NewCenturySchoolbook-Roman", "Palatino-Italic"}) {
    GdkFont *a = gtk_psfont_get_gdkfont (name, 14);
    ASSERT_NE (a, nullptr) << name;
    EXPECT_TRUE (eight_bit (a)) << name;
    EXPECT_GT (a->ascent, 0);
    EXPECT_GT (gdk_text_width (a, "W", 1), 0);
    GdkFont *b = gtk_psfont_get_gdkfont (name, 14);
    // The first reference is still held here, so equal pointers mean one shared object and not a
    // freed address used again. Each get is paired with its own unref.
    EXPECT_EQ (a, b) << "cached by name and size";
    gdk_font_unref (a);
    gdk_font_unref (b);
  }
  // Sizes below 8 are loaded at 8.
  GdkFont *small = gtk_psfont_get_gdkfont ("Helvetica", 3);
  GdkFont *eight = gtk_psfont_get_gdkfont ("Helvetica", 8);
  // Despite the variable's name the size is -40, which shows that negative sizes are raised to 8
  // just as 3 is.
  GdkFont *zero = gtk_psfont_get_gdkfont ("Helvetica", -40);
  EXPECT_EQ (small, eight);
  EXPECT_EQ (zero, eight);
  for (GdkFont *f : {small, eight, zero})
    gdk_font_unref (f);
}

TEST (PSFont, HugeSizesAreClampedAndQuick)
{
  gint64 start = g_get_monotonic_time ();
  GdkFont *a = gtk_psfont_get_gdkfont ("Helvetica", 1 << 30);
  GdkFont *b = gtk_psfont_get_gdkfont ("Helvetica", 100000);
  EXPECT_EQ (a, b);
  // The equality check above would also pass for two null results, so this check is needed before
  // the metrics are read.
  ASSERT_NE (a, nullptr);
  EXPECT_LE (a->ascent + a->descent, 400);
  EXPECT_LT (g_get_monotonic_time () - start, 10 * G_USEC_PER_SEC);
  gdk_font_unref (a);
  gdk_font_unref (b);
}

TEST (PSFont, MissingXFontsFallBackThenGiveNone)
{
  const gchar *missing[2] = {"-nobody-nothing-medium-r-normal", nullptr};
  gtk_psfont_add_font ("Ghost", "Ghost", "Ghost", missing, FALSE, FALSE);
  {
    kvtest::LogCapture log;
    GdkFont *f = gtk_psfont_get_gdkfont ("Ghost", 12);
    ASSERT_NE (f, nullptr);
    EXPECT_TRUE (eight_bit (f));
    EXPECT_TRUE (log.contains ("Could not find X Font for Ghost, using -adobe-courier-medium-r-normal instead."));
    gdk_font_unref (f);
    // Clearing the capture means the next check counts only what the second request logs.
    log.clear ();
    f = gtk_psfont_get_gdkfont ("Ghost", 12);
    EXPECT_EQ (log.entries ().size (), 0u) << "failures are cached too";
    gdk_font_unref (f);
  }
  // With no last resort either, there is no font and text measures as nothing.
  const gchar *saved[2] = {last_resort_fonts[0], last_resort_fonts[1]};
  // The last-resort list is global, so it is swapped for a name the X server does not have and put
  // back at the end. The checks in between are EXPECTs, which do not leave the test early, so the
  // restore is reached.
  last_resort_fonts[0] = "-nobody-else-medium-r-normal";
  last_resort_fonts[1] = nullptr;
  {
    kvtest::LogCapture log;
    // Size 20 matters: size 12 is already cached with its Courier substitute and would not go
    // through the last-resort list again.
    EXPECT_EQ (gtk_psfont_get_gdkfont ("Ghost", 20), nullptr);
    EXPECT_TRUE (log.contains ("Could not find X Font for Ghost"));
    // Starting from -1 shows that the zeros were really written.
    gint w = -1, h = -1, a = -1, d = -1;
    gtk_plot_text_get_size ("abc", 0, "Ghost", 20, &w, &h, &a, &d);
    EXPECT_EQ (w, 0);
    EXPECT_EQ (h, 0);
  }
  last_resort_fonts[0] = saved[0];
  last_resort_fonts[1] = saved[1];
}

TEST (PSFont, NullArgumentsLogOneCritical)
{
  for (auto call : std::initializer_list<void (*) ()>{
           [] { gtk_psfont_get_font (nullptr); },
           [] { gtk_psfont_get_psfontname (nullptr); },
           [] { gtk_psfont_get_gdkfont (nullptr, 12); },
           [] { gtk_psfont_find_by_family (nullptr, FALSE, FALSE); },
           [] { gtk_psfont_add_font (nullptr, "a", "b", nullptr, FALSE, FALSE); },
           [] { gtk_psfont_get_families (nullptr, nullptr); },
       }) {
    // A new capture for each call keeps the counts apart. One critical and one entry in total mean
    // that the call stopped at its argument check and logged nothing further.
    kvtest::LogCapture log;
    call ();
    EXPECT_EQ (log.criticals (), 1);
    EXPECT_EQ (log.entries ().size (), 1u);
  }
}

} // namespace

TEST (PSFont, MissingFontIsReportedOnceAndReadably)
{
  std::vector<std::string> messages;
  // The handler receives the address of a local vector, so it must be removed before the function
  // can return. That is why the removal comes ahead of the first ASSERT.
  guint handler = g_log_set_handler (
      nullptr, G_LOG_LEVEL_MESSAGE,
      [] (const gchar *, GLogLevelFlags, const gchar *message, gpointer out) {
        static_cast<std::vector<std::string> *> (out)->push_back (message);
      },
      &messages);
  // A long name that is not UTF-8, used as a plot uses its fonts: on every measurement.
  std::string name (100000, 'x');
  // The bytes stay within 128 to 255: 128, 165, 202, 239, then 148. None is zero, so c_str ()
  // carries the full length, and a leading byte of 128 can't start a UTF-8 character.
  for (std::size_t i = 0; i < name.size (); ++i)
    name[i] = char (128 + (i * 37) % 128);
  // Each round looks up the long name twice, once directly and once through the text measurement,
  // and the short name once. Nine lookups must give two messages.
  for (int round = 0; round < 3; ++round) {
    EXPECT_STREQ (gtk_psfont_get_font (name.c_str ())->fontname, "Courier");
    gint w = 0, h = 0;
    gtk_plot_text_get_size ("1.5", 0, name.c_str (), 12, &w, &h, nullptr, nullptr);
    EXPECT_STREQ (gtk_psfont_get_font ("Not-A-Font")->fontname, "Courier");
  }
  g_log_remove_handler (nullptr, handler);
  ASSERT_EQ (messages.size (), 2u);
  EXPECT_TRUE (g_utf8_validate (messages[0].c_str (), -1, nullptr));
  EXPECT_LT (messages[0].size (), 400u);
  EXPECT_EQ (messages[0].rfind ("Font ", 0), 0u);
  EXPECT_NE (messages[0].find ("... not found, using Courier instead."), std::string::npos);
  EXPECT_EQ (messages[1], "Font Not-A-Font not found, using Courier instead.");
}

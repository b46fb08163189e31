// The colour combo: the stored colour table, the nearest-colour search, unknown names,
// the swatches, picking, and its argument checks.
#include <korvane/gtkcolorcombo.h>

#include "combo_fixture.h"

#include <string>

namespace {

guint32
rgb (const GdkColor &c)
{
  return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

// Fills in the channels only and allocates nothing in a colour map. A name that cannot be parsed
// fails the test, but the caller goes on.
GdkColor
parsed (const char *name)
{
  GdkColor c = {0, 0, 0, 0};
  EXPECT_TRUE (gdk_color_parse (name, &c)) << name;
  return c;
}

class ColorCombo : public ComboTest {
protected:
  void SetUp () override
  {
    widget = gtk_color_combo_new ();
    combo = GTK_COMBOBOX (widget);
    cc = GTK_COLOR_COMBO (widget);
    // The fixture itself is the user data, so one handler can record both arguments. The name is
    // kept as the pointer received, not copied, so that a test can check whose string it is; read
    // it only while the combo lives.
    g_signal_connect (widget, "changed", G_CALLBACK (+[] (GtkWidget *, gint i, gchar *name, ColorCombo *t) {
                        t->indices.push_back (i);
                        t->names.push_back (name);
                      }),
                      this);
  }
  void TearDown () override
  {
    ComboTest::TearDown ();
    // A combo that was never shown still has its floating reference, which is dropped here. Once
    // shown it belongs to its container and must not be sunk, so a test that calls show directly
    // has to set the flag itself.
    if (!shown)
      gtk_object_sink (GTK_OBJECT (widget));
  }
  void show_it ()
  {
    show (widget);
    shown = true;
  }
  std::pair<int, int> find (const GdkColor &c)
  {
    // 99 is neither a cell of the 5 by 8 grid nor the -1 for no match, so a value that was not
    // written stands out.
    gint r = 99, col = 99;
    gtk_color_combo_find_color (cc, &c, &r, &col);
    return {r, col};
  }

  GtkWidget *widget = nullptr;
  GtkCombobox *combo = nullptr;
  GtkColorCombo *cc = nullptr;
  bool shown = false;
  std::vector<int> indices;
  std::vector<const gchar *> names;
};

TEST_F (ColorCombo, StoresItsTableAsTwelveHexDigitsBeforeItIsShown)
{
  EXPECT_STREQ (g_type_name (gtk_color_combo_get_type ()), "GtkColorCombo");
  EXPECT_EQ (cc->nrows, 5);
  EXPECT_EQ (cc->ncols, 8);
  EXPECT_EQ (cc->grid, nullptr);
  EXPECT_EQ (cc->row, -1);
  // Four hex digits for each channel. The table can be read before the first realization, while
  // the grid of buttons does not exist yet.
  EXPECT_STREQ (gtk_color_combo_get_color_at (cc, 0, 0), "#000000000000");
  EXPECT_STREQ (gtk_color_combo_get_color_at (cc, 4, 7), "#FFFFFFFFFFFF");
  EXPECT_STREQ (gtk_color_combo_get_color_at (cc, 2, 0), "#FFFF00000000");
  EXPECT_STREQ (gtk_color_combo_get_color_at (cc, 1, 5), "#00000000FFFF");
  EXPECT_STREQ (gtk_color_combo_get_color_at (cc, 0, 7), "#CCCCCCCCCCCC"); // grey80
  // Compares addresses: the result is the combo's own string, stored row by row at row * 8 +
  // column, here 26.
  EXPECT_EQ (gtk_color_combo_get_color_at (cc, 3, 2), cc->color_name[3 * 8 + 2]);
  // Every cell holds the colour of its name, upper case.
  for (int i = 0; i < 40; ++i) {
    const gchar *s = cc->color_name[i];
    ASSERT_EQ (strlen (s), 13u);
    EXPECT_EQ (s[0], '#');
    for (const gchar *p = s + 1; *p; ++p)
      EXPECT_TRUE (g_ascii_isxdigit (*p) && !g_ascii_islower (*p)) << s;
  }
  EXPECT_EQ (rgb (parsed (gtk_color_combo_get_color_at (cc, 1, 1))), rgb (parsed ("coral")));
}

TEST_F (ColorCombo, FindsTheEqualOrNearestCell)
{
  struct Case {
    const char *what;
    GdkColor color;
    int row, column;
  };
  // Both greys lie between two cells. 0x7800 is 0x077F from grey50 (0x7F7F) and 0x119A from grey40
  // (0x6666) in each channel; 0x6A00 is only 0x039A from grey40.
  const Case cases[] = {
    {"white, at once", parsed ("white"), 4, 7},
    {"black", parsed ("black"), 0, 0},
    {"coral", parsed ("coral"), 1, 1},
    {"nearly red", {0, 0xF000, 0x0200, 0x0100}, 2, 0},
    {"nearly sky blue", {0, 0x8000, 0xCC00, 0xFF00}, 3, 5},
    {"a grey nearer grey50 than grey40", {0, 0x7800, 0x7800, 0x7800}, 1, 7},
    {"a grey nearer grey40", {0, 0x6A00, 0x6A00, 0x6A00}, 2, 7},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    EXPECT_EQ (find (c.color), std::make_pair (c.row, c.column));
  }
  // Either out pointer may be left out.
  gint row = 99;
  gtk_color_combo_find_color (cc, &cases[0].color, &row, nullptr);
  EXPECT_EQ (row, 4);
}

TEST_F (ColorCombo, ColoursTooFarFromEveryCellMatchNone)
{
  const char *names[] = {"black"};
  GtkWidget *w = gtk_color_combo_new_with_values (1, 1, const_cast<gchar **> (names));
  GtkColorCombo *one = GTK_COLOR_COMBO (w);
  gint r = 99, c = 99;
  const GdkColor far = {0, 38000, 38000, 38000}; // 114000 from black
  gtk_color_combo_find_color (one, &far, &r, &c);
  EXPECT_EQ (std::make_pair (r, c), std::make_pair (-1, -1));
  // The distance is the sum of the three channel differences. This colour is 113999 from black and
  // matches, while 114000 above does not, so the limit itself is already too far.
  const GdkColor near = {0, 37999, 38000, 38000};
  gtk_color_combo_find_color (one, &near, &r, &c);
  EXPECT_EQ (std::make_pair (r, c), std::make_pair (0, 0));
  gtk_object_sink (GTK_OBJECT (w));
}

TEST_F (ColorCombo, AnUnknownNameIsStoredAsBlackWithOneWarning)
{
  std::string long_name (500, 'z');
  long_name[3] = '\xff'; // not UTF-8
  // The fourth entry of the 2 by 2 table is null. It counts as an unknown name too: stored as
  // black, and the third of the warnings expected below.
  const char *names[] = {"red", "no such colour", long_name.c_str (), nullptr};
  kvtest::LogCapture log;
  GtkWidget *w = gtk_color_combo_new_with_values (2, 2, const_cast<gchar **> (names));
  GtkColorCombo *c = GTK_COLOR_COMBO (w);
  EXPECT_EQ (log.warnings (), 3);
  EXPECT_EQ (log.criticals (), 0);
  EXPECT_TRUE (log.contains ("Color no such colour not found, using black instead."));
  for (const kvtest::LogEntry &e : log.entries ()) {
    // The name goes into the message, so bytes that are not UTF-8 must be replaced and a name of
    // 500 bytes cut short before it is logged.
    EXPECT_TRUE (g_utf8_validate (e.message.c_str (), -1, nullptr)) << e.message;
    EXPECT_LT (e.message.size (), 200u);
  }
  EXPECT_STREQ (gtk_color_combo_get_color_at (c, 0, 0), "#FFFF00000000");
  EXPECT_STREQ (gtk_color_combo_get_color_at (c, 0, 1), "#000000000000");
  EXPECT_STREQ (gtk_color_combo_get_color_at (c, 1, 0), "#000000000000");
  EXPECT_STREQ (gtk_color_combo_get_color_at (c, 1, 1), "#000000000000");
  gtk_object_sink (GTK_OBJECT (w));
}

TEST_F (ColorCombo, CellsOutsideTheGridAndBadSizesAreRefused)
{
  // The grid ends at row 4 and column 7. For the G_MAXINT pair row * 8 + column would overflow, so
  // both numbers must be checked before the index is computed.
  const std::pair<int, int> outside[] = {{5, 0}, {0, 8}, {-1, 0}, {0, -1}, {G_MAXINT, G_MAXINT}};
  for (auto [r, c] : outside) {
    kvtest::LogCapture log;
    EXPECT_EQ (gtk_color_combo_get_color_at (cc, r, c), nullptr) << r << ", " << c;
    EXPECT_EQ (log.criticals (), 1);
  }
  const char *names[] = {"red", "green"};
  {
    kvtest::LogCapture log;
    // SetUp's combo already has its table, so a second construction is refused and nrows stays 5.
    gtk_color_combo_construct_with_values (cc, 1, 2, const_cast<gchar **> (names)); // once only
    EXPECT_EQ (log.criticals (), 1);
    EXPECT_EQ (cc->nrows, 5);
  }
  // Zero, negative and too large. The array holds two names only, so 2000 by 1 has to be refused
  // before any name is read.
  const std::pair<int, int> sizes[] = {{0, 2}, {1, -2}, {2000, 1}};
  for (auto [r, c] : sizes) {
    kvtest::LogCapture log;
    GtkWidget *w = gtk_color_combo_new_with_values (r, c, const_cast<gchar **> (names));
    EXPECT_EQ (log.criticals (), 1);
    EXPECT_EQ (GTK_COLOR_COMBO (w)->color_name, nullptr);
    gint row = 99, column = 99;
    const GdkColor red = {0, 0xFFFF, 0, 0};
    // The refused combo still exists, without a table; a search in it must report no match instead
    // of reading the null color_name.
    gtk_color_combo_find_color (GTK_COLOR_COMBO (w), &red, &row, &column);
    EXPECT_EQ (std::make_pair (row, column), std::make_pair (-1, -1));
    gtk_object_sink (GTK_OBJECT (w));
  }
  kvtest::LogCapture log;
  GtkWidget *w = gtk_color_combo_new_with_values (2, 2, nullptr);
  EXPECT_EQ (log.criticals (), 1);
  gtk_object_sink (GTK_OBJECT (w));
}

TEST_F (ColorCombo, SwatchesShowTheirColourInABlackOutline)
{
  show_it ();
  ASSERT_NE (cc->grid, nullptr);
  const guint32 bg = rgb (widget->style->bg[GTK_STATE_NORMAL]);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 8; ++c) {
      SCOPED_TRACE (testing::Message () << "cell " << r << ", " << c);
      GtkWidget *image = gtk_bin_get_child (GTK_BIN (cc->grid[r][c]));
      ASSERT_TRUE (GTK_IS_IMAGE (image));
      GdkPixmap *pixmap = nullptr;
      gtk_image_get_pixmap (GTK_IMAGE (image), &pixmap, nullptr);
      gint w = 0, h = 0;
      gdk_drawable_get_size (pixmap, &w, &h);
      ASSERT_EQ (w, 18);
      ASSERT_EQ (h, 18);
      std::vector<guint32> px = kvtest::pixels (pixmap, 0, 0, 18, 18);
      const guint32 colour = rgb (parsed (gtk_color_combo_get_color_at (cc, r, c)));
      for (int t = 0; t < 18; ++t) {
        EXPECT_EQ (px[size_t (t)], bg);                  // the margin
        // Row 1 is the top side of the outline, black from 1 to 16 with a margin pixel at either
        // end. The next line reads column 16, the right side, in the same way.
        EXPECT_EQ (px[size_t (1 * 18 + t)], t == 0 || t == 17 ? bg : 0u); // the outline
        EXPECT_EQ (px[size_t (t * 18 + 16)], t == 0 || t == 17 ? bg : 0u);
      }
      // The 14 by 14 pixels inside the outline. ASSERT stops at the first wrong one, where EXPECT
      // could report 196 for a single swatch.
      for (int y = 2; y < 16; ++y)
        for (int x = 2; x < 16; ++x)
          ASSERT_EQ (px[size_t (y * 18 + x)], colour) << x << ", " << y;
    }
}

TEST_F (ColorCombo, PickingASwatchAnnouncesItsIndexAndColourString)
{
  show_it ();
  GtkWidget *table = cc->table;
  open (combo);
  kvtest::click (cc->grid[3][5]);
  // 3 * 8 + 5 = 29.
  EXPECT_EQ (indices, std::vector<int> ({29}));
  ASSERT_EQ (names.size (), 1u);
  // A comparison of addresses, not of text, which is why the fixture stores the pointer uncopied.
  EXPECT_EQ (names[0], gtk_color_combo_get_color_at (cc, 3, 5)); // the combo's own string
  expect_closed (combo);
  kvtest::click (combo->main_button);
  EXPECT_EQ (indices, std::vector<int> ({29, 29}));
  // Realized again, the panel stays the one built.
  gtk_widget_hide (window);
  gtk_widget_unrealize (window);
  kvtest::show_and_wait (window);
  EXPECT_EQ (cc->table, table);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (cc->grid[0][0])) != nullptr, true);
  GList *children = gtk_container_get_children (GTK_CONTAINER (cc->grid[0][0]));
  // The swatch button must still hold the one image it got at the first realization.
  EXPECT_EQ (g_list_length (children), 1u);
  g_list_free (children);
}

TEST_F (ColorCombo, RealPointerPicksASwatchAndTheMainButtonRepeatsIt)
{
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  kvtest::PointerHome home;
  show (widget, 200, 600);
  // show is called directly to choose the position, so the flag that show_it would set is set
  // here; otherwise TearDown would sink a widget that its container owns.
  shown = true;
  ASSERT_TRUE (open_for_real (combo));
  expect_open (combo);
  kvtest::real_click (kvtest::screen_centre (cc->grid[3][5]));
  EXPECT_TRUE (kvtest::wait_until ([&] { return !indices.empty (); }));
  EXPECT_EQ (indices, std::vector<int> ({29}));
  ASSERT_EQ (names.size (), 1u);
  // The text is compared this time. Each 8-bit channel is doubled to 16 bits: 0x87 becomes 8787.
  EXPECT_STREQ (names[0], "#8787CECEFFFF"); // SkyBlue1
  kvtest::flush ();
  expect_closed (combo);
  kvtest::real_click (kvtest::screen_centre (combo->main_button));
  // Waits for the second announcement; the first one is already in the vector, so a test for a
  // non-empty vector would pass at once.
  EXPECT_TRUE (kvtest::wait_until ([&] { return indices.size () == 2; }));
  EXPECT_EQ (indices, std::vector<int> ({29, 29}));
  kvtest::flush ();
  expect_closed (combo);
  // The outside click that closes the panel picks nothing.
  ASSERT_TRUE (open_for_real (combo));
  kvtest::real_click ({20, 20});
  EXPECT_TRUE (kvtest::wait_until ([&] { return !is_open (combo); }));
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_EQ (indices.size (), 2u);
}

TEST (ColorComboBadArguments, EveryPublicFunctionChecksItsObject)
{
  // Static because KV_BAD wraps each call in a lambda without captures, which becomes a plain
  // function pointer and so cannot reach ordinary local variables.
  static const GdkColor red = {0, 0xFFFF, 0, 0};
  static const char *names[] = {"red"};
  kvtest::check_bad_calls ({
      KV_BAD (gtk_color_combo_construct, GtkColorCombo),
      KV_BAD (gtk_color_combo_construct_with_values, GtkColorCombo, 1, 1, const_cast<gchar **> (names)),
      KV_BAD (gtk_color_combo_get_color_at, GtkColorCombo, 0, 0),
      KV_BAD (gtk_color_combo_find_color, GtkColorCombo, &red, nullptr, nullptr),
  });
}

} // namespace

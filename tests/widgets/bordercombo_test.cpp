// The border combo: a panel built once, twelve pictures drawn at run time, and the chosen
// style copied onto the main button.
#include <korvane/gtkbordercombo.h>

#include "combo_fixture.h"

#include <string>

namespace {

constexpr int kSize = 15;
constexpr guint32 kBlack = 0x000000;

guint32
rgb (const GdkColor &c)
{
  // GdkColor channels have 16 bits. Keeping the high byte of each gives the 0xRRGGBB form that
  // kvtest::pixels returns, so 0xFFFF, 0x8000, 0 becomes 0xFF8000.
  return guint32 ((c.red >> 8) << 16 | (c.green >> 8) << 8 | (c.blue >> 8));
}

// Null when the button has no child or its child is not an image holding a pixmap. The pixmap
// stays the image's own, as gtk_image_get_pixmap adds no reference, so callers must not unref it.
GdkPixmap *
picture_of (GtkWidget *holder)
{
  GtkWidget *image = gtk_bin_get_child (GTK_BIN (holder));
  if (!GTK_IS_IMAGE (image) || gtk_image_get_storage_type (GTK_IMAGE (image)) != GTK_IMAGE_PIXMAP)
    return nullptr;
  GdkPixmap *pixmap = nullptr;
  gtk_image_get_pixmap (GTK_IMAGE (image), &pixmap, nullptr);
  return pixmap;
}

// Unlike picture_of this does not test the child first: call it only on a holder known to show a
// pixmap image. The bitmap is borrowed in the same way.
GdkBitmap *
mask_of (GtkWidget *holder)
{
  GdkPixmap *pixmap = nullptr;
  GdkBitmap *mask = nullptr;
  gtk_image_get_pixmap (GTK_IMAGE (gtk_bin_get_child (GTK_BIN (holder))), &pixmap, &mask);
  return mask;
}

class BorderCombo : public ComboTest {
protected:
  void SetUp () override
  {
    widget = gtk_border_combo_new ();
    combo = GTK_COMBOBOX (widget);
    bc = GTK_BORDER_COMBO (widget);
    // Connected before the combo is shown, so a signal sent while the panel is being built would
    // be recorded too. The handler gets the fixture's own vector as user data.
    g_signal_connect (widget, "changed",
                      G_CALLBACK (+[] (GtkWidget *, gint i, std::vector<int> *v) { v->push_back (i); }),
                      &changes);
  }
  // A missing picture fails the test here and gives an empty vector. Two missing pictures would
  // compare equal in a caller, so that failure is what tells them from a real match.
  std::vector<guint32> picture_pixels (GtkWidget *holder)
  {
    GdkPixmap *p = picture_of (holder);
    EXPECT_NE (p, nullptr);
    if (!p)
      return {};
    gint w = 0, h = 0;
    gdk_drawable_get_size (p, &w, &h);
    EXPECT_EQ (w, kSize);
    EXPECT_EQ (h, kSize);
    return kvtest::pixels (p, 0, 0, kSize, kSize);
  }

  GtkWidget *widget = nullptr;
  GtkCombobox *combo = nullptr;
  GtkBorderCombo *bc = nullptr;
  std::vector<int> changes;
};

TEST_F (BorderCombo, ThePanelIsBuiltAtTheFirstRealizationOnly)
{
  EXPECT_STREQ (g_type_name (gtk_border_combo_get_type ()), "GtkBorderCombo");
  EXPECT_TRUE (GTK_IS_COMBOBOX (widget));
  EXPECT_EQ (bc->nrows, 3);
  EXPECT_EQ (bc->ncols, 4);
  EXPECT_EQ (bc->row, -1);
  EXPECT_EQ (bc->column, -1);
  EXPECT_EQ (bc->grid, nullptr);
  EXPECT_EQ (bc->table, nullptr);
  show (widget);
  ASSERT_NE (bc->grid, nullptr);
  // These pointers are kept to compare identity later: a panel built a second time would have
  // other addresses even if it looked the same.
  GtkWidget *table = bc->table;
  GtkWidget *first = bc->grid[0][0];
  GtkWidget *main_image = gtk_bin_get_child (GTK_BIN (combo->main_button));
  ASSERT_TRUE (GTK_IS_IMAGE (main_image));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      EXPECT_NE (picture_of (bc->grid[r][c]), nullptr);

  // Realized again: the same panel, nothing added twice.
  for (int round = 0; round < 2; ++round) {
    // Unrealizing destroys the GdkWindows but leaves the widgets, so the next show runs the
    // realize step again. Two rounds would show up anything that is added at each realization.
    gtk_widget_hide (window);
    gtk_widget_unrealize (window);
    kvtest::show_and_wait (window);
  }
  EXPECT_EQ (bc->table, table);
  EXPECT_EQ (bc->grid[0][0], first);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->frame)), table);
  GList *children = gtk_container_get_children (GTK_CONTAINER (table));
  EXPECT_EQ (g_list_length (children), 12u);
  g_list_free (children);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->main_button)), main_image);
  EXPECT_EQ (bc->row, -1);
  EXPECT_TRUE (changes.empty ());
}

// The solid lines of each style, as a spreadsheet's border menu names them.
enum Lines : unsigned { T = 1, HM = 2, B = 4, L = 8, VM = 16, R = 32 };
// Indexed like bc->grid, by row and column. T, HM and B are the horizontal lines from top to
// bottom, L, VM and R the vertical ones from left to right; {2, 1} is HM | VM, a cross in the
// middle.
const unsigned kStyle[3][4] = {
  {0, T, B, R},
  {L, L | R, T | B, L | VM | R},
  {T | HM | B, HM | VM, T | B | L | R, T | HM | B | L | VM | R},
};

TEST_F (BorderCombo, TwelvePicturesDrawTheirLinesSolidAndTheRestDotted)
{
  show (widget);
  const guint32 bg = rgb (widget->style->bg[GTK_STATE_NORMAL]);
  // On a black background a gap could not be told from a dot, and the checks below would prove
  // nothing.
  ASSERT_NE (bg, kBlack);
  const int at[3] = {1, 7, 13};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      SCOPED_TRACE (testing::Message () << "style " << r << ", " << c);
      std::vector<guint32> px = picture_pixels (bc->grid[r][c]);
      ASSERT_EQ (px.size (), size_t (kSize * kSize));
      auto pixel = [&] (int x, int y) { return px[size_t (y * kSize + x)]; };
      for (int i = 0; i < 3; ++i) {
        const bool row_solid = kStyle[r][c] & (i == 0 ? T : i == 1 ? HM : B);
        const bool column_solid = kStyle[r][c] & (i == 0 ? L : i == 1 ? VM : R);
        for (int t = 1; t <= 13; ++t) {
          // A dotted line is black at odd offsets. The lines themselves lie at 1, 7 and 13, also
          // odd, so where a row line and a column line cross both expect black, and a solid line
          // never contradicts a dotted one.
          const bool dot = t % 2 == 1;
          EXPECT_EQ (pixel (t, at[i]), row_solid || dot ? kBlack : bg) << "row line " << i << " at " << t;
          EXPECT_EQ (pixel (at[i], t), column_solid || dot ? kBlack : bg) << "column line " << i << " at " << t;
        }
      }
      // Nothing beyond the lines; the frame of the picture is transparent.
      for (int t = 0; t < kSize; ++t) {
        EXPECT_EQ (pixel (t, 0), bg);
        EXPECT_EQ (pixel (0, t), bg);
        EXPECT_EQ (pixel (t, 14), bg);
        // Column 3 lies between two vertical lines and is odd, so it meets each row line at a
        // black pixel, solid or dotted. Black at rows 1, 7 and 13 alone therefore holds for all
        // twelve styles.
        EXPECT_EQ (pixel (3, t) == kBlack, t == 1 || t == 7 || t == 13);
      }
    }
  // The transparent pixels are masked out.
  GdkImage *mask = gdk_drawable_get_image (mask_of (bc->grid[2][3]), 0, 0, kSize, kSize);
  // Style {2, 3} has all six lines solid. The margin and the gap at 2, 2 are masked out, while 6,
  // 7 is an even offset on the middle line, shown only because that line is solid.
  ASSERT_NE (mask, nullptr);
  EXPECT_EQ (gdk_image_get_pixel (mask, 0, 0), 0u);
  EXPECT_EQ (gdk_image_get_pixel (mask, 2, 2), 0u);
  EXPECT_EQ (gdk_image_get_pixel (mask, 1, 1), 1u);
  EXPECT_EQ (gdk_image_get_pixel (mask, 6, 7), 1u);
  g_object_unref (mask);
}

TEST_F (BorderCombo, ChoosingAStyleAnnouncesItsIndexAndShowsItOnTheMainButton)
{
  show (widget);
  // Before any choice the main button already shows a picture, that of style {0, 0}.
  const std::vector<guint32> empty = picture_pixels (combo->main_button);
  EXPECT_EQ (empty, picture_pixels (bc->grid[0][0]));
  open (combo);
  kvtest::click (bc->grid[2][1]);
  // The index counts cells row by row: 2 * 4 + 1 = 9.
  EXPECT_EQ (changes, std::vector<int> ({9}));
  expect_closed (combo);
  // The whole picture, and nothing read from beyond it.
  EXPECT_EQ (picture_pixels (combo->main_button), picture_pixels (bc->grid[2][1]));
  // The mask has to change together with the pixmap: with the mask of the earlier style, the new
  // solid pixels would stay hidden although the pixmaps compare equal.
  GdkImage *mask = gdk_drawable_get_image (mask_of (combo->main_button), 0, 0, kSize, kSize);
  ASSERT_NE (mask, nullptr);
  EXPECT_EQ (gdk_image_get_pixel (mask, 2, 7), 1u); // solid now, a gap before
  EXPECT_EQ (gdk_image_get_pixel (mask, 2, 1), 0u);
  g_object_unref (mask);

  // The main button announces the current choice again and keeps the picture.
  kvtest::click (combo->main_button);
  EXPECT_EQ (changes, std::vector<int> ({9, 9}));
  EXPECT_EQ (picture_pixels (combo->main_button), picture_pixels (bc->grid[2][1]));

  open (combo);
  kvtest::click (bc->grid[0][3]);
  EXPECT_EQ (changes.back (), 3);
  // The new choice must also release the toggle of the earlier one, so that a single style stays
  // pressed.
  EXPECT_FALSE (GTK_TOGGLE_BUTTON (bc->grid[2][1])->active);
  EXPECT_EQ (picture_pixels (combo->main_button), picture_pixels (bc->grid[0][3]));
}

TEST_F (BorderCombo, RealPointerPicksAStyleAndTheKeyboardOrAClickOutsideCloses)
{
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  // Its destructor puts the pointer back when the test returns, also when a failed ASSERT leaves
  // early.
  kvtest::PointerHome home;
  show (widget, 200, 700);
  ASSERT_TRUE (open_for_real (combo));
  expect_open (combo);
  kvtest::real_click (kvtest::screen_centre (bc->grid[2][1]));
  // Real input comes back through the X server some time after the call, so the signal is waited
  // for before its value is checked.
  EXPECT_TRUE (kvtest::wait_until ([&] { return !changes.empty (); }));
  EXPECT_EQ (changes, std::vector<int> ({9}));
  kvtest::flush ();
  expect_closed (combo);
  EXPECT_EQ (picture_pixels (combo->main_button), picture_pixels (bc->grid[2][1]));

  ASSERT_TRUE (open_for_real (combo));
  kvtest::real_key ("Escape");
  EXPECT_TRUE (kvtest::wait_until ([&] { return !is_open (combo); }));
  kvtest::flush ();
  expect_closed (combo);
  ASSERT_TRUE (open_for_real (combo));
  kvtest::real_click ({20, 20});
  EXPECT_TRUE (kvtest::wait_until ([&] { return !is_open (combo); }));
  kvtest::flush ();
  expect_closed (combo);
  // Still the single 9 from the pick: neither Escape nor the click outside counts as a choice.
  EXPECT_EQ (changes, std::vector<int> ({9}));
  EXPECT_EQ (picture_pixels (combo->main_button), picture_pixels (bc->grid[2][1]));
}

TEST_F (BorderCombo, AMainButtonChildOfTheApplicationIsLeftAlone)
{
  GtkWidget *label = gtk_label_new ("borders");
  // Added before the first realization, the step that otherwise gives the main button its picture.
  // A GtkBin holds one child, so the combo has to leave the place to the label.
  gtk_container_add (GTK_CONTAINER (combo->main_button), label);
  show (widget);
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->main_button)), label);
  open (combo);
  kvtest::click (bc->grid[1][1]);
  // The choice is announced as usual, 1 * 4 + 1 = 5, though no picture can show it.
  EXPECT_EQ (changes, std::vector<int> ({5}));
  EXPECT_EQ (gtk_bin_get_child (GTK_BIN (combo->main_button)), label);
  EXPECT_STREQ (gtk_label_get_text (GTK_LABEL (label)), "borders");
}

TEST_F (BorderCombo, DestroyedBeforeItWasEverShown)
{
  // The combo from SetUp was never put into a container, so it has only its floating reference.
  // Sinking drops that and frees the combo while its grid and table are still null.
  gtk_object_sink (GTK_OBJECT (widget));
  GtkWidget *shown = gtk_border_combo_new ();
  show (shown);
  gtk_widget_destroy (shown);
  kvtest::flush ();
}

} // namespace

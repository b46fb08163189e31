// The font combo: filled from the font table, selecting by name or position, "changed"
// after every control, its pictures and its hold on the table.
#include <korvane/gtkfontcombo.h>

#include "kvtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Listed in the order the size list must show them. Other tests pick by position, so inserting an
// entry shifts them: position 10 is "24", and the ends 8 and 72 are the limits for a requested
// height.
const char *const kSizes[] = {"8",  "9",  "10", "12", "13", "14", "16", "18", "20", "22",
                              "24", "26", "28", "32", "36", "40", "48", "56", "64", "72"};

// Walks the combo's list children from first to last. A list item is a GtkBin whose child has to
// be a GtkLabel, or the casts fail. The texts are copied, so the result stays usable after the
// list changes.
std::vector<std::string>
items (GtkWidget *combo)
{
  std::vector<std::string> out;
  for (GList *l = GTK_LIST (GTK_COMBO (combo)->list)->children; l; l = l->next)
    out.push_back (gtk_label_get_text (GTK_LABEL (gtk_bin_get_child (GTK_BIN (l->data)))));
  return out;
}

std::string
entry_of (GtkWidget *combo)
{
  return gtk_entry_get_text (GTK_ENTRY (GTK_COMBO (combo)->entry));
}

// Gives a test a new combo inside a top-level window that is not shown yet. Tests that need
// allocations, pixels or clicks call show_and_wait themselves; the others work on the unshown
// widget.
class FontCombo : public ::testing::Test {
protected:
  void SetUp () override
  {
    window = gtk_window_new (GTK_WINDOW_TOPLEVEL);
    gtk_window_move (GTK_WINDOW (window), 40, 600);
    widget = gtk_font_combo_new ();
    fc = GTK_FONT_COMBO (widget);
    gtk_container_add (GTK_CONTAINER (window), widget);
    // The unary plus turns the captureless lambda into a plain function pointer, which G_CALLBACK
    // can cast. Connecting after construction leaves out emissions made while the combo fills
    // itself. The counter's address stays valid because TearDown destroys the window before the
    // fixture goes.
    g_signal_connect (widget, "changed", G_CALLBACK (+[] (GtkWidget *, int *n) { ++*n; }), &changed);
  }
  void TearDown () override
  {
    // Destroying the window takes the combo inside it along, so widget and fc must not be used
    // after this.
    if (window)
      gtk_widget_destroy (window);
    kvtest::flush ();
  }
  bool active (GtkWidget *b) const { return GTK_TOGGLE_BUTTON (b)->active; }

  // widget and fc point to the same object, which belongs to the window once it is added.
  GtkWidget *window = nullptr, *widget = nullptr;
  GtkFontCombo *fc = nullptr;
  int changed = 0;
};

TEST_F (FontCombo, IsFilledFromTheFontTable)
{
  EXPECT_STREQ (g_type_name (gtk_font_combo_get_type ()), "GtkFontCombo");
  EXPECT_TRUE (GTK_IS_TOOLBAR (widget));
  GList *families = nullptr;
  gint count = 0;
  gtk_psfont_get_families (&families, &count);
  std::vector<std::string> expected;
  for (GList *l = families; l; l = l->next)
    expected.push_back (static_cast<const char *> (l->data));
  // With 11 families the last position is 10, which is why the selection test uses 11 as the first
  // position past the end.
  EXPECT_EQ (count, 11);
  EXPECT_EQ (items (fc->name_combo), expected);
  EXPECT_EQ (items (fc->size_combo), std::vector<std::string> (std::begin (kSizes), std::end (kSizes)));

  EXPECT_EQ (entry_of (fc->name_combo), "Times-Roman");
  EXPECT_EQ (entry_of (fc->size_combo), "12");
  EXPECT_FALSE (gtk_editable_get_editable (GTK_EDITABLE (GTK_COMBO (fc->name_combo)->entry)));
  EXPECT_FALSE (gtk_editable_get_editable (GTK_EDITABLE (GTK_COMBO (fc->size_combo)->entry)));
  // Compared by pointer: the combo has to hold the table's own entry, not a copy of it.
  EXPECT_EQ (fc->psfont, gtk_psfont_find_by_family ("Times-Roman", FALSE, FALSE));
  EXPECT_EQ (fc->height, 12);
  EXPECT_FALSE (fc->bold);
  EXPECT_FALSE (fc->italic);
  ASSERT_NE (fc->font, nullptr);
  // The call hands back a reference that the test must drop. The fonts are compared with
  // gdk_font_equal, so two separate GdkFont objects for the same font would also pass.
  GdkFont *times = gtk_psfont_get_gdkfont ("Times-Roman", 12);
  EXPECT_TRUE (gdk_font_equal (fc->font, times));
  gdk_font_unref (times);
}

TEST_F (FontCombo, ToolbarHoldsTheControlsInOrder)
{
  kvtest::show_and_wait (window);
  GtkToolbar *toolbar = GTK_TOOLBAR (widget);
  ASSERT_EQ (gtk_toolbar_get_n_items (toolbar), 5);
  // The null at index 2 stands for the space between the size list and the bold button. It counts
  // as one of the five items but has no child to compare.
  GtkWidget *expected[] = {fc->name_combo, fc->size_combo, nullptr, fc->bold_button, fc->italic_button};
  for (int i = 0; i < 5; ++i) {
    GtkToolItem *item = gtk_toolbar_get_nth_item (toolbar, i);
    if (expected[i]) {
      EXPECT_EQ (gtk_bin_get_child (GTK_BIN (item)), expected[i]) << i;
    }
  }
  // Allocations hold real values only after the window has been shown and laid out, hence the wait
  // at the top.
  const GtkAllocation &size = fc->size_combo->allocation, &bold = fc->bold_button->allocation;
  EXPECT_EQ (size.width, 56);
  EXPECT_EQ (bold.x, size.x + size.width + 20); // the space
  gint w = 0, h = 0;
  gtk_widget_get_size_request (fc->bold_button, &w, &h);
  EXPECT_EQ (w, 24);
  EXPECT_EQ (h, 24);
  EXPECT_EQ (bold.width, 24);
  EXPECT_EQ (fc->italic_button->allocation.x, bold.x + bold.width);
  GtkRequisition natural;
  // Asks the entry what it needs by itself. The width is fixed at 56, but the height must leave
  // room for that request.
  gtk_widget_size_request (GTK_COMBO (fc->size_combo)->entry, &natural);
  EXPECT_GE (size.height, natural.height); // the height is its own
  for (auto [button, text] : {std::pair (fc->bold_button, "Bold"), std::pair (fc->italic_button, "Italic")}) {
    gchar *tip = gtk_widget_get_tooltip_text (button);
    EXPECT_STREQ (tip, text);
    g_free (tip);
  }
}

TEST_F (FontCombo, BoldAndItalicButtonsShowTheirLetters)
{
  kvtest::show_and_wait (window);
  struct Probe {
    GtkWidget *button;
    int x, y; // a pixel of the letter
  };
  // At the probed pixel the picture must be black and its mask bit set, while the corner at 0,0
  // must be masked out. Redrawing a letter means choosing a new probe point.
  for (Probe p : {Probe{fc->bold_button, 3, 7}, Probe{fc->italic_button, 9, 4}}) {
    GtkWidget *image = gtk_bin_get_child (GTK_BIN (p.button));
    ASSERT_TRUE (GTK_IS_IMAGE (image));
    GdkPixmap *pixmap = nullptr;
    GdkBitmap *mask = nullptr;
    gtk_image_get_pixmap (GTK_IMAGE (image), &pixmap, &mask);
    ASSERT_NE (mask, nullptr);
    gint w = 0, h = 0;
    gdk_drawable_get_size (pixmap, &w, &h);
    EXPECT_EQ (w, 16);
    EXPECT_EQ (h, 16);
    EXPECT_EQ (kvtest::pixel (pixmap, p.x, p.y), 0x000000u);
    GdkImage *bits = gdk_drawable_get_image (mask, 0, 0, 16, 16);
    EXPECT_EQ (gdk_image_get_pixel (bits, p.x, p.y), 1u);
    EXPECT_EQ (gdk_image_get_pixel (bits, 0, 0), 0u);
    g_object_unref (bits);
  }
}

TEST_F (FontCombo, SelectTakesAFamilyASizeAndTheFlags)
{
  struct Case {
    const char *what;
    const char *family; // NULL: by position
    int n;
    gboolean bold, italic;
    int height;
    const char *family_shown, *size_shown, *psfont;
    bool emits; // something shown changed
  };
  // The rows run in order on one combo, so a row that keeps something relies on the row before it.
  // Height 15 selects 16; then 100 finds no size large enough and 16 stays, and as nothing shown
  // differs, no "changed" is expected. Moving or removing a row can break the ones after it.
  const Case cases[] = {
    {"the first size not below the height", nullptr, 0, TRUE, FALSE, 15, "Times-Roman", "16", "Times-Bold", true},
    {"a height above every size keeps the size", nullptr, 0, TRUE, FALSE, 100, "Times-Roman", "16", "Times-Bold", false},
    {"by name", "Helvetica", 0, TRUE, TRUE, 20, "Helvetica", "20", "Helvetica-BoldOblique", true},
    {"an unlisted family keeps the family", "Palatino", 0, FALSE, TRUE, 9, "Helvetica", "9", "Helvetica-Oblique", true},
    {"a position past the list likewise", nullptr, 11, FALSE, FALSE, 72, "Helvetica", "72", "Helvetica", true},
    {"a negative one too", nullptr, -1, FALSE, FALSE, 8, "Helvetica", "8", "Helvetica", true},
    {"flags other than 0 and 1 are true", "Courier", 0, 2, -1, 1, "Courier", "8", "Courier-BoldOblique", true},
    {"a family listed under another name", "Lucida", 0, FALSE, FALSE, 12, "Lucida", "12", "Palatino-Roman", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.what);
    int before = changed;
    if (c.family)
      gtk_font_combo_select (fc, c.family, c.bold, c.italic, c.height);
    else
      gtk_font_combo_select_nth (fc, c.n, c.bold, c.italic, c.height);
    EXPECT_EQ (entry_of (fc->name_combo), c.family_shown);
    EXPECT_EQ (entry_of (fc->size_combo), c.size_shown);
    ASSERT_NE (fc->psfont, nullptr);
    EXPECT_STREQ (fc->psfont->fontname, c.psfont);
    // The stored height is the listed size that was chosen, not the one asked for: a request for 1
    // gives 8.
    EXPECT_EQ (fc->height, atoi (c.size_shown));
    // The flag is compared with a bool, so a 2 passed in has to read back as 1.
    EXPECT_EQ (fc->bold, c.bold != FALSE);
    EXPECT_EQ (fc->italic, c.italic != FALSE);
    EXPECT_EQ (active (fc->bold_button), c.bold != FALSE);
    EXPECT_EQ (active (fc->italic_button), c.italic != FALSE);
    // Tests only whether the signal came at all, since one call may alter several controls and
    // emit more than once.
    EXPECT_EQ (changed > before, c.emits);
    ASSERT_NE (fc->font, nullptr);
    GdkFont *expect = gtk_psfont_get_gdkfont (fc->psfont->fontname, fc->height);
    EXPECT_TRUE (gdk_font_equal (fc->font, expect));
    gdk_font_unref (expect);
  }
}

TEST_F (FontCombo, ChangedFollowsEachControl)
{
  kvtest::show_and_wait (window);
  // Drops whatever was counted while the window was being shown, so the exact totals below start
  // from zero.
  changed = 0;
  kvtest::click (fc->italic_button);
  EXPECT_EQ (changed, 1);
  EXPECT_TRUE (fc->italic);
  EXPECT_STREQ (fc->psfont->fontname, "Times-Italic");
  kvtest::click (fc->bold_button);
  EXPECT_EQ (changed, 2);
  EXPECT_STREQ (fc->psfont->fontname, "Times-BoldItalic");
  gtk_list_select_item (GTK_LIST (GTK_COMBO (fc->size_combo)->list), 10);
  EXPECT_EQ (changed, 3);
  EXPECT_EQ (fc->height, 24);
  // Bold and italic are still on from the clicks above, so choosing this family must lead straight
  // to its bold oblique font.
  gtk_list_select_item (GTK_LIST (GTK_COMBO (fc->name_combo)->list), 4);
  EXPECT_EQ (changed, 4);
  EXPECT_STREQ (fc->psfont->fontname, "Helvetica-BoldOblique");
  // The entries are the application's too: text that names no family or size keeps
  // the choice as it was.
  gtk_entry_set_text (GTK_ENTRY (GTK_COMBO (fc->name_combo)->entry), "");
  gtk_entry_set_text (GTK_ENTRY (GTK_COMBO (fc->size_combo)->entry), "big");
  // The two texts raise the count from 4 to 6 although font and height stay put: the signal
  // reports the edit, not a new choice.
  EXPECT_EQ (changed, 6);
  EXPECT_STREQ (fc->psfont->fontname, "Helvetica-BoldOblique");
  EXPECT_EQ (fc->height, 24);
  EXPECT_NE (fc->font, nullptr);
}

// The family and size lists are GtkCombo pop-ups: a real click opens one, another picks.
TEST_F (FontCombo, RealPointerPicksAFamilyASizeAndBold)
{
  if (!kvtest::have_xdotool ())
    GTEST_SKIP () << "xdotool is not installed";
  // Declared before home, so that home is destroyed first, while the lock object still exists.
  kvtest::DisplayLock lock ("x_pointer");
  kvtest::PointerHome home;
  gtk_window_move (GTK_WINDOW (window), 200, 300);
  kvtest::show_and_wait (window);
  gdk_window_raise (window->window);
  // Opens the pop-up with the combo's arrow button, clicks the item at position n and reports
  // whether the pop-up closed again. The wait for mapping comes first because the item has no
  // usable screen position before that. A pop-up that fails to open gives false, which stops the
  // test at the ASSERT.
  auto pick = [&] (GtkWidget *list_combo, int n) {
    GtkCombo *c = GTK_COMBO (list_combo);
    kvtest::real_click (kvtest::screen_centre (c->button));
    if (!kvtest::wait_until ([&] { return gtk_widget_get_mapped (c->popwin); }))
      return false;
    GtkWidget *item = GTK_WIDGET (g_list_nth_data (GTK_LIST (c->list)->children, guint (n)));
    kvtest::flush ();
    kvtest::real_click (kvtest::screen_centre (item));
    return kvtest::wait_until ([&] { return !gtk_widget_get_mapped (c->popwin); });
  };
  changed = 0;
  ASSERT_TRUE (pick (fc->name_combo, 4));
  EXPECT_EQ (entry_of (fc->name_combo), items (fc->name_combo)[4]);
  EXPECT_GE (changed, 1);
  ASSERT_TRUE (pick (fc->size_combo, 10));
  EXPECT_EQ (entry_of (fc->size_combo), "24");
  EXPECT_EQ (fc->height, 24);
  int before = changed;
  kvtest::real_click (kvtest::screen_centre (fc->bold_button));
  // A real click reaches the program through the X server some time later, so the test has to wait
  // for the count to rise before reading the flags.
  EXPECT_TRUE (kvtest::wait_until ([&] { return changed > before; }));
  EXPECT_TRUE (fc->bold);
  EXPECT_FALSE (fc->italic);
  ASSERT_NE (fc->psfont, nullptr);
  // Here italic comes before bold, the reverse of gtk_font_combo_select, so FALSE, TRUE asks for
  // the upright bold font.
  GtkPSFont *expect = gtk_psfont_find_by_family (items (fc->name_combo)[4].c_str (), FALSE, TRUE);
  EXPECT_EQ (fc->psfont, expect);
  ASSERT_NE (fc->font, nullptr);
  GdkFont *screen = gtk_psfont_get_gdkfont (fc->psfont->fontname, 24);
  EXPECT_TRUE (gdk_font_equal (fc->font, screen));
  gdk_font_unref (screen);
}

// Follows the table's count: the combo takes it to 1, gtk_psfont_init to 2, the unref back to 1,
// and destroying the combo to 0. This works only if nothing else in the process holds the table at
// that point.
TEST (FontComboTable, HoldsOneReferenceOnTheFontTableWhileItLives)
{
  GtkWidget *combo = gtk_font_combo_new ();
  // Turns the floating reference into one owned by the test, so the object outlives
  // gtk_widget_destroy and is finalized by the unref further down.
  g_object_ref_sink (combo);
  EXPECT_EQ (gtk_psfont_init (), 0); // already initialised by the combo
  gtk_psfont_unref ();
  // Destroyed, then finalized: its destroy runs twice and lets go once.
  gtk_widget_destroy (combo);
  g_object_unref (combo);
  kvtest::LogCapture log;
  GList *families = nullptr;
  // A start value no real count can have: finding it unchanged shows that the call returned
  // without writing a result.
  gint count = -1;
  gtk_psfont_get_families (&families, &count);
  EXPECT_TRUE (log.contains ("PS fonts have not been initialized. Use gtk_psfont_init first."));
  EXPECT_EQ (count, -1);
}

TEST (FontComboTable, SelectingAfterDestroyDoesNothing)
{
  GtkWidget *combo = gtk_font_combo_new ();
  g_object_ref_sink (combo);
  // The test's own reference keeps the memory valid, but the combo has already let go of its font.
  // The two selections that follow must not create a new one.
  gtk_widget_destroy (combo);
  gtk_font_combo_select (GTK_FONT_COMBO (combo), "Courier", TRUE, TRUE, 10);
  gtk_font_combo_select_nth (GTK_FONT_COMBO (combo), 2, TRUE, TRUE, 10);
  EXPECT_EQ (GTK_FONT_COMBO (combo)->font, nullptr);
  g_object_unref (combo);
}

TEST (FontComboBadArguments, EveryPublicFunctionChecksItsObject)
{
  kvtest::check_bad_calls ({
      KV_BAD (gtk_font_combo_select, GtkFontCombo, "Courier", FALSE, FALSE, 12),
      KV_BAD (gtk_font_combo_select_nth, GtkFontCombo, 0, FALSE, FALSE, 12),
  });
  GtkWidget *combo = gtk_font_combo_new ();
  kvtest::LogCapture log;
  // The object is valid here and just the family is null, which must log exactly one critical
  // message.
  gtk_font_combo_select (GTK_FONT_COMBO (combo), nullptr, FALSE, FALSE, 12);
  EXPECT_EQ (log.criticals (), 1);
  // The combo was never put in a container, so its reference is still floating; sinking it drops
  // that reference and frees the widget.
  gtk_object_sink (GTK_OBJECT (combo));
}

} // namespace

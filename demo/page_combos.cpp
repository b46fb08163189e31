// The pickers of a spreadsheet toolbar wired to a small sheet: the border, text colour,
// fill colour, justification and font picks apply to the range B2:D4, and check items
// switch the title strips and the range's editability. A line below reports each
// "changed" with its arguments.
#include "demopage.h"

#include <cstdio>
#include <string>

namespace {

// Rows and columns count from 0 and both ends are included, so 1 to 3 means sheet rows 2 to 4 and
// columns B to D: nine cells.
const GtkSheetRange kRange = {1, 1, 3, 3};

// The lines of the border combo's twelve styles, row by row: top, inner rows, bottom,
// left, inner columns, right.
enum : unsigned { kTop = 1, kRows = 2, kBottom = 4, kLeft = 8, kColumns = 16, kRight = 32 };
const unsigned kStyles[12] = {
  0, kTop, kBottom, kRight,
  kLeft, kLeft | kRight, kTop | kBottom, kLeft | kColumns | kRight,
  kTop | kRows | kBottom, kRows | kColumns, kTop | kBottom | kLeft | kRight,
  kTop | kRows | kBottom | kLeft | kColumns | kRight,
};

// Sheet border sides of one cell.
enum { kSideLeft = 1, kSideRight = 2, kSideTop = 4, kSideBottom = 8 };

// Shared by the handlers as their user data. It owns neither widget; both belong to the page's
// box, and the struct is freed when that box is destroyed.
struct Page {
  GtkSheet *sheet;
  GtkLabel *status;
};

// Replaces the status line, so it shows the latest pick alone. The label must be set in page
// before the first call.
void
report (Page *page, const std::string &text)
{
  gtk_label_set_text (page->status, text.c_str ());
}

// The sheet draws with the colour's pixel: allocate it.
GdkColor
parse (const gchar *name)
{
  // Starting from zeros gives a defined colour, black, for a name that cannot be parsed.
  GdkColor c = {0, 0, 0, 0};
  gdk_color_parse (name, &c);
  // The last two arguments ask for a read-only colour and accept the closest match if the exact
  // one is not to be had.
  gdk_colormap_alloc_color (gdk_colormap_get_system (), &c, FALSE, TRUE);
  return c;
}

// Turns a style for the whole range into a mask for each cell, because the sheet sets borders cell
// by cell. An index outside the twelve styles is ignored and not reported.
void
on_border (GtkBorderCombo *, gint index, gpointer data)
{
  Page *page = static_cast<Page *> (data);
  if (index < 0 || index >= 12)
    return;
  unsigned lines = kStyles[index];
  // Frozen during the loop so that nine border changes do not each redraw the sheet; each freeze
  // needs the thaw below.
  gtk_sheet_freeze (page->sheet);
  for (gint r = kRange.top_row; r <= kRange.bottom_row; ++r)
    for (gint c = kRange.left_column; c <= kRange.right_column; ++c) {
      // The mask starts empty and is set even when it stays 0, which is how style 0 clears borders
      // from an earlier pick. For style 10, the outline, B2 gets top and left, 4 + 1 = 5, C3 gets
      // 0, and D4 gets bottom and right, 8 + 2 = 10.
      gint mask = 0;
      if ((lines & kTop) && r == kRange.top_row)
        mask |= kSideTop;
      if ((lines & kBottom) && r == kRange.bottom_row)
        mask |= kSideBottom;
      // An inner line is drawn once, as the bottom side of the cell above it. The last row is left
      // out, as its lower edge belongs to kBottom.
      if ((lines & kRows) && r < kRange.bottom_row)
        mask |= kSideBottom;
      if ((lines & kLeft) && c == kRange.left_column)
        mask |= kSideLeft;
      if ((lines & kRight) && c == kRange.right_column)
        mask |= kSideRight;
      // Likewise, an inner column line is the right side of the cell to its left, so the last
      // column is left out.
      if ((lines & kColumns) && c < kRange.right_column)
        mask |= kSideRight;
      GtkSheetRange cell = {r, c, r, c};
      gtk_sheet_range_set_border (page->sheet, &cell, mask, 1, GDK_LINE_SOLID);
    }
  gtk_sheet_thaw (page->sheet);
  report (page, "border combo \"changed\": " + std::to_string (index));
}

// The index goes into the report alone; the colour itself comes from the name.
void
on_text_color (GtkColorCombo *, gint index, gchar *name, gpointer data)
{
  Page *page = static_cast<Page *> (data);
  GdkColor c = parse (name);
  gtk_sheet_range_set_foreground (page->sheet, &kRange, &c);
  report (page, "text colour \"changed\": " + std::to_string (index) + ", " + name);
}

// The same path as the text colour, but for the cells' background. build also calls it directly
// for the first pick.
void
on_fill_color (GtkColorCombo *, gint index, gchar *name, gpointer data)
{
  Page *page = static_cast<Page *> (data);
  GdkColor c = parse (name);
  gtk_sheet_range_set_background (page->sheet, &kRange, &c);
  report (page, "fill colour \"changed\": " + std::to_string (index) + ", " + name);
}

// Indexed by the column of the toggle combo, so the order must match the marks L, C, R in build.
const GtkJustification kJustifications[3] = {GTK_JUSTIFY_LEFT, GTK_JUSTIFY_CENTER,
                                             GTK_JUSTIFY_RIGHT};

void
on_justify (GtkToggleCombo *, gint row, gint column, gpointer data)
{
  Page *page = static_cast<Page *> (data);
  // Picks outside the single row of three are reported but change nothing on the sheet. Column 1
  // gives GTK_JUSTIFY_CENTER.
  if (row == 0 && column >= 0 && column < 3)
    gtk_sheet_range_set_justification (page->sheet, &kRange, kJustifications[column]);
  report (page, "toggle combo \"changed\": " + std::to_string (row) + ", " + std::to_string (column));
}

void
on_font (GtkFontCombo *combo, gpointer data)
{
  Page *page = static_cast<Page *> (data);
  // Without a loaded font the cells keep theirs, while the report still goes out and names
  // "(none)" if there is no PostScript font either.
  if (combo->font)
    gtk_sheet_range_set_font (page->sheet, &kRange, combo->font);
  char text[160];
  // snprintf cuts a long font name to fit the buffer, so the report may be shortened but cannot
  // overrun it.
  snprintf (text, sizeof text, "font combo \"changed\": %s, %d pt%s%s",
            combo->psfont ? combo->psfont->psname : "(none)", combo->height,
            combo->bold ? ", bold" : "", combo->italic ? ", italic" : "");
  report (page, text);
}

// The button's state has already changed when "toggled" arrives, so active is the new state. Row
// and column titles are switched together.
void
on_titles (GtkToggleButton *button, gpointer data)
{
  GtkSheet *sheet = static_cast<Page *> (data)->sheet;
  if (button->active) {
    gtk_sheet_show_column_titles (sheet);
    gtk_sheet_show_row_titles (sheet);
  } else {
    gtk_sheet_hide_column_titles (sheet);
    gtk_sheet_hide_row_titles (sheet);
  }
}

// Affects typing into B2:D4 alone; the rest of the sheet keeps its setting.
void
on_editable (GtkToggleButton *button, gpointer data)
{
  gtk_sheet_range_set_editable (static_cast<Page *> (data)->sheet, &kRange, button->active);
}

// Stacks a caption over a widget and returns the box, so each picker can be packed into the
// toolbar as one item.
GtkWidget *
labelled (const char *caption, GtkWidget *widget)
{
  GtkWidget *box = gtk_vbox_new (FALSE, 2);
  GtkWidget *label = gtk_label_new (caption);
  gtk_misc_set_alignment (GTK_MISC (label), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), label, FALSE, FALSE, 0);
  gtk_box_pack_start (GTK_BOX (box), widget, FALSE, FALSE, 0);
  return box;
}

GtkWidget *
build ()
{
  Page *page = new Page;
  GtkWidget *box = gtk_vbox_new (FALSE, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 16);
  // The swapped connection passes page as the first argument, which lets the lambda free it. Tying
  // this to the box keeps page alive as long as the pickers in it can call their handlers.
  g_signal_connect_swapped (box, "destroy", G_CALLBACK (+[] (Page *p) { delete p; }), page);
  GtkWidget *title = gtk_label_new ("Pickers: border, text and fill colour, justification and font "
                                    "apply to B2:D4");
  gtk_misc_set_alignment (GTK_MISC (title), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), title, FALSE, FALSE, 0);

  GtkWidget *sheet = gtk_sheet_new (8, 6, "preview");
  page->sheet = GTK_SHEET (sheet);
  for (gint r = 0; r < 8; ++r)
    for (gint c = 0; c < 6; ++c) {
      char text[32];
      // Each cell starts with its own name, such as B2 for row 1, column 1, so the range is easy
      // to find. C3, the middle of the range, is overwritten after the loop.
      snprintf (text, sizeof text, "%c%d", 'A' + c, r + 1);
      gtk_sheet_set_cell_text (page->sheet, r, c, text);
    }
  gtk_sheet_set_cell_text (page->sheet, 2, 2, "picked");

  GtkWidget *tools = gtk_hbox_new (FALSE, 12);
  gtk_box_pack_start (GTK_BOX (box), tools, FALSE, FALSE, 0);

  GtkWidget *border = gtk_border_combo_new ();
  g_signal_connect (border, "changed", G_CALLBACK (on_border), page);
  gtk_box_pack_start (GTK_BOX (tools), labelled ("Border", border), FALSE, FALSE, 0);

  GtkWidget *text_color = gtk_color_combo_new ();
  gtk_container_add (GTK_CONTAINER (GTK_COMBOBOX (text_color)->main_button), gtk_label_new ("A"));
  g_signal_connect (text_color, "changed", G_CALLBACK (on_text_color), page);
  gtk_box_pack_start (GTK_BOX (tools), labelled ("Text", text_color), FALSE, FALSE, 0);

  GtkWidget *fill_color = gtk_color_combo_new ();
  gtk_container_add (GTK_CONTAINER (GTK_COMBOBOX (fill_color)->main_button), gtk_label_new ("Fill"));
  g_signal_connect (fill_color, "changed", G_CALLBACK (on_fill_color), page);
  gtk_box_pack_start (GTK_BOX (tools), labelled ("Fill", fill_color), FALSE, FALSE, 0);

  // One row of three buttons; both the labels below and the test in on_justify rely on this shape.
  GtkWidget *justify = gtk_toggle_combo_new (1, 3);
  GtkToggleCombo *tc = GTK_TOGGLE_COMBO (justify);
  const char *marks[3] = {"L", "C", "R"};
  for (int c = 0; c < 3; ++c)
    gtk_container_add (GTK_CONTAINER (tc->grid[0][c]), gtk_label_new (marks[c]));
  gtk_container_add (GTK_CONTAINER (GTK_COMBOBOX (justify)->main_button), gtk_label_new ("Align"));
  g_signal_connect (justify, "changed", G_CALLBACK (on_justify), page);
  gtk_box_pack_start (GTK_BOX (tools), labelled ("Justify", justify), FALSE, FALSE, 0);

  GtkWidget *font = gtk_font_combo_new ();
  g_signal_connect (font, "changed", G_CALLBACK (on_font), page);
  gtk_box_pack_start (GTK_BOX (tools), labelled ("Font", font), FALSE, FALSE, 0);

  GtkWidget *checks = gtk_hbox_new (FALSE, 16);
  gtk_box_pack_start (GTK_BOX (box), checks, FALSE, FALSE, 0);
  GtkWidget *titles = gtk_check_item_new_with_label ("Title strips");
  // Set before the handler is connected, so building the page does not run on_titles. The same
  // order is used for the editable item.
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (titles), TRUE);
  g_signal_connect (titles, "toggled", G_CALLBACK (on_titles), page);
  gtk_box_pack_start (GTK_BOX (checks), titles, FALSE, FALSE, 0);
  GtkWidget *editable = gtk_check_item_new_with_label ("B2:D4 editable");
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (editable), TRUE);
  g_signal_connect (editable, "toggled", G_CALLBACK (on_editable), page);
  gtk_box_pack_start (GTK_BOX (checks), editable, FALSE, FALSE, 0);
  GtkWidget *off = gtk_check_item_new_with_label ("insensitive");
  gtk_widget_set_sensitive (off, FALSE);
  gtk_box_pack_start (GTK_BOX (checks), off, FALSE, FALSE, 0);
  // A check item without a label, to show that form too; no handler is attached.
  gtk_box_pack_start (GTK_BOX (checks), gtk_check_item_new (), FALSE, FALSE, 0);

  gtk_widget_set_size_request (sheet, -1, 260);
  gtk_box_pack_start (GTK_BOX (box), sheet, TRUE, TRUE, 0);
  GtkWidget *status = gtk_label_new ("pick a border, a colour, a justification or a font");
  gtk_misc_set_alignment (GTK_MISC (status), 0, 0.5);
  // Must be filled in before the first picks below, since their handlers write to the status line.
  page->status = GTK_LABEL (status);
  gtk_box_pack_start (GTK_BOX (box), status, FALSE, FALSE, 0);

  // A first pick of each, as a user would make them.
  gtk_font_combo_select (GTK_FONT_COMBO (font), "Helvetica", TRUE, FALSE, 14);
  gtk_toggle_combo_select (tc, 0, 1);
  // The colour combos' main buttons show labels, so a fill applied here matches them.
  on_fill_color (GTK_COLOR_COMBO (fill_color), 4 * 8 + 2,
                 const_cast<gchar *> (gtk_color_combo_get_color_at (GTK_COLOR_COMBO (fill_color), 4, 2)),
                 page);
  return box;
}

// The nullptr stands where the other pages pass export_files: this page has nothing to export.
const DemoRegistrar registrar ({"combos", "Combos", 75, build, nullptr});

} // namespace

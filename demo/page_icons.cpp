// Icon lists: the same icons with labels below (editable: click an icon, then its label)
// and to the right, and a status line that reports the list's signals.
#include "demopage.h"

#include <string>

namespace {

// Small pictures of our own, one per colour, so the icons tell apart.
const char *const kSquare[] = {
    "24 24 3 1", "  c None", ". c #203060", "o c #6090D0",
    "                        ", "  ....................  ", "  .oooooooooooooooooo.  ",
    "  .oooooooooooooooooo.  ", "  .oo..............oo.  ", "  .oo.oooooooooooo.oo.  ",
    "  .oo.oooooooooooo.oo.  ", "  .oo.oo........oo.oo.  ", "  .oo.oo.oooooo.oo.oo.  ",
    "  .oo.oo.oooooo.oo.oo.  ", "  .oo.oo.oo..oo.oo.oo.  ", "  .oo.oo.oo..oo.oo.oo.  ",
    "  .oo.oo.oooooo.oo.oo.  ", "  .oo.oo.oooooo.oo.oo.  ", "  .oo.oo........oo.oo.  ",
    "  .oo.oooooooooooo.oo.  ", "  .oo.oooooooooooo.oo.  ", "  .oo..............oo.  ",
    "  .oooooooooooooooooo.  ", "  .oooooooooooooooooo.  ", "  ....................  ",
    "                        ", "                        ", "                        "};
// Both pictures are XPM data. The header gives width, height, number of colours and characters per
// pixel; three colour lines and 24 rows of 24 characters follow. When editing a picture, keep the
// rows in step with its header.
const char *const kDisc[] = {
    "24 24 3 1", "  c None", ". c #604010", "o c #E0A040",
    "                        ", "         ......         ", "       ..oooooo..       ",
    "     ..oooooooooo..     ", "    .oooooooooooooo.    ", "   .oooooooooooooooo.   ",
    "   .oooooooooooooooo.   ", "  .oooooo......oooooo.  ", "  .ooooo.      .ooooo.  ",
    "  .ooooo.      .ooooo.  ", " .oooooo.      .oooooo. ", " .oooooo.      .oooooo. ",
    " .oooooo.      .oooooo. ", " .oooooo.      .oooooo. ", "  .ooooo.      .ooooo.  ",
    "  .ooooo.      .ooooo.  ", "  .oooooo......oooooo.  ", "   .oooooooooooooooo.   ",
    "   .oooooooooooooooo.   ", "    .oooooooooooooo.    ", "     ..oooooooooo..     ",
    "       ..oooooo..       ", "         ......         ", "                        "};

// Labels from one letter to a whole phrase, so that both short and shortened ones appear.
// icon_list() walks the whole array, so names can be added or removed freely.
const char *const kNames[] = {"Measurements", "Calibration run 12", "notes", "Spectra",
                              "Overview of the whole campaign", "raw", "Fit results", "README",
                              "Samples", "a", "Plots for the paper", "Archive 2026"};

// Shared by the handlers of both lists, so the two report on one status line.
struct Page {
  GtkWidget *status = nullptr;
};

// The handlers and build() all write the status line through here, each message replacing the
// last.
void
report (Page *page, const std::string &text)
{
  gtk_label_set_text (GTK_LABEL (page->status), text.c_str ());
}

// Names the chosen icon; an item without a label is reported with an empty name. The signal
// expects a gboolean, and the answer is TRUE for every item.
gboolean
on_select (GtkIconList *, GtkIconListItem *item, GdkEvent *, gpointer data)
{
  report (static_cast<Page *> (data), std::string ("\"select_icon\": ") + (item->label ? item->label : ""));
  return TRUE;
}

// Reports the text passed with the signal, not the item's stored label. Null text is shown as
// empty, and every edit is answered with TRUE.
gboolean
on_text (GtkIconList *, GtkIconListItem *, gchar *text, gpointer data)
{
  report (static_cast<Page *> (data), std::string ("\"text_changed\": ") + (text ? text : ""));
  return TRUE;
}

void
on_click (GtkIconList *, GdkEvent *, gpointer data)
{
  report (static_cast<Page *> (data), "\"click_event\" on empty space");
}

// Makes one filled list. Label position and selection mode are the only differences between the
// two lists on the page.
GtkWidget *
icon_list (gint mode, Page *page, GtkSelectionMode selection)
{
  GtkWidget *widget = gtk_icon_list_new (32, mode);
  GtkIconList *list = GTK_ICON_LIST (widget);
  gtk_icon_list_set_selection_mode (list, selection);
  // Frozen while the icons are added, so the list is laid out once at the thaw instead of after
  // each icon.
  gtk_icon_list_freeze (list);
  // Picks the picture by position: even places get the square and odd ones the disc, so
  // "Measurements" is a square and "Calibration run 12" a disc.
  int i = 0;
  for (const char *name : kNames)
    gtk_icon_list_add_from_data (list, const_cast<gchar **> (i++ % 2 ? kDisc : kSquare), name, nullptr);
  gtk_icon_list_thaw (list);
  // Connected after filling, so adding the icons can't reach the status line.
  g_signal_connect (widget, "select_icon", G_CALLBACK (on_select), page);
  g_signal_connect (widget, "text_changed", G_CALLBACK (on_text), page);
  g_signal_connect (widget, "click_event", G_CALLBACK (on_click), page);
  return widget;
}

// Puts the child in a scrolled window inside a titled frame. The size is requested for the
// scrolled window, so the frame comes out somewhat larger, by its title and border.
GtkWidget *
framed (const char *title, GtkWidget *child, int width, int height)
{
  GtkWidget *frame = gtk_frame_new (title);
  GtkWidget *scrolled = gtk_scrolled_window_new (nullptr, nullptr);
  gtk_scrolled_window_set_policy (GTK_SCROLLED_WINDOW (scrolled), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
  // The viewport does the scrolling for the icon list, which is added as a plain child.
  gtk_scrolled_window_add_with_viewport (GTK_SCROLLED_WINDOW (scrolled), child);
  gtk_widget_set_size_request (scrolled, width, height);
  gtk_container_add (GTK_CONTAINER (frame), scrolled);
  return frame;
}

// Called when the box drops its "page" data. The struct owns nothing else, as the label belongs to
// the widget tree.
void
free_page (gpointer data)
{
  delete static_cast<Page *> (data);
}

GtkWidget *
build ()
{
  auto *page = new Page;
  GtkWidget *box = gtk_vbox_new (FALSE, 8);
  gtk_container_set_border_width (GTK_CONTAINER (box), 16);
  // Ties the page's life to the box that holds both lists, whose handlers keep the bare pointer.
  g_object_set_data_full (G_OBJECT (box), "page", page, free_page);
  GtkWidget *title = gtk_label_new ("GtkIconList: click an icon to select it, click its label again "
                                    "to edit it, Return to finish; long labels end in \"...\"");
  gtk_misc_set_alignment (GTK_MISC (title), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), title, FALSE, FALSE, 0);
  // Created before the lists, because their handlers write to it, but packed last so that it sits
  // below them.
  page->status = gtk_label_new ("");

  GtkWidget *row = gtk_hbox_new (FALSE, 12);
  gtk_box_pack_start (GTK_BOX (box), row, TRUE, TRUE, 0);
  gtk_box_pack_start (GTK_BOX (row),
                      framed ("labels below, multiple selection",
                              icon_list (GTK_ICON_LIST_LABEL_BELOW, page, GTK_SELECTION_MULTIPLE), 460, 420),
                      TRUE, TRUE, 0);
  gtk_box_pack_start (GTK_BOX (row),
                      framed ("labels right, single selection",
                              icon_list (GTK_ICON_LIST_LABEL_RIGHT, page, GTK_SELECTION_SINGLE), 380, 420),
                      TRUE, TRUE, 0);
  gtk_misc_set_alignment (GTK_MISC (page->status), 0, 0.5);
  gtk_box_pack_start (GTK_BOX (box), page->status, FALSE, FALSE, 0);
  // Needs the label from above; from here on the text changes only through the lists' signals.
  report (page, "no icon chosen yet");
  return box;
}

// Constructed at static initialisation, so the page registers without being called from elsewhere.
// The null stands where other pages pass their export function: this one writes no files.
const DemoRegistrar registrar ({"icons", "Icons", 80, build, nullptr});

} // namespace

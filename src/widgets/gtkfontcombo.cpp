// GtkFontCombo: a toolbar of a family list, a size list and bold and italic toggles,
// filled from the PostScript font table, which it holds a reference on while it lives.
#include <korvane/gtkfontcombo.h>

#include "frame/kvframe.h"
#include "widgets/combopictures.h"
#include "widgets/kvpicture.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

enum { CHANGED, LAST_SIGNAL };
guint signals[LAST_SIGNAL];
// Filled in class_init; destroy and finalize chain up through it.
gpointer parent_class;

// Kept in ascending order, because gtk_font_combo_select_nth takes the first entry that is not
// below the height asked for.
constexpr const char *kSizes[] = {"8",  "9",  "10", "12", "13", "14", "16", "18", "20", "22",
                                  "24", "26", "28", "32", "36", "40", "48", "56", "64", "72"};
// An index into kSizes, not a size. It has to name the same size as the height of 12 that
// gtk_font_combo_init stores, or the entry and the font would disagree at the start.
constexpr int kInitialSize = 3; // "12"
constexpr int kSizeWidth = 56;
constexpr int kButtonSize = 24;
constexpr int kSpace = 20;

struct State {
  // Set once gtk_psfont_init has run and cleared by the first destroy, so that a repeated destroy
  // does not give the reference back twice.
  bool table_held = false; // our reference on the font table
};

State &
state (gpointer combo)
{
  return *kv::private_get<State> (combo, GTK_TYPE_FONT_COMBO);
}

GtkList *
list_of (GtkWidget *combo)
{
  return GTK_LIST (GTK_COMBO (combo)->list);
}

const gchar *
entry_text (GtkWidget *combo)
{
  return gtk_entry_get_text (GTK_ENTRY (GTK_COMBO (combo)->entry));
}

// A size in points from the size entry; 0 when it holds none.
gint
parse_size (const gchar *text)
{
  // strtol reports overflow through errno and leaves it alone on success, so an old value has to
  // be cleared first.
  errno = 0;
  char *end = nullptr;
  long v = strtol (text, &end, 10);
  // No digits, overflow, zero and negative numbers all give 0. Text after the digits is ignored,
  // so "12pt" gives 12 while "pt" gives 0.
  if (end == text || errno || v < 1 || v > G_MAXINT)
    return 0;
  return gint (v);
}

// Takes over the caller's reference: the font is stored without another gdk_font_ref, and the one
// held before is released. NULL just drops the current font.
void
set_font (GtkFontCombo *combo, GdkFont *font)
{
  if (combo->font)
    gdk_font_unref (combo->font);
  combo->font = font;
}

// Every change of a control lands here. A family the table does not have, or a size that
// is no number, leaves that part of the choice as it was.
void
update (GtkFontCombo *combo)
{
  gboolean italic = GTK_TOGGLE_BUTTON (combo->italic_button)->active;
  gboolean bold = GTK_TOGGLE_BUTTON (combo->bold_button)->active;
  // The lookup needs family and both styles together. When it finds nothing the former psfont
  // stays, yet the toggles' states are still stored below.
  if (GtkPSFont *psfont = gtk_psfont_find_by_family (entry_text (combo->name_combo), italic, bold))
    combo->psfont = psfont;
  if (gint height = parse_size (entry_text (combo->size_combo)))
    combo->height = height;
  // Built again on each change, even when family and size are as before. Without a psfont the
  // combo has no font at all.
  set_font (combo, combo->psfont ? gtk_psfont_get_gdkfont (combo->psfont->fontname, combo->height)
                                 : nullptr);
  combo->italic = italic;
  combo->bold = bold;
  // Emitted last, so that handlers read font, height and styles that belong together.
  g_signal_emit (combo, signals[CHANGED], 0);
}

GtkWidget *
letter_button (const kv::pictures::Pattern &letter)
{
  GtkWidget *button = gtk_toggle_button_new ();
  gtk_widget_set_size_request (button, kButtonSize, kButtonSize);
  // The button is not in a toolbar yet and may have no style of its own; the background colour
  // read for the picture below depends on one.
  gtk_widget_ensure_style (button);
  kv::Picture p = kv::picture_new (button, letter, button->style->bg[GTK_STATE_NORMAL]);
  gtk_container_add (GTK_CONTAINER (button), kv::picture_image (p));
  kv::picture_release (p);
  return button;
}

// Wraps a control in a tool item and adds it at the end (-1), so the order of the calls in init is
// the order on the toolbar. Item and control are shown separately because showing one does not
// show the other.
void
append (GtkToolbar *toolbar, GtkWidget *widget, const char *tip = nullptr)
{
  GtkToolItem *item = gtk_tool_item_new ();
  gtk_container_add (GTK_CONTAINER (item), widget);
  if (tip)
    gtk_tool_item_set_tooltip_text (item, tip);
  gtk_toolbar_insert (toolbar, item, -1);
  gtk_widget_show (widget);
  gtk_widget_show (GTK_WIDGET (item));
}

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_FONT_COMBO (object));
  GtkFontCombo *combo = GTK_FONT_COMBO (object);
  State &st = state (object);
  // The same four objects that init connected update to: the entries inside the two combos, not
  // the combos, and the toggles. On a second destroy the fields are NULL and the loop skips them.
  GtkWidget *controls[] = {combo->name_combo ? GTK_COMBO (combo->name_combo)->entry : nullptr,
                           combo->size_combo ? GTK_COMBO (combo->size_combo)->entry : nullptr,
                           combo->bold_button, combo->italic_button};
  // Tearing the controls down must not choose a font again.
  for (GtkWidget *w : controls)
    if (w)
      g_signal_handlers_disconnect_matched (w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, combo);
  set_font (combo, nullptr);
  kv::chain_destroy (parent_class, object);
  // Cleared after the parent has destroyed the children. The select functions test name_combo to
  // see that the combo is gone.
  combo->name_combo = combo->size_combo = nullptr;
  combo->bold_button = combo->italic_button = nullptr;
  if (st.table_held) {
    st.table_held = false;
    // The psfont was found in the table, so the pointer is dropped before the reference on the
    // table is.
    combo->psfont = nullptr;
    gtk_psfont_unref ();
  }
}

void
finalize (GObject *object)
{
  // State lives until here and not just until destroy, which reads table_held each time it runs.
  kv::private_destruct<State> (object, GTK_TYPE_FONT_COMBO);
  kv::chain_finalize (parent_class, object);
}

void
gtk_font_combo_class_init (GtkFontComboClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_TOOLBAR);
  kv::private_class_init<State> (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  object_class->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_LAST, GTK_CLASS_TYPE (object_class),
                                     GTK_SIGNAL_OFFSET (GtkFontComboClass, changed),
                                     kv_marshal_VOID__VOID, G_TYPE_NONE, 0);
  klass->changed = nullptr;
}

void
gtk_font_combo_init (GtkFontCombo *combo)
{
  State *st = kv::private_construct<State> (combo, GTK_TYPE_FONT_COMBO);
  // Comes before the family list and the font lookup below, both of which read the table.
  gtk_psfont_init ();
  st->table_held = true;
  GtkToolbar *toolbar = GTK_TOOLBAR (combo);
  // A toolbar of GTK 2 would fold controls that do not fit into an overflow menu.
  gtk_toolbar_set_show_arrow (toolbar, FALSE);

  combo->name_combo = gtk_combo_new ();
  combo->size_combo = gtk_combo_new ();
  // Both entries are read-only, so their text comes from the lists or from code, not from typing.
  gtk_editable_set_editable (GTK_EDITABLE (GTK_COMBO (combo->name_combo)->entry), FALSE);
  gtk_editable_set_editable (GTK_EDITABLE (GTK_COMBO (combo->size_combo)->entry), FALSE);
  combo->bold_button = letter_button (kv::pictures::bold_letter ());
  combo->italic_button = letter_button (kv::pictures::italic_letter ());

  append (toolbar, combo->name_combo);
  gtk_widget_set_size_request (combo->size_combo, kSizeWidth, -1);
  append (toolbar, combo->size_combo);
  GtkToolItem *space = gtk_separator_tool_item_new ();
  gtk_separator_tool_item_set_draw (GTK_SEPARATOR_TOOL_ITEM (space), FALSE);
  gtk_widget_set_size_request (GTK_WIDGET (space), kSpace, -1);
  gtk_toolbar_insert (toolbar, space, -1);
  gtk_widget_show (GTK_WIDGET (space));
  append (toolbar, combo->bold_button, "Bold");
  append (toolbar, combo->italic_button, "Italic");

  // The table's own family list; GtkCombo copies the strings into its items.
  GList *families = nullptr;
  gint count = 0;
  gtk_psfont_get_families (&families, &count);
  gtk_combo_set_popdown_strings (GTK_COMBO (combo->name_combo), families);
  GList *sizes = nullptr;
  for (const char *s : kSizes)
    sizes = g_list_append (sizes, const_cast<char *> (s));
  gtk_combo_set_popdown_strings (GTK_COMBO (combo->size_combo), sizes);
  // Frees the list cells alone; the strings are the literals of kSizes.
  g_list_free (sizes);

  // Connected after both lists are filled, so that filling them cannot run update while psfont and
  // height are still unset. The swapped form hands update the combo as its first argument.
  g_signal_connect_swapped (GTK_COMBO (combo->name_combo)->entry, "changed", G_CALLBACK (update), combo);
  g_signal_connect_swapped (GTK_COMBO (combo->size_combo)->entry, "changed", G_CALLBACK (update), combo);
  g_signal_connect_swapped (combo->bold_button, "clicked", G_CALLBACK (update), combo);
  g_signal_connect_swapped (combo->italic_button, "clicked", G_CALLBACK (update), combo);

  // Starts with the first family in its plain face. An empty table leaves psfont and font NULL,
  // which update copes with as well.
  combo->psfont = families ? gtk_psfont_find_by_family (static_cast<const gchar *> (families->data),
                                                        FALSE, FALSE)
                           : nullptr;
  combo->height = 12;
  combo->font = combo->psfont ? gtk_psfont_get_gdkfont (combo->psfont->fontname, combo->height)
                              : nullptr;
  combo->italic = FALSE;
  combo->bold = FALSE;
  // The handlers are connected by now, so if this changes the size entry, update runs and replaces
  // the font set above.
  gtk_list_select_item (list_of (combo->size_combo), kInitialSize);
}

} // namespace

GtkType
gtk_font_combo_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_font_combo_class_init, gtk_font_combo_init> (GTK_TYPE_TOOLBAR,
                                                                              "GtkFontCombo");
  return type;
}

GtkWidget *
gtk_font_combo_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_font_combo_get_type ()));
}

void
gtk_font_combo_select (GtkFontCombo *font_combo, const gchar *family, gboolean bold,
                       gboolean italic, gint height)
{
  kv_return_if_fail (font_combo != NULL);
  kv_return_if_fail (GTK_IS_FONT_COMBO (font_combo));
  kv_return_if_fail (family != NULL);
  if (!font_combo->name_combo)
    return; // destroyed
  // Counts list positions up to the matching label. Without a match n ends as the length of the
  // list, say 5 for five families, which select_nth takes as out of range: the family stays, while
  // size and styles are still applied.
  gint n = 0;
  for (GList *l = list_of (font_combo->name_combo)->children; l; l = l->next, ++n) {
    GtkWidget *label = gtk_bin_get_child (GTK_BIN (l->data));
    if (GTK_IS_LABEL (label) && strcmp (gtk_label_get_text (GTK_LABEL (label)), family) == 0)
      break;
  }
  gtk_font_combo_select_nth (font_combo, n, bold, italic, height);
}

void
gtk_font_combo_select_nth (GtkFontCombo *font_combo, gint n, gboolean bold, gboolean italic,
                           gint height)
{
  kv_return_if_fail (font_combo != NULL);
  kv_return_if_fail (GTK_IS_FONT_COMBO (font_combo));
  if (!font_combo->name_combo)
    return; // destroyed
  GtkList *names = list_of (font_combo->name_combo);
  // The test for a negative n comes first because the cast would turn it into a huge unsigned
  // number.
  if (n >= 0 && guint (n) < g_list_length (names->children))
    gtk_list_select_item (names, n);
  // Rounds up to a listed size: 11 selects "12" and 15 selects "16", while anything up to 8
  // selects "8". Above 72 nothing matches and the size stays as it was.
  for (int i = 0; i < int (G_N_ELEMENTS (kSizes)); ++i)
    if (atoi (kSizes[i]) >= height) {
      gtk_list_select_item (list_of (font_combo->size_combo), i);
      break;
    }
  // A toggle whose state really changes emits "clicked", which runs update. One call can therefore
  // emit "changed" several times, with the full choice in place only at the last one.
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (font_combo->bold_button), bold != FALSE);
  gtk_toggle_button_set_active (GTK_TOGGLE_BUTTON (font_combo->italic_button), italic != FALSE);
}

// GtkBorderCombo: twelve cell-border styles in a 3 x 4 grid of pictures drawn at run
// time. The panel is built when the combo is first realized (the pictures need its
// style), and only then.
#include <korvane/gtkbordercombo.h>

#include "frame/kvframe.h"
#include "widgets/combogrid.h"
#include "widgets/combopictures.h"
#include "widgets/kvpicture.h"

#include <algorithm>

namespace {

enum { CHANGED, LAST_SIGNAL };
guint signals[LAST_SIGNAL];
gpointer parent_class;

using kv::pictures::kBorderColumns;
using kv::pictures::kBorderRows;

// One per combo, constructed in init and destructed in finalize. destroy empties it earlier, but
// it stays reachable until then.
struct State {
  kv::ComboGrid grid;
  // Our references to the grid's pictures, the sources of the main button's copy.
  kv::Picture pictures[kBorderRows][kBorderColumns];
  // The main button's own picture, when we gave it one.
  GtkWidget *main_image = nullptr;
  // A pixmap separate from those in the grid, so a choice can be copied into it in place while the
  // same image widget stays in the button.
  kv::Picture main;
};

State &
state (gpointer combo)
{
  return *kv::private_get<State> (combo, GTK_TYPE_BORDER_COMBO);
}

void
announce (GtkCombobox *combo, kv::grid::Cell cell)
{
  // Handlers get one number, counted row by row: with four columns, cell (1,2) is 1 * 4 + 2 = 6.
  g_signal_emit (combo, signals[CHANGED], 0, cell.row * state (combo).grid.columns () + cell.column);
}

// Copies a picture and its mask onto another one, never beyond either of them.
void
copy_picture (const kv::Picture &from, const kv::Picture &to, GdkGC *gc)
{
  gint fw = 0, fh = 0, tw = 0, th = 0;
  gdk_drawable_get_size (from.pixmap, &fw, &fh);
  gdk_drawable_get_size (to.pixmap, &tw, &th);
  gint w = std::min (fw, tw), h = std::min (fh, th);
  gdk_draw_drawable (to.pixmap, gc, from.pixmap, 0, 0, 0, 0, w, h);
  // A graphics context fits only drawables of the depth it was made for, so the mask needs its own
  // rather than the caller's.
  GdkGC *mask_gc = gdk_gc_new (to.mask);
  gdk_draw_drawable (to.mask, mask_gc, from.mask, 0, 0, 0, 0, w, h);
  g_object_unref (mask_gc);
}

// The chosen style becomes the main button's picture, if the main button still shows ours.
void
chosen (GtkCombobox *combo, kv::grid::Cell cell)
{
  State &st = state (combo);
  GtkWidget *button = combo->main_button;
  // The application may have put its own child into the button. Only the pointers are compared, so
  // main_image is not followed even if that widget is already gone.
  if (!st.main_image || !st.main.pixmap || gtk_bin_get_child (GTK_BIN (button)) != st.main_image)
    return;
  const kv::Picture &from = st.pictures[cell.row][cell.column];
  if (!from.pixmap)
    return;
  copy_picture (from, st.main, button->style->fg_gc[GTK_STATE_NORMAL]);
  // Drawing into the pixmap does not tell the image widget that anything changed, so the redraw is
  // asked for here.
  gtk_widget_queue_draw (button);
}

void
realize (GtkWidget *widget)
{
  kv_return_if_fail (widget != NULL);
  kv_return_if_fail (GTK_IS_BORDER_COMBO (widget));
  // The parent goes first, since the widget's style, which supplies the background colour below,
  // is attached on realizing.
  GTK_WIDGET_CLASS (parent_class)->realize (widget);
  GtkBorderCombo *combo = GTK_BORDER_COMBO (widget);
  State &st = state (combo);
  // A widget can be unrealized and realized again; the buttons and pictures of the first time are
  // then kept.
  if (st.grid.built ())
    return;
  if (!st.grid.build (kBorderRows, kBorderColumns))
    return;

  GtkWidget *button = combo->combobox.main_button;
  // A child that is already in the button stays. main_image then remains null, and chosen leaves
  // the button alone from then on.
  if (!gtk_bin_get_child (GTK_BIN (button))) {
    // The button may not have been given its style yet, and its background colour is read next.
    gtk_widget_ensure_style (button);
    st.main = kv::picture_new (button, kv::pictures::border (kv::pictures::border_lines (0, 0)),
                               button->style->bg[GTK_STATE_NORMAL]);
    st.main_image = kv::picture_image (st.main);
    gtk_container_add (GTK_CONTAINER (button), st.main_image);
  }
  for (int r = 0; r < kBorderRows; ++r)
    for (int c = 0; c < kBorderColumns; ++c) {
      kv::Picture p = kv::picture_new (widget, kv::pictures::border (kv::pictures::border_lines (r, c)),
                                       widget->style->bg[GTK_STATE_NORMAL]);
      // combo->grid was filled by build above. The picture is kept here as well as shown, because
      // chosen copies from it later.
      st.pictures[r][c] = p;
      gtk_container_add (GTK_CONTAINER (combo->grid[r][c]), kv::picture_image (p));
    }
  // The new buttons all start released, so this pass finds no fresh cell and works from the stored
  // row and column.
  st.grid.update ();
}

void
destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (GTK_IS_BORDER_COMBO (object));
  State &st = state (object);
  // The buttons go first and take their images with them; after that our own references to the
  // pictures are dropped, and the parent class runs last.
  st.grid.destroy ();
  for (auto &row : st.pictures)
    for (kv::Picture &p : row)
      kv::picture_release (p);
  kv::picture_release (st.main);
  // The image widget belongs to the main button, so it is forgotten rather than destroyed; chosen
  // returns early once this is null.
  st.main_image = nullptr;
  kv::chain_destroy (parent_class, object);
}

void
finalize (GObject *object)
{
  // The State has to be taken down before the parent's finalize, which ends with the instance
  // itself being freed.
  kv::private_destruct<State> (object, GTK_TYPE_BORDER_COMBO);
  kv::chain_finalize (parent_class, object);
}

void
gtk_border_combo_class_init (GtkBorderComboClass *klass)
{
  parent_class = gtk_type_class (GTK_TYPE_COMBOBOX);
  kv::private_class_init<State> (klass);
  GtkObjectClass *object_class = GTK_OBJECT_CLASS (klass);
  object_class->destroy = destroy;
  G_OBJECT_CLASS (klass)->finalize = finalize;
  GTK_WIDGET_CLASS (klass)->realize = realize;
  signals[CHANGED] = gtk_signal_new ("changed", GTK_RUN_FIRST, GTK_CLASS_TYPE (object_class),
                                     GTK_SIGNAL_OFFSET (GtkBorderComboClass, changed),
                                     kv_marshal_VOID__INT, G_TYPE_NONE, 1, G_TYPE_INT);
  klass->changed = nullptr;
}

void
gtk_border_combo_init (GtkBorderCombo *combo)
{
  State *st = kv::private_construct<State> (combo, GTK_TYPE_BORDER_COMBO);
  combo->nrows = kBorderRows;
  combo->ncols = kBorderColumns;
  // -1 in both fields stands for no selection.
  combo->row = combo->column = -1;
  combo->grid = nullptr;
  combo->table = nullptr;
  // The grid keeps the addresses of these public fields. They stay valid because the State does
  // not outlive the combo that holds them.
  st->grid.attach (GTK_COMBOBOX (combo),
                   {&combo->nrows, &combo->ncols, &combo->row, &combo->column, &combo->grid, &combo->table},
                   {announce, chosen});
}

} // namespace

GtkType
gtk_border_combo_get_type (void)
{
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<gtk_border_combo_class_init, gtk_border_combo_init> (
        GTK_TYPE_COMBOBOX, "GtkBorderCombo");
  return type;
}

GtkWidget *
gtk_border_combo_new (void)
{
  return GTK_WIDGET (gtk_type_new (gtk_border_combo_get_type ()));
}

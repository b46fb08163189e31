/* GtkSheet: a scrollable grid of text cells with row and column title buttons. */
#ifndef KORVANE_GTK_SHEET_H
#define KORVANE_GTK_SHEET_H

#include <gtk/gtk.h>

/* Declares a GTK container that stores text cells, row and column records, the windows it draws in
   and its interaction state in one instance struct. Rows and columns are addressed by index from
   0, and cell text, links and attributes hang off per-cell records reached through the row
   vectors. Attributes are shared between cells, so changes to them go through the range setters.
   Selecting, editing, resizing and moving are announced through the class's handler slots, some of
   which return a value to the caller. The active cell, selection, drag and clip ranges live side
   by side in the instance, so code that changes the sheet's size has to keep all of them within
   the new bounds. */
G_BEGIN_DECLS

#define GTK_TYPE_SHEET (gtk_sheet_get_type ())
#define GTK_SHEET(obj) (GTK_CHECK_CAST ((obj), GTK_TYPE_SHEET, GtkSheet))
#define GTK_SHEET_CLASS(klass) (GTK_CHECK_CLASS_CAST ((klass), GTK_TYPE_SHEET, GtkSheetClass))
#define GTK_IS_SHEET(obj) (GTK_CHECK_TYPE ((obj), GTK_TYPE_SHEET))
#define GTK_TYPE_SHEET_RANGE (gtk_sheet_range_get_type ())

/* Fewest rows and columns a sheet can be created with. */
#define MINROWS 1
#define MINCOLS 1

typedef struct _GtkSheet GtkSheet;
typedef struct _GtkSheetClass GtkSheetClass;
typedef struct _GtkSheetRange GtkSheetRange;
typedef struct _GtkSheetPosition GtkSheetPosition;
typedef struct _GtkSheetBorder GtkSheetBorder;
typedef struct _GtkSheetAttributes GtkSheetAttributes;
typedef struct _GtkSheetPlacedChild GtkSheetPlacedChild;
typedef struct _GtkSheetTitleButton GtkSheetTitleButton;
typedef struct _GtkSheetRowInfo GtkSheetRowInfo;
typedef struct _GtkSheetColumnInfo GtkSheetColumnInfo;
typedef struct _GtkSheetCellRecord GtkSheetCellRecord;

/* Consecutive values, not bits: a sheet is in exactly one of these states, so compare with == and
   do not combine them with |. */
typedef enum {
  GTK_SHEET_STATE_NORMAL = 0,
  GTK_SHEET_STATE_ROWS = 1,
  GTK_SHEET_STATE_COLUMNS = 2,
  GTK_SHEET_STATE_RANGE = 3
} GtkSheetState;

/* One bit per flag, so they can be combined: 0x1000 | 0x2000 = 0x3000 means both title strips are
   shown. The sixteen values use up the guint16 that holds them in GtkSheet; a further flag,
   0x10000, would be cut to 0 when stored there unless that field is widened. */
typedef enum {
  GTK_SHEET_FLAG_LOCKED = 0x0001,
  GTK_SHEET_FLAG_FROZEN = 0x0002,
  GTK_SHEET_FLAG_IN_COLUMN_RESIZE = 0x0004,
  GTK_SHEET_FLAG_IN_ROW_RESIZE = 0x0008,
  GTK_SHEET_FLAG_IN_RANGE_MOVE = 0x0010,
  GTK_SHEET_FLAG_IN_SELECTION = 0x0020,
  GTK_SHEET_FLAG_IN_RANGE_RESIZE = 0x0040,
  GTK_SHEET_FLAG_IN_CLIP = 0x0080,
  GTK_SHEET_FLAG_ROW_SIZES_FIXED = 0x0100,
  GTK_SHEET_FLAG_COLUMN_SIZES_FIXED = 0x0200,
  GTK_SHEET_FLAG_AUTORESIZE = 0x0400,
  GTK_SHEET_FLAG_NO_TEXT_SPILL = 0x0800,
  GTK_SHEET_FLAG_ROW_TITLES_SHOWN = 0x1000,
  GTK_SHEET_FLAG_COLUMN_TITLES_SHOWN = 0x2000,
  GTK_SHEET_FLAG_AUTOSCROLL = 0x4000,
  GTK_SHEET_FLAG_JUSTIFY_ENTRY = 0x8000
} GtkSheetFlags;

/* Rows top_row..bottom_row and columns left_column..right_column, both ends included. */
struct _GtkSheetRange {
  /* The number of rows is bottom_row - top_row + 1, so rows 2 to 4 make 3. A range filled with
     zeros is therefore the single cell (0, 0), not an empty range. */
  gint top_row;
  gint left_column;
  gint bottom_row;
  gint right_column;
};

/* One cell's position: the active cell, the selection anchor, the dragged cell. */
struct _GtkSheetPosition {
  gint row;
  gint column;
};

struct _GtkSheetBorder {
  /* Sides add up: 5 is left and top, 15 is all four, 0 is no border. */
  guint8 mask; /* sides: 1 left, 2 right, 4 top, 8 bottom */
  gint width;
  GdkLineStyle line_style;
  GdkCapStyle cap_style;
  GdkJoinStyle join_style;
  GdkColor color;
};

/* A cell's attributes. The records that cells point at (GtkSheetCellRecord.attributes) are
 * owned by the sheet and shared: every cell with the same values points at the same
 * record, and a setter points a cell at another record rather than changing one. They
 * are read-only to applications; read them, or copy them with gtk_sheet_get_attributes,
 * and change cells through the gtk_sheet_range_set_* calls. */
struct _GtkSheetAttributes {
  GtkJustification justification;
  /* A plain struct copy takes the border and colours by value but copies just this pointer, so
     both copies then refer to the same GdkFont. GdkFont is reference counted; a copy that must
     outlive the original needs its own reference. */
  GdkFont *font;
  GdkColor foreground;
  GdkColor background;
  GtkSheetBorder border;
  gboolean is_editable;
  gboolean is_visible;
};

/* One record serves both ways of placing a child: gtk_sheet_put takes a pixel position,
   gtk_sheet_attach takes a cell and two alignments. Look at attached_to_cell before deciding which
   group of fields to use. */
struct _GtkSheetPlacedChild {
  GtkWidget *widget;
  GdkWindow *window;
  gint x;
  gint y;
  gboolean attached_to_cell;
  gint row;
  gint column;
  gfloat x_align;
  gfloat y_align;
};

/* Embedded by value in both the row and the column records, so a change to this struct alters the
   size and layout of both. */
struct _GtkSheetTitleButton {
  GtkStateType state;
  gchar *label;
  gboolean label_visible;
  GtkSheetPlacedChild *child;
  GtkJustification justification;
};

struct _GtkSheetRowInfo {
  gchar *name;
  gint height;
  gint top_y;
  /* Lives inside the rows array: a pointer to it goes stale as soon as that array is reallocated.
     Keep the row index instead. */
  GtkSheetTitleButton button;
  gboolean is_sensitive;
  gboolean is_visible;
};

struct _GtkSheetColumnInfo {
  gchar *name;
  gint width;
  gint left_x;
  GtkSheetTitleButton button;
  gint text_left_column;
  gint text_right_column;
  /* Separate from button.justification, which belongs to the title button; the two have their own
     setters. */
  GtkJustification justification;
  gboolean is_sensitive;
  gboolean is_visible;
};

/* Owned by the sheet: change cells only through the gtk_sheet_* calls. */
struct _GtkSheetCellRecord {
  /* The record repeats its own position besides its place in the row vectors. Code that shifts
     cells, as inserting or deleting rows does, must update both or they disagree. */
  gint row;
  gint column;
  GtkSheetAttributes *attributes; /* shared and read-only; NULL: the default attributes */
  gchar *text;
  /* An untyped pointer with no free function: gtk_sheet_link_cell takes no destroy callback, so
     the sheet has no means of knowing how to release what it points at. */
  gpointer link;
};

struct _GtkSheet {
  /* Must stay the first member: GTK casts a GtkSheet pointer to its parent types by address alone. */
  GtkContainer container;

  guint16 flags;
  GtkSelectionMode selection_mode;
  /* A counter can record nested gtk_sheet_freeze calls, which the single FROZEN bit cannot. Each
     freeze should be matched by one gtk_sheet_thaw. */
  guint freeze_count;
  GList *children;
  gchar *title;

  GtkSheetRowInfo *rows;       /* last_row + 1 records */
  GtkSheetColumnInfo *columns; /* last_column + 1 records */
  /* The highest index, not a count: a sheet of 10 rows has last_row 9, and loops run while row <=
     last_row. */
  gint last_row;
  gint last_column;
  GtkSheetRange visible_range;

  /* Indexed by row first, then column. The allocated bounds are kept apart from last_row and
     last_column, so an index that is valid for the sheet may have no storage here. With
     last_alloc_row 4 there are five row vectors, and cells[7] must not be read even if the sheet
     has 20 rows. Check the allocated bounds first. */
  GtkSheetCellRecord ***cells; /* last_alloc_row + 1 row vectors */
  gint last_alloc_row;
  gint last_alloc_column;

  GtkSheetPosition active_cell;
  GtkWidget *sheet_entry;
  GdkWindow *entry_window;
  GtkType entry_type;
  GtkSheetPosition selection_anchor;
  /* GLib source ids are above 0, so 0 can stand for no timer. A source does not end with the
     widget by itself: remove it on tear-down, or its callback may run with a dangling sheet
     pointer. */
  guint drag_timer;
  guint clip_timer;
  gint clip_phase;
  GtkWidget *corner_button;
  /* Read together with selected_range: the state says what kind of selection there is, the range
     which cells it covers. */
  GtkSheetState state;
  GtkSheetRange selected_range;

  GdkWindow *cell_window;
  guint cell_window_width;
  guint cell_window_height;
  /* A GdkPixmap cannot be resized, so a cell window that outgrows it needs a new one. */
  GdkPixmap *backing_pixmap;
  gint x_offset;
  gint y_offset;
  /* Single precision, while GtkAdjustment keeps its value as a gdouble. Whole numbers are exact
     here up to 16777216; fractions may be rounded, so test for a change with that in mind. */
  gfloat last_hvalue;
  gfloat last_vvalue;

  GdkRectangle column_title_area;
  GdkWindow *column_title_window;
  GdkRectangle row_title_area;
  GdkWindow *row_title_window;

  GtkAdjustment *hadjustment;
  GtkAdjustment *vadjustment;

  GdkGC *xor_gc;
  GdkGC *cell_fg_gc;
  GdkGC *cell_bg_gc;
  GdkCursor *current_cursor;

  gint drag_x;
  gint drag_y;
  GtkSheetPosition drag_cell;
  /* Kept apart from selected_range and clip_range, so a drag can be tracked without overwriting
     either. */
  GtkSheetRange drag_range;
  GtkSheetRange clip_range;
};

struct _GtkSheetClass {
  GtkContainerClass parent_class;

  /* Has the shape GTK requires of a widget's scroll-adjustments signal, two adjustments and no
     result, which is how a GtkScrolledWindow hands its adjustments to a child. */
  void (*set_scroll_adjustments) (GtkSheet *sheet, GtkAdjustment *hadjustment,
                                  GtkAdjustment *vadjustment);
  void (*select_row) (GtkSheet *sheet, gint row);
  void (*select_column) (GtkSheet *sheet, gint column);
  void (*select_range) (GtkSheet *sheet, GtkSheetRange *range);
  void (*clip_range) (GtkSheet *sheet, GtkSheetRange *clip_range);
  void (*resize_range) (GtkSheet *sheet, GtkSheetRange *old_range, GtkSheetRange *new_range);
  void (*move_range) (GtkSheet *sheet, GtkSheetRange *old_range, GtkSheetRange *new_range);
  /* The proposed cell comes by value and the destination by pointer, so a handler can redirect the
     move by writing other coordinates to new_row and new_column. */
  gboolean (*traverse) (GtkSheet *sheet, gint row, gint column, gint *new_row,
                        gint *new_column);
  /* Unlike the void slots around them, deactivate and activate return a gboolean, so a handler's
     answer reaches the code that emitted the signal. A new handler must return a value on every
     path. */
  gboolean (*deactivate) (GtkSheet *sheet, gint row, gint column);
  gboolean (*activate) (GtkSheet *sheet, gint row, gint column);
  void (*set_cell) (GtkSheet *sheet, gint row, gint column);
  void (*clear_cell) (GtkSheet *sheet, gint row, gint column);
  void (*changed) (GtkSheet *sheet, gint row, gint column);
  void (*new_column_width) (GtkSheet *sheet, gint column, guint width);
  void (*new_row_height) (GtkSheet *sheet, gint row, guint height);
};

GtkType gtk_sheet_get_type (void);
/* A range is a plain struct, not an object, so it needs a registered type of its own to travel as
   a typed signal argument. */
GType gtk_sheet_range_get_type (void);

/* Creation */
GtkWidget *gtk_sheet_new (guint rows, guint columns, const gchar *title);
/* Works on a sheet that already exists, which lets a derived type create its own instance first
   and then set it up here. */
void gtk_sheet_construct (GtkSheet *sheet, guint rows, guint columns, const gchar *title);
GtkWidget *gtk_sheet_new_browser (guint rows, guint columns, const gchar *title);
void gtk_sheet_construct_browser (GtkSheet *sheet, guint rows, guint columns,
                                  const gchar *title);
GtkWidget *gtk_sheet_new_with_custom_entry (guint rows, guint columns, const gchar *title,
                                            GtkType entry_type);
void gtk_sheet_construct_with_custom_entry (GtkSheet *sheet, guint rows, guint columns,
                                            const gchar *title, GtkType entry_type);

/* Cells */
void gtk_sheet_set_cell (GtkSheet *sheet, gint row, gint column,
                         GtkJustification justification, const gchar *text);
void gtk_sheet_set_cell_text (GtkSheet *sheet, gint row, gint column, const gchar *text);
gchar *gtk_sheet_cell_get_text (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_cell_clear (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_cell_delete (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_range_clear (GtkSheet *sheet, const GtkSheetRange *range);
void gtk_sheet_range_delete (GtkSheet *sheet, const GtkSheetRange *range);
void gtk_sheet_link_cell (GtkSheet *sheet, gint row, gint column, gpointer link);
gpointer gtk_sheet_get_link (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_remove_link (GtkSheet *sheet, gint row, gint column);
/* Fills a struct supplied by the caller, so the result can be edited without touching the records
   that cells share. */
gboolean gtk_sheet_get_attributes (GtkSheet *sheet, gint row, gint column,
                                   GtkSheetAttributes *attributes);

/* Sheet-wide */
guint gtk_sheet_get_rows_count (GtkSheet *sheet);
guint gtk_sheet_get_columns_count (GtkSheet *sheet);
void gtk_sheet_set_title (GtkSheet *sheet, const gchar *title);
void gtk_sheet_freeze (GtkSheet *sheet);
void gtk_sheet_thaw (GtkSheet *sheet);

/* Rows and columns */
void gtk_sheet_add_row (GtkSheet *sheet, guint count);
void gtk_sheet_add_column (GtkSheet *sheet, guint count);
/* The insert and delete calls take unsigned positions, while most cell calls take gint. A -1
   passed here arrives as 4294967295, so test for negative values before calling. */
void gtk_sheet_insert_rows (GtkSheet *sheet, guint row, guint count);
void gtk_sheet_insert_columns (GtkSheet *sheet, guint column, guint count);
/* Row 2 with count 3 names rows 2, 3 and 4. Indices the application holds for later rows no longer
   match after the call. */
void gtk_sheet_delete_rows (GtkSheet *sheet, guint row, guint count);
void gtk_sheet_delete_columns (GtkSheet *sheet, guint column, guint count);
void gtk_sheet_set_row_title (GtkSheet *sheet, gint row, const gchar *title);
void gtk_sheet_set_column_title (GtkSheet *sheet, gint column, const gchar *title);
void gtk_sheet_row_button_add_label (GtkSheet *sheet, gint row, const gchar *label);
void gtk_sheet_column_button_add_label (GtkSheet *sheet, gint column, const gchar *label);
void gtk_sheet_row_label_set_visibility (GtkSheet *sheet, gint row, gboolean visible);
void gtk_sheet_column_label_set_visibility (GtkSheet *sheet, gint column, gboolean visible);
void gtk_sheet_rows_labels_set_visibility (GtkSheet *sheet, gboolean visible);
void gtk_sheet_columns_labels_set_visibility (GtkSheet *sheet, gboolean visible);
void gtk_sheet_row_button_justify (GtkSheet *sheet, gint row, GtkJustification justification);
void gtk_sheet_column_button_justify (GtkSheet *sheet, gint column,
                                      GtkJustification justification);
void gtk_sheet_row_set_sensitivity (GtkSheet *sheet, gint row, gboolean sensitive);
void gtk_sheet_column_set_sensitivity (GtkSheet *sheet, gint column, gboolean sensitive);
void gtk_sheet_rows_set_sensitivity (GtkSheet *sheet, gboolean sensitive);
void gtk_sheet_columns_set_sensitivity (GtkSheet *sheet, gboolean sensitive);

/* Geometry and scrolling */
void gtk_sheet_set_column_width (GtkSheet *sheet, gint column, guint width);
void gtk_sheet_set_row_height (GtkSheet *sheet, gint row, guint height);
void gtk_sheet_column_set_visibility (GtkSheet *sheet, gint column, gboolean visible);
void gtk_sheet_row_set_visibility (GtkSheet *sheet, gint row, gboolean visible);
void gtk_sheet_set_row_titles_width (GtkSheet *sheet, guint width);
void gtk_sheet_set_column_titles_height (GtkSheet *sheet, guint height);
void gtk_sheet_show_column_titles (GtkSheet *sheet);
void gtk_sheet_hide_column_titles (GtkSheet *sheet);
void gtk_sheet_show_row_titles (GtkSheet *sheet);
void gtk_sheet_hide_row_titles (GtkSheet *sheet);
GtkAdjustment *gtk_sheet_get_hadjustment (GtkSheet *sheet);
GtkAdjustment *gtk_sheet_get_vadjustment (GtkSheet *sheet);
void gtk_sheet_set_hadjustment (GtkSheet *sheet, GtkAdjustment *adjustment);
void gtk_sheet_set_vadjustment (GtkSheet *sheet, GtkAdjustment *adjustment);
void gtk_sheet_moveto (GtkSheet *sheet, gint row, gint column, gfloat row_align,
                       gfloat col_align);
void gtk_sheet_get_visible_range (GtkSheet *sheet, GtkSheetRange *range);
/* The counterpart of gtk_sheet_get_cell_area: this one goes from a pixel to a cell, that one from
   a cell to a rectangle. Check the gboolean result of either before using the outputs. */
gboolean gtk_sheet_get_pixel_info (GtkSheet *sheet, gint x, gint y, gint *row, gint *column);
gboolean gtk_sheet_get_cell_area (GtkSheet *sheet, gint row, gint column, GdkRectangle *area);

/* Selection and interaction */
void gtk_sheet_set_selection_mode (GtkSheet *sheet, GtkSelectionMode mode);
GtkSheetState gtk_sheet_get_state (GtkSheet *sheet);
GtkStateType gtk_sheet_cell_get_state (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_select_row (GtkSheet *sheet, gint row);
void gtk_sheet_select_column (GtkSheet *sheet, gint column);
void gtk_sheet_select_range (GtkSheet *sheet, const GtkSheetRange *range);
void gtk_sheet_unselect_range (GtkSheet *sheet);
void gtk_sheet_clip_range (GtkSheet *sheet, const GtkSheetRange *range);
void gtk_sheet_unclip_range (GtkSheet *sheet);

/* Child widgets */
GtkSheetPlacedChild *gtk_sheet_put (GtkSheet *sheet, GtkWidget *child, gint x, gint y);
void gtk_sheet_attach (GtkSheet *sheet, GtkWidget *widget, gint row, gint column, gfloat x_align,
                       gfloat y_align);
void gtk_sheet_button_attach (GtkSheet *sheet, GtkWidget *widget, gint row, gint column,
                              gfloat x_align, gfloat y_align);
void gtk_sheet_move_child (GtkSheet *sheet, GtkWidget *widget, gint x, gint y);
GtkSheetPlacedChild *gtk_sheet_get_child_at (GtkSheet *sheet, gint row, gint column);

/* Cell attributes; a NULL range means the selected range */
void gtk_sheet_range_set_background (GtkSheet *sheet, const GtkSheetRange *range,
                                     const GdkColor *color);
/* With a NULL range the outcome depends on selected_range at the time of the call, so make the
   selection first or pass the range explicitly. */
void gtk_sheet_range_set_foreground (GtkSheet *sheet, const GtkSheetRange *range,
                                     const GdkColor *color);
void gtk_sheet_range_set_justification (GtkSheet *sheet, const GtkSheetRange *range,
                                        GtkJustification justification);
void gtk_sheet_range_set_editable (GtkSheet *sheet, const GtkSheetRange *range,
                                   gboolean editable);
void gtk_sheet_range_set_visible (GtkSheet *sheet, const GtkSheetRange *range,
                                  gboolean visible);
/* The mask takes the GtkSheetBorder side bits: 3 is left and right, 12 is top and bottom. The
   colour is not a parameter here; it has its own setter. */
void gtk_sheet_range_set_border (GtkSheet *sheet, const GtkSheetRange *range, gint mask,
                                 guint width, gint line_style);
void gtk_sheet_range_set_border_color (GtkSheet *sheet, const GtkSheetRange *range,
                                       const GdkColor *color);
void gtk_sheet_range_set_font (GtkSheet *sheet, const GtkSheetRange *range, GdkFont *font);
void gtk_sheet_column_set_justification (GtkSheet *sheet, gint column,
                                         GtkJustification justification);

/* The editor and the active cell */
GtkWidget *gtk_sheet_get_entry (GtkSheet *sheet);
/* Fetch the editor again with gtk_sheet_get_entry after this call rather than reusing a pointer
   obtained before it. */
void gtk_sheet_change_entry (GtkSheet *sheet, GtkType entry_type);
gboolean gtk_sheet_set_active_cell (GtkSheet *sheet, gint row, gint column);
void gtk_sheet_get_active_cell (GtkSheet *sheet, gint *row, gint *column);

G_END_DECLS

#endif

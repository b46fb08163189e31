// Drawing and active-cell operations that the interaction code calls; their full
// versions come with the drawing and editing code, whose definitions win at link time
// over the plain ones in sheetpending.cpp.
#pragma once

#include "sheet/sheetprivate.h"

void sheet_draw_backing_pixmap (GtkSheet *sheet, GtkSheetRange range);
void sheet_draw_selection (GtkSheet *sheet, GtkSheetRange range);
void sheet_selection_outline (GtkSheet *sheet, GtkSheetRange range);
void sheet_draw_corners (GtkSheet *sheet, GtkSheetRange range);
void sheet_draw_active_cell (GtkSheet *sheet);
void sheet_button_set_pressed (GtkSheet *sheet, gint row, gint column, bool pressed);
void sheet_draw_xor_vline (GtkSheet *sheet);
void sheet_draw_xor_hline (GtkSheet *sheet);
void sheet_draw_xor_rectangle (GtkSheet *sheet, GtkSheetRange range);
gboolean sheet_activate_cell (GtkSheet *sheet, gint row, gint column);
gboolean sheet_deactivate_cell (GtkSheet *sheet);

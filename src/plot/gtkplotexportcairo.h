// Page geometry shared by the PDF and SVG exports: sizes in points and the matrix that
// lays a plot's box onto the page, as the PostScript export does.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

#include <korvane/gtkplotps.h>

namespace kv {

struct PageSize {
  double width = 0, height = 0; // points
};
PageSize page_points (gint page_size);
PageSize page_points (gint units, double width, double height);
// Device units of a `width` x `height` box to page points, by orientation.
void page_matrix (gint orientation, PageSize page, double width, double height, cairo_matrix_t *m);

} // namespace kv

// PDF, SVG and PNG export of a plot: one page painted through a GtkPlotCairo, with the page
// sizes, units and orientations of the PostScript export.
#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotcanvas.h>
#include <korvane/gtkplotexport.h>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <glib/gstdio.h>

#include "frame/kvframe.h"
#include "plot/gtkplotcairoprivate.h"
#include "plot/gtkplotexportcairo.h"
#include "plot/canvasprivate.h"
#include "plot/gtkplotinternal.h"
#include "plot/kvcairofont.h"

namespace kv {

// Sizes are in points, 1/72 inch, given upright. Landscape does not swap them: page_matrix turns
// the drawing instead.
PageSize
page_points (gint page_size)
{
  switch (page_size) {
  case GTK_PLOT_PAGE_LEGAL: return {612, 1008};
  case GTK_PLOT_PAGE_A4: return {595, 842};
  case GTK_PLOT_PAGE_EXECUTIVE: return {540, 720};
  default: return {612, 792}; // letter, as the PostScript export takes any other value
  }
}

// Converts a size in the given units to points. Points, and a unit not listed here, go through
// with the factor 1. So 210 mm gives 210 * 2.835 = 595.35, cut to 595, and 297 mm gives 841.995,
// cut to 841, one point less than the named A4 page.
PageSize
page_points (gint units, double width, double height)
{
  double factor = 1.0;
  switch (units) {
  case GTK_PLOT_UNIT_MM: factor = 2.835; break;
  case GTK_PLOT_UNIT_CM: factor = 28.35; break;
  case GTK_PLOT_UNIT_INCHES: factor = 72.0; break;
  default: break;
  }
  // Whole points, as the PostScript page has them.
  auto whole = [] (double v) { return std::isfinite (v) ? std::trunc (std::clamp (v, -1e7, 1e7)) : 0.0; };
  // NaN and infinity become 0, and a negative size stays negative; export_cairo refuses both.
  // Fractions are cut, not rounded, so 0.9 of a point also ends as 0.
  return {whole (width * factor), whole (height * factor)};
}

// Fills m with the mapping from the source's box to the page. Both width and height are divisors,
// so callers must have ruled out an empty box first.
void
page_matrix (gint orientation, PageSize page, double width, double height, cairo_matrix_t *m)
{
  // Each axis is scaled on its own, so the box fills the page even when the proportions differ:
  // 400 x 300 on 612 x 792 gets 1.53 across and 2.64 down.
  if (orientation == GTK_PLOT_ORIENT_PORTRAIT) {
    cairo_matrix_init_scale (m, page.width / width, page.height / height);
  } else {
    // As on the PostScript page: the plot's top-left corner at the page's bottom-left,
    // its x axis running up the page.
    double sx = page.width / height, sy = page.height / width;
    // A point (x, y) lands at (sx * y, page.height - sy * x). For 400 x 300 on 612 x 792, sx is
    // 2.04 and sy is 1.98: (0, 0) goes to (0, 792), (400, 0) to (0, 0) and (0, 300) to (612, 792).
    cairo_matrix_init (m, 0, -sy, sx, 0, 0, page.height);
  }
}

} // namespace kv

namespace {

enum class Kind { pdf, svg, png };

// A file written beside its final name and renamed over it once complete; devices and
// pipes are written directly.
struct Output {
  // An empty temp means the bytes go straight to name, and close() then has nothing to rename or
  // remove.
  std::string name, temp;
  FILE *file = nullptr;
  // Set by write_out at the first failed write and not cleared again, so close() discards the file
  // even if its caller asks to keep it.
  bool failed = false;
  // Borrowed from export_cairo, which must clear it before the collected text can reach the file.
  std::string *held = nullptr; // collects the bytes instead of writing them

  bool open (const char *file_name)
  {
    name = file_name;
    GStatBuf st;
    // Renaming over a device or pipe would replace it with a regular file, so those are opened in
    // place. A name that does not exist yet fails the stat and takes the temporary path below.
    if (g_stat (file_name, &st) == 0 && !S_ISREG (st.st_mode)) {
      file = g_fopen (file_name, "wb");
      return file != nullptr;
    }
    // Keeping the temporary in the same directory lets the rename replace the old file in one
    // step, without crossing file systems.
    gchar *tmpl = g_strconcat (file_name, ".XXXXXX", nullptr);
    // The mode 0666 is narrowed by the umask, so the finished file gets the usual permissions
    // instead of the owner-only ones of plain mkstemp.
    int fd = g_mkstemp_full (tmpl, O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      file = fdopen (fd, "wb");
      if (file)
        temp = tmpl;
      else {
        close (fd);
        g_unlink (tmpl);
      }
    }
    g_free (tmpl);
    return file != nullptr;
  }
  // Keeps the file when everything was written, else removes what was written.
  bool close (bool keep)
  {
    bool ok = keep && !failed;
    // Buffered bytes may reach the disk only here, so a full disk can show up first in fclose. Its
    // result has to be known before the rename.
    if (fclose (file) != 0)
      ok = false;
    file = nullptr;
    if (!temp.empty ()) {
      if (ok && g_rename (temp.c_str (), name.c_str ()) != 0)
        ok = false;
      // After a failure, including a failed rename, only the temporary goes; a file already
      // standing under the final name is left as it was.
      if (!ok)
        g_unlink (temp.c_str ());
    }
    return ok;
  }
};

// Stream callback for cairo, also called directly by export_cairo for the finished SVG. The
// closure is the Output, which must therefore outlive the surface.
cairo_status_t
write_out (void *closure, const unsigned char *data, unsigned int length)
{
  Output *out = static_cast<Output *> (closure);
  if (out->held) {
    out->held->append (reinterpret_cast<const char *> (data), length);
    return CAIRO_STATUS_SUCCESS;
  }
  // A short write counts as a failure, and after one nothing more is written, so no later piece
  // can follow a gap.
  if (out->failed || fwrite (data, 1, length, out->file) != length) {
    out->failed = true;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

// cairo sets SVG glyphs as outlines; an invisible text layer over them keeps the texts
// searchable and copyable.
void
add_text_layer (std::string *svg, const std::vector<kv::CairoTextNote> &notes)
{
  // The last closing tag is the root's, so the layer goes in after everything cairo drew and lies
  // on top. Without that tag, or without notes, the SVG stays as it is.
  size_t end = svg->rfind ("</svg>");
  if (end == std::string::npos || notes.empty ())
    return;
  std::string layer = "<g fill-opacity=\"0\" stroke=\"none\">\n";
  char buf[G_ASCII_DTOSTR_BUF_SIZE];
  // Formats with a point whatever the locale; a decimal comma would break the numbers in the SVG.
  // Values that are not finite are written as 0.
  auto num = [&] (double v) {
    layer += g_ascii_formatd (buf, sizeof buf, "%.4f", std::isfinite (v) ? v : 0.0);
  };
  for (const kv::CairoTextNote &n : notes) {
    layer += "<text transform=\"matrix(";
    // SVG's matrix() takes the coefficients in this order, column by column, with the translation
    // last.
    const double m[] = {n.matrix.xx, n.matrix.yx, n.matrix.xy, n.matrix.yy, n.matrix.x0, n.matrix.y0};
    for (int i = 0; i < 6; ++i) {
      if (i)
        layer += ' ';
      num (m[i]);
    }
    layer += ")\" font-family=\"";
    // Escaping covers quotes as well as ampersands and angle brackets, so a family name cannot end
    // the attribute early.
    gchar *family = g_markup_escape_text (n.family.c_str (), -1);
    layer += family;
    g_free (family);
    layer += "\" font-size=\"";
    num (n.size);
    layer += "\" xml:space=\"preserve\">";
    gchar *text = g_markup_escape_text (n.text.c_str (), -1);
    layer += text;
    g_free (text);
    layer += "</text>\n";
  }
  layer += "</g>\n";
  svg->insert (end, layer);
}

// What is exported: its box in device units, and how it paints once through a painter.
struct Source {
  int width = 0, height = 0;
  std::function<gboolean (GtkPlotPC *)> paint;
};

// Opens the output, paints the source once onto a cairo surface, finishes the surface and then
// keeps or discards the file. PDF bytes stream out as cairo makes them, SVG is held in memory
// until its text layer is added, and PNG is encoded from the finished pixels.
gboolean
export_cairo (const Source &source, const gchar *file_name, Kind kind, gint orientation,
              kv::PageSize page)
{
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(page.width >= 1 && page.height >= 1 && page.width <= 1e7 && page.height <= 1e7)) {
    g_warning ("Cannot export %s: the page has no size", file_name);
    return FALSE;
  }
  Output out;
  std::string svg;
  std::vector<kv::CairoTextNote> notes;
  // Opened before any painting, so a name that cannot be written fails without the widget being
  // touched.
  if (!out.open (file_name)) {
    g_warning ("ERROR: Cannot open file: %s", file_name);
    return FALSE;
  }
  cairo_surface_t *surface = nullptr;
  switch (kind) {
  case Kind::pdf:
    surface = cairo_pdf_surface_create_for_stream (write_out, &out, page.width, page.height);
    break;
  case Kind::svg:
    // Set before the surface exists, so that no SVG byte can go to the file ahead of the text
    // layer.
    out.held = &svg;
    surface = cairo_svg_surface_create_for_stream (write_out, &out, page.width, page.height);
    break;
  case Kind::png:
    surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, int (page.width), int (page.height));
    break;
  }
  // No null check is needed: for a surface in error cairo returns a context in error, which the
  // status test after painting catches.
  cairo_t *cr = cairo_create (surface);
  cairo_matrix_t m;
  // A PNG is never turned, whatever orientation is passed.
  kv::page_matrix (kind == Kind::png ? GTK_PLOT_ORIENT_PORTRAIT : orientation, page,
                   source.width, source.height, &m);
  cairo_set_matrix (cr, &m);
  GtkObject *pc = gtk_plot_cairo_new (cr);
  // Takes over the new object's floating reference, which the unref after painting gives back.
  g_object_ref_sink (pc);
  if (kind == Kind::svg)
    kv::cairo_note_texts (GTK_PLOT_CAIRO (pc), &notes);
  // Raster strokes cost more gathered; page operations cost less.
  kv::cairo_batch_shapes (GTK_PLOT_CAIRO (pc), kind != Kind::png);
  gboolean painted = source.paint (GTK_PLOT_PC (pc));
  // Detaches the painter from the context first, so that a reference still held elsewhere does not
  // leave it pointing at a destroyed cr.
  gtk_plot_cairo_set_cairo (GTK_PLOT_CAIRO (pc), nullptr);
  g_object_unref (pc);
  // Read while cr still exists; drawing errors stick to the context, so one test covers the whole
  // painting.
  bool ok = painted && cairo_status (cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy (cr);
  if (kind == Kind::png && ok)
    ok = cairo_surface_write_to_png_stream (surface, write_out, &out) == CAIRO_STATUS_SUCCESS;
  // Finishing makes cairo send the rest of the PDF or SVG through write_out, so out and svg must
  // still be in place, and the status below includes errors from those last writes.
  cairo_surface_finish (surface);
  ok = ok && cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy (surface);
  if (kind == Kind::svg) {
    // Possible only after the finish, since the closing tag is not written before. With held
    // cleared, write_out then sends the whole text to the file; if that fails, out.failed makes
    // close() return false.
    add_text_layer (&svg, notes);
    out.held = nullptr;
    if (ok)
      write_out (&out, reinterpret_cast<const unsigned char *> (svg.data ()), unsigned (svg.size ()));
  }
  // Called after a failed painting too, since it also closes the stream and removes the temporary.
  // Such a failure is therefore reported with this same warning.
  if (!out.close (ok)) {
    g_warning ("ERROR: Cannot write file: %s", file_name);
    return FALSE;
  }
  return TRUE;
}

// The lambda keeps a bare pointer and takes no reference, so the source must be used while the
// caller's plot is alive.
Source
plot_source (GtkPlot *plot)
{
  GtkAllocation a = GTK_WIDGET (plot)->allocation;
  return {a.width, a.height, [plot] (GtkPlotPC *pc) { return kv::plot::export_through (plot, pc); }};
}

gboolean
export_plot (GtkPlot *plot, const gchar *file_name, Kind kind, gint orientation, kv::PageSize page)
{
  // Besides warning the user, this keeps zero out of the divisions in page_matrix.
  if (!kv::plot::has_size (plot, file_name))
    return FALSE;
  return export_cairo (plot_source (plot), file_name, kind, orientation, page);
}

// The page is painted in its pixels, whatever the widget's allocation: a canvas given
// more room than its page, or none, still fills the output with its page.
gboolean
export_canvas (GtkPlotCanvas *canvas, const gchar *file_name, Kind kind, gint orientation,
               kv::PageSize page)
{
  Source source;
  source.width = canvas->pixmap_width;
  source.height = canvas->pixmap_height;
  source.paint = [canvas] (GtkPlotPC *pc) {
    // The page's texts are laid out with the fonts they are drawn in.
    kv::CairoMeasureScope measure (true);
    return kv::canvas::paint_with (canvas, pc);
  };
  // These sizes become divisors in page_matrix. The allocation is not tested, since a canvas that
  // was never shown can still be exported.
  if (source.width < 1 || source.height < 1) {
    g_warning ("Cannot export %s: the canvas has no size", file_name);
    return FALSE;
  }
  return export_cairo (source, file_name, kind, orientation, page);
}

} // namespace

extern "C" {

gboolean
gtk_plot_export_pdf (GtkPlot *plot, const gchar *file_name, gint orientation, gint page_size)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_plot (plot, file_name, Kind::pdf, orientation, kv::page_points (page_size));
}

// A unit outside the known ones is taken as points here, whereas the PostScript export refuses it.
gboolean
gtk_plot_export_pdf_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                               gint units, gint width, gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_plot (plot, file_name, Kind::pdf, orientation,
                       kv::page_points (units, width, height));
}

gboolean
gtk_plot_export_svg (GtkPlot *plot, const gchar *file_name, gint orientation, gint page_size)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_plot (plot, file_name, Kind::svg, orientation, kv::page_points (page_size));
}

gboolean
gtk_plot_export_svg_with_size (GtkPlot *plot, const gchar *file_name, gint orientation,
                               gint units, gint width, gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_plot (plot, file_name, Kind::svg, orientation,
                       kv::page_points (units, width, height));
}

// Width and height are the image's pixels, not the plot's: a 400 x 300 plot exported at 800 x 600
// is drawn at twice its scale, not enlarged afterwards from screen pixels.
gboolean
gtk_plot_export_png (GtkPlot *plot, const gchar *file_name, gint width, gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT (plot), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  // cairo's image surfaces stop at 32767 pixels a side.
  kv_return_val_if_fail (width > 0 && width <= 32767, FALSE);
  kv_return_val_if_fail (height > 0 && height <= 32767, FALSE);
  return export_plot (plot, file_name, Kind::png, GTK_PLOT_ORIENT_PORTRAIT,
                       {double (width), double (height)});
}

gboolean
gtk_plot_canvas_export_pdf (GtkPlotCanvas *canvas, const gchar *file_name, gint orientation,
                            gint page_size)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_canvas (canvas, file_name, Kind::pdf, orientation, kv::page_points (page_size));
}

gboolean
gtk_plot_canvas_export_pdf_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                      gint orientation, gint units, gint width, gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_canvas (canvas, file_name, Kind::pdf, orientation,
                        kv::page_points (units, width, height));
}

gboolean
gtk_plot_canvas_export_svg (GtkPlotCanvas *canvas, const gchar *file_name, gint orientation,
                            gint page_size)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_canvas (canvas, file_name, Kind::svg, orientation, kv::page_points (page_size));
}

gboolean
gtk_plot_canvas_export_svg_with_size (GtkPlotCanvas *canvas, const gchar *file_name,
                                      gint orientation, gint units, gint width, gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  return export_canvas (canvas, file_name, Kind::svg, orientation,
                        kv::page_points (units, width, height));
}

// The page is stretched to the requested pixels on each axis separately, so keeping its
// proportions is up to the caller.
gboolean
gtk_plot_canvas_export_png (GtkPlotCanvas *canvas, const gchar *file_name, gint width,
                            gint height)
{
  kv_return_val_if_fail (GTK_IS_PLOT_CANVAS (canvas), FALSE);
  kv_return_val_if_fail (file_name != NULL, FALSE);
  kv_return_val_if_fail (width > 0 && width <= 32767, FALSE);
  kv_return_val_if_fail (height > 0 && height <= 32767, FALSE);
  return export_canvas (canvas, file_name, Kind::png, GTK_PLOT_ORIENT_PORTRAIT,
                        {double (width), double (height)});
}

} // extern "C"

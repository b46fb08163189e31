// The PostScript font table: lookups by name and family, the family list and its
// reference count, added fonts, and screen fonts through the font cache.
#include "korvane/gtkpsfont.h"

#include <cstring>
#include <string_view>
#include <unordered_set>

#include "frame/kvcheck.h"
#include "frame/kvlogtext.h"
#include "plot/kvfontcache.h"
#include "plot/kvpsfont.h"

namespace {

// The record's string fields are plain gchar *, so literals need the const cast away. The literals
// themselves stay constant: code that gets a built-in record must not write to its strings or free
// them.
#define S(x) const_cast<gchar *> (x)

// Constant-initialised: the library runs no constructors at load time.
GtkPSFont builtin_fonts[] = {
  {S ("Times-Roman"), S ("Times-Roman"), S ("Times-Roman"), {S ("-adobe-times-medium-r-normal"), nullptr}, FALSE, FALSE},
  {S ("Times-Italic"), S ("Times-Italic"), S ("Times-Roman"), {S ("-adobe-times-medium-i-normal"), nullptr}, TRUE, FALSE},
  {S ("Times-Bold"), S ("Times-Bold"), S ("Times-Roman"), {S ("-adobe-times-bold-r-normal"), nullptr}, FALSE, TRUE},
  {S ("Times-BoldItalic"), S ("Times-BoldItalic"), S ("Times-Roman"), {S ("-adobe-times-bold-i-normal"), nullptr}, TRUE, TRUE},
  {S ("AvantGarde-Book"), S ("AvantGarde-Book"), S ("AvantGarde"), {S ("-adobe-avantgarde-book-r-normal"), S ("-schumacher-clean-medium-r-normal")}, FALSE, FALSE},
  {S ("AvantGarde-BookOblique"), S ("AvantGarde-BookOblique"), S ("AvantGarde"), {S ("-adobe-avantgarde-book-o-normal"), S ("-schumacher-clean-medium-i-normal")}, TRUE, FALSE},
  {S ("AvantGarde-Demi"), S ("AvantGarde-Demi"), S ("AvantGarde"), {S ("-adobe-avantgarde-demibold-r-normal"), S ("-schumacher-clean-bold-r-normal")}, FALSE, TRUE},
  {S ("AvantGarde-DemiOblique"), S ("AvantGarde-DemiOblique"), S ("AvantGarde"), {S ("-adobe-avantgarde-demibold-o-normal"), S ("-schumacher-clean-bold-i-normal")}, TRUE, TRUE},
  {S ("Bookman-Light"), S ("Bookman-Light"), S ("Bookman"), {S ("-adobe-bookman-light-r-normal"), S ("-adobe-times-medium-r-normal")}, FALSE, FALSE},
  {S ("Bookman-LightItalic"), S ("Bookman-LightItalic"), S ("Bookman"), {S ("-adobe-bookman-light-i-normal"), S ("-adobe-times-medium-i-normal")}, TRUE, FALSE},
  {S ("Bookman-Demi"), S ("Bookman-Demi"), S ("Bookman"), {S ("-adobe-bookman-demibold-r-normal"), S ("-adobe-times-bold-r-normal")}, FALSE, TRUE},
  {S ("Bookman-DemiItalic"), S ("Bookman-DemiItalic"), S ("Bookman"), {S ("-adobe-bookman-demibold-i-normal"), S ("-adobe-times-bold-i-normal")}, TRUE, TRUE},
  {S ("Courier"), S ("Courier"), S ("Courier"), {S ("-adobe-courier-medium-r-normal"), nullptr}, FALSE, FALSE},
  {S ("Courier-Oblique"), S ("Courier-Oblique"), S ("Courier"), {S ("-adobe-courier-medium-o-normal"), nullptr}, TRUE, FALSE},
  {S ("Courier-Bold"), S ("Courier-Bold"), S ("Courier"), {S ("-adobe-courier-bold-r-normal"), nullptr}, FALSE, TRUE},
  {S ("Courier-BoldOblique"), S ("Courier-BoldOblique"), S ("Courier"), {S ("-adobe-courier-bold-o-normal"), nullptr}, TRUE, TRUE},
  {S ("Helvetica"), S ("Helvetica"), S ("Helvetica"), {S ("-adobe-helvetica-medium-r-normal"), nullptr}, FALSE, FALSE},
  {S ("Helvetica-Oblique"), S ("Helvetica-Oblique"), S ("Helvetica"), {S ("-adobe-helvetica-medium-o-normal"), nullptr}, TRUE, FALSE},
  {S ("Helvetica-Bold"), S ("Helvetica-Bold"), S ("Helvetica"), {S ("-adobe-helvetica-bold-r-normal"), nullptr}, FALSE, TRUE},
  {S ("Helvetica-BoldOblique"), S ("Helvetica-BoldOblique"), S ("Helvetica"), {S ("-adobe-helvetica-bold-o-normal"), nullptr}, TRUE, TRUE},
  {S ("Helvetica-Narrow"), S ("Helvetica-Narrow"), S ("Helvetica-Narrow"), {S ("-adobe-helvetica-medium-r-normal"), nullptr}, FALSE, FALSE},
  {S ("Helvetica-Narrow-Oblique"), S ("Helvetica-Narrow-Oblique"), S ("Helvetica-Narrow"), {S ("-adobe-helvetica-medium-o-normal"), nullptr}, TRUE, FALSE},
  {S ("Helvetica-Narrow-Bold"), S ("Helvetica-Narrow-Bold"), S ("Helvetica-Narrow"), {S ("-adobe-helvetica-bold-r-normal"), nullptr}, FALSE, TRUE},
  {S ("Helvetica-Narrow-BoldOblique"), S ("Helvetica-Narrow-BoldOblique"), S ("Helvetica-Narrow"), {S ("-adobe-helvetica-bold-o-normal"), nullptr}, TRUE, TRUE},
  {S ("NewCenturySchoolbook-Roman"), S ("NewCenturySchlbk-Roman"), S ("NewCenturySchlbk"), {S ("-adobe-new century schoolbook-medium-r-normal"), nullptr}, FALSE, FALSE},
  {S ("NewCenturySchoolbook-Italic"), S ("NewCenturySchlbk-Italic"), S ("NewCenturySchlbk"), {S ("-adobe-new century schoolbook-medium-i-normal"), nullptr}, TRUE, FALSE},
  {S ("NewCenturySchoolbook-Bold"), S ("NewCenturySchlbk-Bold"), S ("NewCenturySchlbk"), {S ("-adobe-new century schoolbook-bold-r-normal"), nullptr}, FALSE, TRUE},
  {S ("NewCenturySchoolbook-BoldItalic"), S ("NewCenturySchlbk-BoldItalic"), S ("NewCenturySchlbk"), {S ("-adobe-new century schoolbook-bold-i-normal"), nullptr}, TRUE, TRUE},
  {S ("Palatino-Roman"), S ("Palatino-Roman"), S ("Lucida"), {S ("-adobe-palatino-medium-r-normal"), S ("-*-lucidabright-medium-r-normal")}, FALSE, FALSE},
  {S ("Palatino-Italic"), S ("Palatino-Italic"), S ("Lucida"), {S ("-adobe-palatino-medium-i-normal"), S ("-*-lucidabright-medium-i-normal")}, TRUE, FALSE},
  {S ("Palatino-Bold"), S ("Palatino-Bold"), S ("Lucida"), {S ("-adobe-palatino-bold-r-normal"), S ("-*-lucidabright-demibold-r-normal")}, FALSE, TRUE},
  {S ("Palatino-BoldItalic"), S ("Palatino-BoldItalic"), S ("Lucida"), {S ("-adobe-palatino-bold-i-normal"), S ("-*-lucidabright-demibold-i-normal")}, TRUE, TRUE},
  {S ("Symbol"), S ("Symbol"), S ("Symbol"), {S ("-adobe-symbol-medium-r-normal"), S ("-*-symbol-medium-r-normal")}, FALSE, FALSE},
  {S ("ZapfChancery-MediumItalic"), S ("ZapfChancery-MediumItalic"), S ("ZapfChancery"), {S ("-adobe-zapf chancery-medium-i-normal"), S ("-*-itc zapf chancery-medium-i-normal")}, FALSE, FALSE},
  {S ("ZapfDingbats"), S ("ZapfDingbats"), S ("ZapfDingbats"), {S ("-adobe-zapf dingbats-medium-r-normal"), S ("-*-itc zapf dingbats-*-*-*")}, FALSE, FALSE},
};

#undef S

constexpr int n_builtin = G_N_ELEMENTS (builtin_fonts);

bool initialized = false;
int ref_count = 0;
GList *added_fonts = nullptr;   // GtkPSFont *, in the order added
GList *retired_fonts = nullptr; // added records released from the table; callers may still hold them
// The list owns its cells but not the strings, which belong to the font records, so dropping it
// takes g_list_free and nothing more.
GList *families = nullptr;      // const gchar *, each family once
int num_families = 0;

// Either name finds a record, compared exactly and with case: "NewCenturySchoolbook-Bold" and
// "NewCenturySchlbk-Bold" give the same one.
bool
matches (const GtkPSFont *font, const char *name)
{
  return strcmp (font->fontname, name) == 0 || strcmp (font->psname, name) == 0;
}

// Built-in records are tried first, so an added font that reuses a built-in name is not reached by
// name; among added fonts the earliest wins. A miss gives null and leaves the fallback to the
// caller. The name must not be null.
GtkPSFont *
lookup (const char *name)
{
  for (GtkPSFont &font : builtin_fonts)
    if (matches (&font, name))
      return &font;
  for (GList *l = added_fonts; l; l = l->next)
    if (matches (static_cast<GtkPSFont *> (l->data), name))
      return static_cast<GtkPSFont *> (l->data);
  return nullptr;
}

GtkPSFont *
courier ()
{
  return lookup ("Courier");
}

// A missing font is reported once per name (kept by hash, for a bounded number of names):
// a plot asks for its fonts on every paint, once per tick label.
bool
first_report (const char *name)
{
  static std::unordered_set<std::size_t> *reported = nullptr;
  constexpr std::size_t max_reported = 1024;
  if (!reported)
    reported = new std::unordered_set<std::size_t> ();
  if (reported->size () >= max_reported)
    return false;
  // insert reports true just for a hash not seen before. Two names with the same hash count as
  // one, and the second then goes unreported.
  return reported->insert (std::hash<std::string_view> () (name)).second;
}

// Families of the built-in records, then of the added ones, each once, in first-seen order.
template <class F>
void
for_each_family (F visit)
{
  GList *seen = nullptr;
  auto offer = [&] (const char *family) {
    // A repeated family returns true, meaning go on, without reaching the visitor: the four Times
    // rows produce one visit.
    for (GList *l = seen; l; l = l->next)
      if (strcmp (static_cast<const char *> (l->data), family) == 0)
        return true;
    seen = g_list_append (seen, const_cast<char *> (family));
    return visit (family);
  };
  bool going = true;
  for (int i = 0; going && i < n_builtin; ++i)
    going = offer (builtin_fonts[i].family);
  for (GList *l = added_fonts; going && l; l = l->next)
    going = offer (static_cast<GtkPSFont *> (l->data)->family);
  g_list_free (seen);
}

} // namespace

namespace kv {

// Row order in the built-in table fixes these numbers, and the markup reader's digit escapes use
// them: 0 is Times-Roman, 1 AvantGarde, 7 Lucida, 9 ZapfChancery. Moving a family changes what
// existing labels select. An index past the last family gives null.
const char *
psfont_family_at (int index)
{
  if (index < 0)
    return nullptr;
  if (initialized && ref_count > 0)
    return static_cast<const char *> (g_list_nth_data (families, (guint) index));
  // The markup may change families before any widget has initialised the table.
  const char *found = nullptr;
  // Counts distinct families, not rows. For index 1, Times-Roman raises i to 1, the other Times
  // rows are skipped, and AvantGarde matches and stops the walk by returning false.
  int i = 0;
  for_each_family ([&] (const char *family) {
    if (i++ == index) {
      found = family;
      return false;
    }
    return true;
  });
  return found;
}

GtkPSFont *
psfont_resolve (const char *name)
{
  return gtk_psfont_get_font (name ? name : "Helvetica");
}

} // namespace kv

extern "C" {

// The font cache tries these in order after a record's own X names have failed. The first is a
// prefix completed with size and charset; "fixed" is an alias that loads under its bare name.
const gchar *last_resort_fonts[2] = {"-adobe-courier-medium-r-normal", "fixed"};

// Returns 1 from the call that builds the family list and 0 from nested calls, which just raise
// the count. Each call needs its own gtk_psfont_unref.
gint
gtk_psfont_init (void)
{
  ++ref_count;
  if (ref_count > 1)
    return 0;
  initialized = true;
  g_list_free (families);
  families = nullptr;
  num_families = 0;
  for_each_family ([] (const char *family) {
    families = g_list_append (families, const_cast<char *> (family));
    ++num_families;
    return true;
  });
  return 1;
}

void
gtk_psfont_unref (void)
{
  if (ref_count <= 0) {
    ref_count = 0; // an unmatched release never drives the count negative
    return;
  }
  // Teardown waits for the last holder, since gtk_psfont_get_families hands out the list itself
  // and not a copy.
  if (--ref_count > 0)
    return;
  g_list_free (families);
  families = nullptr;
  num_families = 0;
  // The cells move to the retired list, so added_fonts has to be cleared or both would share them.
  // Record pointers stay valid, but asking for one of these fonts by name now gives Courier.
  retired_fonts = g_list_concat (retired_fonts, added_fonts);
  added_fonts = nullptr;
  initialized = false;
  // Destroys the cache's entries, so a ScreenFont pointer taken from it earlier must not be used
  // after this. A GdkFont from gtk_psfont_get_gdkfont carries its own reference and survives.
  kv::font_cache_clear ();
}

GtkPSFont *
gtk_psfont_get_font (const gchar *name)
{
  kv_return_val_if_fail (name != NULL, nullptr);
  if (GtkPSFont *font = lookup (name))
    return font;
  GtkPSFont *fallback = courier ();
  if (fallback) {
    if (first_report (name))
      g_message ("Font %s not found, using Courier instead.", kv::log_text (name).c_str ());
  } else
    g_warning ("Error, couldn't locate font. Shouldn't happend.");
  return fallback;
}

// Same lookup and fallback as gtk_psfont_get_font but without the message. The string belongs to
// the record and must not be freed.
const gchar *
gtk_psfont_get_psfontname (const gchar *name)
{
  kv_return_val_if_fail (name != NULL, nullptr);
  GtkPSFont *font = lookup (name);
  if (!font)
    font = courier ();
  return font ? font->psname : "Courier";
}

// Looks for an exact style match in the family, built-in rows first. Without one it settles for
// the last record of that family, so Symbol asked for in bold still gives the built-in Symbol row
// if no other was added. Null means that no record has the family.
GtkPSFont *
gtk_psfont_find_by_family (const gchar *family, gboolean italic, gboolean bold)
{
  kv_return_val_if_fail (family != NULL, nullptr);
  GtkPSFont *fallback = nullptr;
  auto consider = [&] (GtkPSFont *font) {
    if (strcmp (font->family, family) != 0)
      return false;
    fallback = font;
    // The negations reduce each gboolean to 0 or 1, so any non-zero value counts as true.
    return !font->italic == !italic && !font->bold == !bold;
  };
  for (GtkPSFont &font : builtin_fonts)
    if (consider (&font))
      return &font;
  for (GList *l = added_fonts; l; l = l->next)
    if (consider (static_cast<GtkPSFont *> (l->data)))
      return static_cast<GtkPSFont *> (l->data);
  return fallback;
}

// An unknown name yields the Courier screen font. Null comes back when no display is open or no X
// font could be loaded.
GdkFont *
gtk_psfont_get_gdkfont (const gchar *name, gint height)
{
  kv_return_val_if_fail (name != NULL, nullptr);
  GtkPSFont *font = gtk_psfont_get_font (name);
  if (!font)
    return nullptr;
  kv::ScreenFont *screen = kv::screen_font (font, height);
  // The extra reference is the caller's to release with gdk_font_unref; the cache keeps its own.
  return screen->font ? gdk_font_ref (screen->font) : nullptr;
}

// Copies the strings, so the caller keeps its own. A name already in the table is accepted, but
// lookup returns the earlier record.
void
gtk_psfont_add_font (const gchar *fontname, const gchar *psname, const gchar *family,
                     const gchar *const *xfont, gboolean italic, gboolean bold)
{
  kv_return_if_fail (fontname != NULL);
  kv_return_if_fail (psname != NULL);
  kv_return_if_fail (family != NULL);
  GtkPSFont *font = g_new0 (GtkPSFont, 1);
  font->fontname = g_strdup (fontname);
  font->psname = g_strdup (psname);
  font->family = g_strdup (family);
  // A null array leaves both X names null from g_new0. A given array must have two readable
  // entries, either of which may be null because g_strdup passes null through.
  if (xfont) {
    font->xfont[0] = g_strdup (xfont[0]);
    font->xfont[1] = g_strdup (xfont[1]);
  }
  font->italic = italic;
  font->bold = bold;
  added_fonts = g_list_append (added_fonts, font);
}

// The list stays the table's property: callers must not free or change it, and it is gone after
// the last gtk_psfont_unref.
void
gtk_psfont_get_families (GList **families_out, gint *num_families_out)
{
  kv_return_if_fail (families_out != NULL);
  kv_return_if_fail (num_families_out != NULL);
  if (!initialized || ref_count <= 0) {
    g_warning ("PS fonts have not been initialized. Use gtk_psfont_init first.");
    return;
  }
  *families_out = families;
  *num_families_out = num_families;
}

} // extern "C"

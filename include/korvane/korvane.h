/* Korvane: umbrella header. Include this one. */
#ifndef KORVANE_H
#define KORVANE_H

#include <gtk/gtk.h>

#include <korvane/korvaneversion.h>

#include <korvane/gtkplotpc.h>
#include <korvane/gtkplottext.h>
#include <korvane/gtkpsfont.h>
#include <korvane/gtkplotgdk.h>
#include <korvane/gtkplotps.h>
#include <korvane/gtkplotcairo.h>
#include <korvane/gtkplotaxis.h>
#include <korvane/gtkplot.h>
#include <korvane/gtkplotexport.h>
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotpolar.h>
#include <korvane/gtkplot3d.h>
#include <korvane/gtkplotcanvas.h>
#include <korvane/gtkplotsurface.h>
#include <korvane/gtkplotcsurface.h>
#include <korvane/gtkplotbar.h>
#include <korvane/gtkplotbox.h>
#include <korvane/gtkplotflux.h>

#include <korvane/gtkitementry.h>
#include <korvane/gtkcombobox.h>
#include <korvane/gtktogglecombo.h>
#include <korvane/gtkbordercombo.h>
#include <korvane/gtkcolorcombo.h>
#include <korvane/gtkfontcombo.h>
#include <korvane/gtkcheckitem.h>
#include <korvane/gtksheet.h>
#include <korvane/gtkiconlist.h>
#include <korvane/gtkdirtree.h>
#include <korvane/gtkfilelist.h>
#include <korvane/gtkiconfilesel.h>

#endif

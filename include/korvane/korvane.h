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
#include <korvane/gtkplotaxis.h>
#include <korvane/gtkplot.h>
#include <korvane/gtkplotexport.h>
#include <korvane/gtkplotdata.h>
#include <korvane/gtkplotpolar.h>
#include <korvane/gtkplot3d.h>

#include <korvane/gtkitementry.h>
#include <korvane/gtksheet.h>

#endif

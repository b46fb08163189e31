// Tear-down helpers. GTK 2 may run `destroy` twice (explicit destroy, then dispose
// at the last unref), so every release clears its pointer and happens once.
#pragma once

#include <gtk/gtk.h>

namespace kv {

// Drops a reference we own (taken with g_object_ref_sink) and clears the pointer.
template <class T>
void
clear_object (T **object)
{
  if (*object) {
    T *o = *object;
    *object = nullptr;
    g_object_unref (o);
  }
}

// Destroys a child widget we created and clears the pointer.
inline void
clear_widget (GtkWidget **widget)
{
  if (*widget) {
    GtkWidget *w = *widget;
    *widget = nullptr;
    gtk_widget_destroy (w);
  }
}

// Frees memory we own with `release` and clears the pointer.
template <class T, class F>
void
clear_pointer (T **pointer, F release)
{
  if (*pointer) {
    T *p = *pointer;
    *pointer = nullptr;
    release (p);
  }
}

// Chains a destroy handler to the registered parent class's one.
inline void
chain_destroy (gpointer parent_class, GtkObject *object)
{
  GtkObjectClass *klass = GTK_OBJECT_CLASS (parent_class);
  if (klass && klass->destroy)
    klass->destroy (object);
}

// Chains a finalize handler to the registered parent class's one.
inline void
chain_finalize (gpointer parent_class, GObject *object)
{
  GObjectClass *klass = G_OBJECT_CLASS (parent_class);
  if (klass && klass->finalize)
    klass->finalize (object);
}

} // namespace kv

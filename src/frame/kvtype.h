// Class and boxed-type registration, and per-instance private C++ state.
#pragma once

#include <new>

#include <gtk/gtk.h>

namespace kv {

GtkType type_register_info (GtkType parent, const char *name, guint object_size,
                            guint class_size, GtkClassInitFunc class_init,
                            GtkObjectInitFunc object_init);

namespace detail {
template <class F> struct record_of;
template <class R> struct record_of<void (*) (R *)> {
  using type = R;
};
} // namespace detail

// Registers an object class derived from `parent` through the toolkit's unique-type
// registration; record sizes come from the initialisers' argument types. Call it from
// `_get_type` while the static identifier is still 0:
//   type = kv::type_register<gtk_sheet_class_init, gtk_sheet_init> (GTK_TYPE_CONTAINER, "GtkSheet");
template <auto ClassInit, auto InstanceInit>
GtkType
type_register (GtkType parent, const char *name)
{
  using Klass = typename detail::record_of<decltype (ClassInit)>::type;
  using Instance = typename detail::record_of<decltype (InstanceInit)>::type;
  struct Trampolines {
    static void class_init (gpointer klass) { ClassInit (static_cast<Klass *> (klass)); }
    static void instance_init (GTypeInstance *instance, gpointer)
    {
      InstanceInit (reinterpret_cast<Instance *> (instance));
    }
  };
  return type_register_info (parent, name, sizeof (Instance), sizeof (Klass),
                             Trampolines::class_init, Trampolines::instance_init);
}

// Registers a plain value type that travels through signals.
GType boxed_type_register (const char *name, GBoxedCopyFunc copy, GBoxedFreeFunc free);

// C++ state that callers never see lives in the instance's private area:
//   class_init:  kv::private_class_init<State> (klass);
//   init:        kv::private_construct<State> (obj, TYPE);
//   finalize:    kv::private_destruct<State> (obj, TYPE);   (runs once)
//   anywhere:    kv::private_get<State> (obj, TYPE)
template <class T>
void
private_class_init (gpointer klass)
{
  g_type_class_add_private (klass, sizeof (T));
}

template <class T>
T *
private_get (gpointer instance, GType type)
{
  return static_cast<T *> (g_type_instance_get_private (static_cast<GTypeInstance *> (instance), type));
}

template <class T>
T *
private_construct (gpointer instance, GType type)
{
  return new (private_get<T> (instance, type)) T ();
}

template <class T>
void
private_destruct (gpointer instance, GType type)
{
  private_get<T> (instance, type)->~T ();
}

} // namespace kv

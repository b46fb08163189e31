// The class conventions, exercised through a small class built on them.
#include "frame/kvframe.h"
#include "kvtest.h"

#include <gtest/gtest.h>

namespace {

// The parent instance comes first so that a Probe pointer can be cast to GtkWidget. Both text and
// owned belong to the probe and become null once destroy has run.
struct Probe {
  GtkWidget widget;
  gchar *text;
  GtkObject *owned;
};

// The class mirrors the instance layout: parent class first, then the slot whose offset the "veto"
// signal is registered with.
struct ProbeClass {
  GtkWidgetClass parent_class;
  gboolean (*veto) (Probe *probe, gint value);
};

enum { VETO, LAST_SIGNAL };
guint probe_signals[LAST_SIGNAL];
gpointer probe_parent_class;
int class_inits;
int destroy_runs;

GtkType probe_get_type ();
#define PROBE(obj) GTK_CHECK_CAST (obj, probe_get_type (), Probe)
#define IS_PROBE(obj) GTK_CHECK_TYPE (obj, probe_get_type ())

// Destroy can run more than once on the same object, so releasing a field also nulls it and a
// second pass finds nothing to free. The parent's handler is chained last, after the probe's own
// fields are gone.
void
probe_destroy (GtkObject *object)
{
  kv_return_if_fail (object != NULL);
  kv_return_if_fail (IS_PROBE (object));
  Probe *probe = PROBE (object);
  ++destroy_runs;
  kv::clear_pointer (&probe->text, g_free);
  kv::clear_object (&probe->owned);
  kv::chain_destroy (probe_parent_class, object);
}

void
probe_class_init (ProbeClass *klass)
{
  ++class_inits;
  // Kept for probe_destroy, which needs the parent class to chain up.
  probe_parent_class = gtk_type_class (gtk_widget_get_type ());
  GTK_OBJECT_CLASS (klass)->destroy = probe_destroy;
  probe_signals[VETO] = gtk_signal_new ("veto", GTK_RUN_LAST, probe_get_type (),
                                        GTK_SIGNAL_OFFSET (ProbeClass, veto),
                                        kv_marshal_BOOLEAN__INT, GTK_TYPE_BOOL, 1, GTK_TYPE_INT);
  // With no default handler, a return value can only come from connected handlers, which the
  // no-handler case of the veto test depends on.
  klass->veto = nullptr;
}

void
probe_init (Probe *probe)
{
  gtk_widget_set_has_window (GTK_WIDGET (probe), FALSE);
  probe->text = g_strdup ("probe");
  // gtk_adjustment_new returns a floating object; sinking it leaves the probe with exactly one
  // reference to drop in destroy.
  probe->owned = GTK_OBJECT (g_object_ref_sink (gtk_adjustment_new (0, 0, 1, 0.1, 0.1, 0)));
}

GtkType
probe_get_type ()
{
  // Zero means not registered yet; the first call registers the type and later calls return the
  // stored id.
  static GtkType type = 0;
  if (!type)
    type = kv::type_register<probe_class_init, probe_init> (gtk_widget_get_type (),
                                                            "KvTestProbe");
  return type;
}

// Filled in at run time by probe_length, so the expected log text stays right when code above it
// moves.
int probe_check_line;

gint
probe_length (Probe *probe)
{
  // The value must be the line of the check directly below, so nothing may be put between the two
  // statements.
  probe_check_line = __LINE__ + 1;
  kv_return_val_if_fail (IS_PROBE (probe), -1);
  return (gint) strlen (probe->text);
}

// Answers TRUE only when the emitted value equals the number packed into data, so one function can
// serve as several handlers that disagree.
gboolean
answer (Probe *, gint value, gpointer data)
{
  return value == GPOINTER_TO_INT (data);
}

TEST (Frame, GetTypeRegistersOnce)
{
  GtkType first = probe_get_type ();
  EXPECT_NE (first, 0u);
  EXPECT_EQ (probe_get_type (), first);
  EXPECT_EQ (g_type_from_name ("KvTestProbe"), first);
  EXPECT_TRUE (g_type_is_a (first, GTK_TYPE_WIDGET));
  GtkWidget *a = GTK_WIDGET (gtk_type_new (first));
  GtkWidget *b = GTK_WIDGET (gtk_type_new (first));
  EXPECT_EQ (class_inits, 1);
  gtk_widget_destroy (g_object_ref_sink (a));
  gtk_widget_destroy (g_object_ref_sink (b));
  g_object_unref (a);
  g_object_unref (b);
}

TEST (Frame, FailedCheckLogsOneCriticalInToolkitWords)
{
  GtkWidget *label = gtk_label_new ("x");
  g_object_ref_sink (label);
  // A null pointer and a live widget of another type must both fail IS_PROBE and produce the same
  // message.
  for (gpointer bad : {static_cast<gpointer> (nullptr), static_cast<gpointer> (label)}) {
    kvtest::LogCapture log;
    EXPECT_EQ (probe_length (static_cast<Probe *> (bad)), -1);
    ASSERT_EQ (log.entries ().size (), 1u);
    EXPECT_EQ (log.entries ()[0].level, G_LOG_LEVEL_CRITICAL);
    EXPECT_EQ (log.entries ()[0].domain, "");
    EXPECT_EQ (log.entries ()[0].message,
               kvtest::assertion_text ("frame_test.cpp", probe_check_line, "probe_length",
                                       "IS_PROBE (probe)"));
  }
  g_object_unref (label);
}

TEST (Frame, CheckNamesTheSourceFileNotItsPath)
{
  // The static_assert also proves that source_name can be evaluated at compile time.
  static_assert (kv::source_name ("/a/b/src/sheet/gtksheet.cpp")[0] == 'g');
  EXPECT_STREQ (kv::source_name ("/a/b/src/sheet/gtksheet.cpp"), "gtksheet.cpp");
  EXPECT_STREQ (kv::source_name ("gtkplot.cpp"), "gtkplot.cpp");
}

TEST (Frame, VetoSignalProceedsWithoutHandlersAndObeysTheLast)
{
  GtkWidget *w = GTK_WIDGET (g_object_ref_sink (gtk_type_new (probe_get_type ())));
  EXPECT_TRUE (kv::signal_emit_veto (w, probe_signals[VETO], 7)) << "no handler: proceed";

  gulong no = g_signal_connect (w, "veto", G_CALLBACK (answer), GINT_TO_POINTER (1));
  EXPECT_FALSE (kv::signal_emit_veto (w, probe_signals[VETO], 7)) << "handler says FALSE";
  EXPECT_TRUE (kv::signal_emit_veto (w, probe_signals[VETO], 1)) << "handler says TRUE";

  // For value 7 the first handler compares with 1 and says FALSE, the second compares with 7 and
  // says TRUE; the later answer stands.
  gulong yes = g_signal_connect (w, "veto", G_CALLBACK (answer), GINT_TO_POINTER (7));
  EXPECT_TRUE (kv::signal_emit_veto (w, probe_signals[VETO], 7)) << "last handler wins";

  g_signal_handler_block (w, no);
  g_signal_handler_block (w, yes);
  // The value 3 matches neither handler, so one that still ran would turn the result into FALSE.
  EXPECT_TRUE (kv::signal_emit_veto (w, probe_signals[VETO], 3)) << "all blocked: proceed";

  gtk_widget_destroy (w);
  g_object_unref (w);
}

TEST (Frame, DestroyTwiceReleasesOnce)
{
  destroy_runs = 0;
  GtkWidget *w = GTK_WIDGET (g_object_ref_sink (gtk_type_new (probe_get_type ())));
  GtkObject *owned = PROBE (w)->owned;
  // The extra reference keeps the adjustment readable after the probe lets go: the count is 2 here
  // and 1 after destroy.
  g_object_ref (owned);
  gtk_widget_destroy (w);
  EXPECT_EQ (PROBE (w)->text, nullptr);
  EXPECT_EQ (PROBE (w)->owned, nullptr);
  EXPECT_EQ (G_OBJECT (owned)->ref_count, 1u) << "the probe's reference is dropped";
  g_object_unref (w); // dispose runs destroy a second time
  EXPECT_EQ (destroy_runs, 2);
  EXPECT_EQ (G_OBJECT (owned)->ref_count, 1u) << "and not dropped again";
  g_object_unref (owned);
}

struct Pair {
  int a, b;
};

// Allocates with GLib because the type is registered with g_free as its release function.
gpointer
pair_copy (gpointer p)
{
  return g_memdup2 (p, sizeof (Pair));
}

TEST (Frame, BoxedTypesCopyAndFree)
{
  // Static, so that running the test again in the same process does not register the name twice.
  static GType type = 0;
  if (!type)
    type = kv::boxed_type_register ("KvTestPair", pair_copy, g_free);
  EXPECT_TRUE (G_TYPE_IS_BOXED (type));
  Pair p{3, 4};
  auto *copy = static_cast<Pair *> (g_boxed_copy (type, &p));
  EXPECT_NE (copy, &p);
  EXPECT_EQ (copy->b, 4);
  g_boxed_free (type, copy);
}

} // namespace

namespace {

TEST (Frame, BadArgumentHarnessSeesEachCheck)
{
  kvtest::check_bad_calls ({KV_BAD (probe_length, Probe)});
}

} // namespace

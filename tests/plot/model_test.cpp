// Tick computation, scale mapping, autoscaling and label text, without a display.
#include "plot/plotlabel.h"
#include "plot/plotscale.h"
#include "plot/plotticks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace kv::plot;

namespace {

// Fills in what the cases vary; the limit fields keep the defaults of TickRequest unless a test
// sets them afterwards.
TickRequest
request (double min, double max, double step, int nminor, Scale scale = Scale::linear)
{
  TickRequest r;
  r.min = min;
  r.max = max;
  r.step = step;
  r.nminor = nminor;
  r.scale = scale;
  return r;
}

void
expect_values (const std::vector<double> &got, const std::vector<double> &want)
{
  // A fatal assertion leaves only this helper: it keeps the loop from indexing past a shorter
  // result, while the calling test goes on.
  ASSERT_EQ (got.size (), want.size ());
  // The tolerance is relative above 1 and absolute below: 1e-6 for a tick at 1000, but 1e-9 for
  // one at 0.01.
  for (size_t i = 0; i < want.size (); ++i)
    EXPECT_NEAR (got[i], want[i], 1e-9 * std::fmax (1.0, std::fabs (want[i]))) << "tick " << i;
}

struct TickCase {
  const char *name;
  TickRequest request;
  std::vector<double> major;
  std::vector<double> minor;
  // The step and minor count as compute_ticks hands them back, which can differ from the request:
  // a log step of 0.5 returns as 1.
  double step_after;
  int nminor_after;
};

TEST (PlotTicks, Table)
{
  // Without limits the ticks would be 0, 0.25, 0.5, 0.75 and 1. Beginning at 0.25 drops 0 but
  // keeps 0.25 itself, and ending at 0.8 drops 1.
  TickRequest limits = request (0, 1, 0.25, 0);
  limits.set_limits = true;
  limits.begin = 0.25;
  limits.end = 0.8;
  // On a linear axis the minor count divides each step, so one minor at step 0.1 falls on 0.05,
  // 0.15 and so on. A log axis ignores the requested count and reports 8, the multiples 2 to 9
  // within a decade, even when a zero step yields no ticks. Unusable steps or ends give empty sets
  // with the step handed back unchanged, whereas a zero-width range that lies on a multiple of the
  // step keeps its one tick.
  const TickCase cases[] = {
    {"unit range, step 0.1, one minor", request (0, 1, 0.1, 1),
     {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
     {0.05, 0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95}, 0.1, 1},
    {"step wider than the range", request (0.1, 0.2, 1, 1), {}, {}, 1, 1},
    {"limits", limits, {0.25, 0.5, 0.75}, {}, 0.25, 0},
    {"log decades", request (1, 1000, 1, 1, Scale::log10), {1, 10, 100, 1000},
     {2, 3, 4, 5, 6, 7, 8, 9, 20, 30, 40, 50, 60, 70, 80, 90, 200, 300, 400, 500, 600, 700, 800,
      900},
     1, 8},
    {"log half step becomes one", request (1, 100, 0.5, 0, Scale::log10), {1, 10, 100},
     {2, 3, 4, 5, 6, 7, 8, 9, 20, 30, 40, 50, 60, 70, 80, 90}, 1, 8},
    {"log range starting below the step keeps its low decades",
     request (0.01, 10, 1, 0, Scale::log10), {0.01, 0.1, 1, 10},
     {0.02, 0.03, 0.04, 0.05, 0.06, 0.07, 0.08, 0.09, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 2, 3,
      4, 5, 6, 7, 8, 9},
     1, 8},
    {"step zero", request (0, 1, 0, 1), {}, {}, 0, 1},
    {"log step zero", request (1, 100, 0, 1, Scale::log10), {}, {}, 0, 8},
    {"negative step", request (0, 1, -0.1, 1), {}, {}, -0.1, 1},
    {"not a number", request (NAN, 1, 0.1, 1), {}, {}, 0.1, 1},
    {"zero-width range", request (0.5, 0.5, 0.1, 1), {0.5}, {}, 0.1, 1},
  };
  for (const TickCase &c : cases) {
    // Names the case in failures raised inside expect_values too, where the case is not in scope.
    SCOPED_TRACE (c.name);
    TickSet t = compute_ticks (c.request);
    expect_values (t.major, c.major);
    expect_values (t.minor, c.minor);
    EXPECT_EQ (t.step, c.step_after);
    EXPECT_EQ (t.nminor, c.nminor_after);
  }
}

TEST (PlotTicks, FineStepsAndLargeOffsetsEndQuicklyWithASaneSet)
{
  // Each request would overwhelm a plain loop. The first asks for 1e15 major ticks. In the second,
  // neighbouring doubles near 1e20 are 16384 apart, so adding a step of 1 changes nothing and a
  // running sum would never advance.
  struct Case {
    const char *name;
    TickRequest request;
  } cases[] = {
    {"tiny step over a wide range", request (0, 1e6, 1e-9, 4)},
    {"large offset, step below the resolution", request (1e20, 1e20 + 1e5, 1, 9)},
    {"huge range", request (-1e300, 1e300, 1e-300, 1)},
    {"huge minor count", request (0, 1, 0.1, 2000000000)},
    {"log over the whole double range", request (1e-300, 1e300, 1e-3, 1, Scale::log10)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE (c.name);
    // The steady clock cannot jump when the system time is set, so the measured time is
    // trustworthy.
    auto start = std::chrono::steady_clock::now ();
    TickSet t = compute_ticks (c.request);
    double seconds =
      std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ();
    EXPECT_LT (seconds, 1.0);
    // Cutting the number of ticks down to the limits must not empty the set: at least two have to
    // remain.
    EXPECT_GE (t.major.size (), 2u);
    EXPECT_LE (t.major.size (), size_t (max_major_ticks));
    EXPECT_LE (t.minor.size (), size_t (max_minor_ticks));
    for (size_t i = 1; i < t.major.size (); ++i)
      EXPECT_LT (t.major[i - 1], t.major[i]) << "ascending, no repeats";
    for (double v : t.major) {
      EXPECT_TRUE (std::isfinite (v));
      // The slack is relative and points outwards through fabs, so it also widens a negative end;
      // for an end of 0 there is none.
      EXPECT_GE (v, c.request.min - std::fabs (c.request.min) * 1e-12);
      EXPECT_LE (v, c.request.max + std::fabs (c.request.max) * 1e-12);
    }
  }
}

TEST (PlotTicks, TinyRangeGetsNoTicksBeyondItsEnds)
{
  TickSet t = compute_ticks (request (0, 1e-11, 1e-12, 0));
  // Eleven ticks are the multiples 0 to 10 of the step. With a fixed tolerance such as 1e-9 at the
  // end, many ticks beyond 1e-11 would slip in.
  ASSERT_EQ (t.major.size (), 11u);
  EXPECT_LE (t.major.back (), 1e-11 * (1 + 1e-9));
}

TEST (PlotScale, LinearAndLogFractions)
{
  Range lin{0, 1, Scale::linear};
  EXPECT_DOUBLE_EQ (lin.fraction (0.25), 0.25);
  Range log{1, 100, Scale::log10};
  // Log fractions compare exponents: 10 lies halfway between 1 and 100. Values without a
  // logarithm, or a range starting below zero, give 0.
  EXPECT_DOUBLE_EQ (log.fraction (10), 0.5);
  EXPECT_EQ (log.fraction (0), 0.0);
  EXPECT_EQ (log.fraction (-5), 0.0);
  Range bad_log{-1, 100, Scale::log10};
  EXPECT_EQ (bad_log.fraction (10), 0.0);
}

TEST (PlotScale, RoundTripsAndDegenerateRangesStayFinite)
{
  const Range ranges[] = {
    {0, 1, Scale::linear},       {-5, 20, Scale::linear},  {3, 3, Scale::linear},
    {1, 1000, Scale::log10},     {7, 7, Scale::log10},     {1e-300, 1e300, Scale::log10},
    {-1e308, 1e308, Scale::linear}, {NAN, 1, Scale::linear}, {0, INFINITY, Scale::linear},
  };
  for (const Range &r : ranges) {
    for (double f : {0.0, 0.1, 0.5, 0.9, 1.0}) {
      // The round trip has to return f even for ranges of zero width or with a NaN or infinite
      // end, so such a range cannot simply collapse to one value.
      double v = r.value (f);
      ASSERT_TRUE (std::isfinite (v));
      double back = r.fraction (v);
      ASSERT_TRUE (std::isfinite (back));
      EXPECT_NEAR (back, f, 1e-9) << r.min << " " << r.max << " at " << f;
    }
    for (double v : {double (NAN), double (INFINITY), -double (INFINITY), 1e308, -1e308, 0.0}) {
      EXPECT_TRUE (std::isfinite (r.fraction (v)));
      // Even infinite data gives a bounded fraction, at most a million ranges away from the start.
      EXPECT_LE (std::fabs (r.fraction (v)), 1e6);
    }
  }
}

TEST (PlotScale, PixelRounding)
{
  // The fraction turns upwards just past .49, not at .5. Negative input is not rounded to the
  // nearest either: -3.2 gives -2.
  EXPECT_EQ (roundint (3.49), 3);
  EXPECT_EQ (roundint (3.4900001), 4);
  EXPECT_EQ (roundint (3.5), 4);
  EXPECT_EQ (roundint (-3.2), -2);
  EXPECT_EQ (roundint (NAN), 0);
  // Beyond the range of int just the sign and a large magnitude are required, not an exact value.
  EXPECT_GT (roundint (1e300), 1000000);
  EXPECT_LT (truncate (-INFINITY), -1000000);
}

AutoRange
scaled (std::initializer_list<double> data, Range current, bool *ok = nullptr)
{
  // The extent is seeded with the current range before the data is added, so the scaling can
  // depend on more than the data.
  Extent extent (current);
  for (double v : data)
    extent.add (v);
  // Zeroed because callers get this back even when autoscale declines.
  AutoRange out{0, 0, 0};
  bool done = autoscale (extent, current.scale, &out);
  if (ok)
    *ok = done;
  return out;
}

TEST (PlotScale, Autoscale)
{
  bool ok = false;
  AutoRange a = scaled ({0, 2.5, 10}, {0, 1, Scale::linear}, &ok);
  ASSERT_TRUE (ok);
  // The data spans 10, the step becomes 2, and each end is moved out by one step: 0 - 2 and 10 +
  // 2.
  EXPECT_NEAR (a.low, -2, 1e-12);
  EXPECT_NEAR (a.high, 12, 1e-12);
  EXPECT_NEAR (a.step, 2, 1e-12);

  AutoRange l = scaled ({3, 45, -7, 0}, {1, 10, Scale::log10}, &ok);
  ASSERT_TRUE (ok);
  EXPECT_NEAR (l.low, 0.1, 1e-15) << "from 1 (the seed), values <= 0 ignored";
  // The 45 is rounded up to the decade 100, and the low end lies one decade below 1.
  EXPECT_NEAR (l.high, 100, 1e-12);
  EXPECT_EQ (l.step, 1);

  // A single value has no spread to derive padding from. Zero rules out padding purely in
  // proportion to the value, and 1e300 rules out a fixed amount, which would vanish in rounding;
  // both ends must still move.
  for (Range current : {Range{0.5, 0.5, Scale::linear}, Range{0, 0, Scale::linear},
                        Range{-3, -3, Scale::linear}, Range{1e300, 1e300, Scale::linear}}) {
    AutoRange one = scaled ({current.min}, current, &ok);
    ASSERT_TRUE (ok) << current.min;
    EXPECT_TRUE (std::isfinite (one.low) && std::isfinite (one.high) && std::isfinite (one.step));
    EXPECT_LT (one.low, current.min);
    EXPECT_GT (one.high, current.min);
    EXPECT_GT (one.step, 0);
  }

  scaled ({}, {0, 1, Scale::linear}, &ok);
  EXPECT_FALSE (ok) << "no data: nothing to do";
  scaled ({-1, 0, double (NAN)}, {-5, -1, Scale::log10}, &ok);
  EXPECT_FALSE (ok) << "nothing positive on a log scale";
  scaled ({double (NAN), double (INFINITY)}, {0, 1, Scale::linear}, &ok);
  EXPECT_FALSE (ok);
  // The width would be 2e308, which is beyond the largest double.
  scaled ({-1e308, 1e308}, {0, 1, Scale::linear}, &ok);
  EXPECT_FALSE (ok) << "a range too wide to pad is left alone";
}

struct LabelCase {
  double value;
  LabelStyle style;
  int precision;
  // Expected text, including markup: in the power style the times sign is an x set in font \4, \N
  // returns to the label's font, and \S raises the exponent.
  const char *text;
};

TEST (PlotLabel, DefaultFormats)
{
  // 12345 becomes 1.23 times 10 to the 4. A value as small as 1e-20 is written like zero, with
  // exponent 0, instead of showing its own exponent.
  const LabelCase cases[] = {
    {250, LabelStyle::fixed, 1, "250.0"},
    {0.5, LabelStyle::fixed, 1, "0.5"},
    {-3, LabelStyle::fixed, 2, "-3.00"},
    {12345, LabelStyle::power, 2, "1.23\\4x\\N10\\S4"},
    {0.05, LabelStyle::power, 2, "5.00\\4x\\N10\\S-2"},
    {0, LabelStyle::power, 1, "0.0\\4x\\N10\\S0"},
    {1e-20, LabelStyle::power, 1, "0.0\\4x\\N10\\S0"},
    {1500, LabelStyle::exponential, 2, "1.50E+03"},
  };
  for (const LabelCase &c : cases) {
    char buffer[label_size];
    format_tick_label (buffer, sizeof buffer, c.value, c.style, c.precision);
    EXPECT_STREQ (buffer, c.text) << c.value;
  }
}

TEST (PlotLabel, LocaleDoesNotChangeTheDecimalPoint)
{
  const char *old = std::setlocale (LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string it returned.
  std::string saved = old ? old : "C";
  if (!std::setlocale (LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP () << "de_DE.UTF-8 is not installed";
  char buffer[label_size];
  format_tick_label (buffer, sizeof buffer, 0.5, LabelStyle::fixed, 1);
  // Restored before the check so that the following tests run in the original locale whatever the
  // outcome.
  std::setlocale (LC_NUMERIC, saved.c_str ());
  EXPECT_STREQ (buffer, "0.5");
}

TEST (PlotLabel, HugeValuesPrefixesAndSuffixesStayInTheBuffer)
{
  // The eight bytes beyond label_size are never offered to the functions; the Z at index
  // label_size shows whether a terminator or character was written past the end.
  char buffer[label_size + 8];
  memset (buffer, 'Z', sizeof buffer);
  // The number alone has 301 digits before the point, and 1000 decimals are requested. The result
  // is cut so that the terminator still fits.
  format_tick_label (buffer, label_size, 1e300, LabelStyle::fixed, 1000);
  EXPECT_EQ (strlen (buffer), label_size - 1);
  EXPECT_EQ (buffer[label_size], 'Z');

  std::string long_prefix (500, '%');
  format_tick_label (buffer, label_size, 2, LabelStyle::fixed, 0);
  // Works in place on the label formatted just before, here "2", so the formatting call has to
  // come first.
  decorate_tick_label (buffer, label_size, "%s%n", "%d");
  EXPECT_STREQ (buffer, "%s%n2%d") << "prefix and suffix are text, not formats";
  // Decorates the already decorated label again: the prefix alone fills the buffer, and a null
  // suffix adds nothing.
  decorate_tick_label (buffer, label_size, long_prefix.c_str (), nullptr);
  EXPECT_EQ (strlen (buffer), label_size - 1);
  EXPECT_EQ (buffer[label_size], 'Z');
}

} // namespace

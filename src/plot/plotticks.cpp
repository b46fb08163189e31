#include "plot/plotticks.h"

#include <cfloat>
#include <cmath>

namespace kv::plot {

namespace {

// Candidates within this distance outside the window still count. The fixed 1e-10 is
// scaled down for very fine steps (so a tiny range gets no ticks beyond its ends) and
// widened by a few units of the last place (so large values are not lost to rounding).
double
tolerance (double step, double wmin, double wmax)
{
  double tol = std::fmin (1e-10, std::fabs (step) * 1e-6);
  return tol + 4.0 * DBL_EPSILON * std::fmax (std::fabs (wmin), std::fabs (wmax));
}

// The next coarser step of the 1, 2, 5 sequence.
double
coarser (double step, int *phase)
{
  static const double factor[3] = {2.0, 2.5, 2.0};
  double next = step * factor[*phase];
  *phase = (*phase + 1) % 3;
  return next;
}

struct Window {
  double first, last; // first candidate, last candidate bound
  double lo, hi;      // acceptance window
};

Window
linear_window (const TickRequest &r, double step)
{
  Window w;
  if (r.set_limits) {
    w.lo = std::fmax (r.begin, r.min);
    w.hi = std::fmin (r.end, r.max);
    w.first = w.lo;
    w.last = w.hi;
  } else {
    w.lo = r.min;
    w.hi = r.max;
    w.first = std::floor (r.min / step) * step;
    w.last = std::ceil (r.max / step) * step;
  }
  return w;
}

void
linear_ticks (const TickRequest &r, TickSet &out)
{
  double step = r.step;
  Window w = linear_window (r, step);
  int phase = 0;
  // Coarsen until the candidates fit the cap (the count is estimated before visiting).
  for (;;) {
    double count = (w.last + 2.0 * std::fabs (step) - w.first) / step + 1.0;
    if (std::isfinite (w.first) && std::isfinite (w.last) && count <= max_major_ticks)
      break;
    step = coarser (step, &phase);
    if (!std::isfinite (step))
      return;
    w = linear_window (r, step);
  }

  double tol = tolerance (step, w.lo, w.hi);
  double bound = w.last + 2.0 * std::fabs (step);
  for (int n = 0; n <= max_major_ticks + 2; ++n) {
    double v = w.first + n * step;
    if (v > bound)
      break;
    if (v >= w.lo - tol && v <= w.hi + tol && (out.major.empty () || v != out.major.back ()))
      out.major.push_back (v);
  }

  if (r.nminor <= 0 || out.major.empty ())
    return;
  long long per = r.nminor;
  long long room = max_minor_ticks / (static_cast<long long> (out.major.size ()) + 1);
  if (per > room)
    per = room;
  if (per <= 0)
    return;
  double minor_step = step / (per + 1.0);
  size_t n_major = out.major.size ();
  for (size_t i = 0; i <= n_major; ++i) {
    double base = i < n_major ? out.major[i] - step : out.major[n_major - 1];
    for (long long k = 1; k <= per; ++k) {
      double v = base + k * minor_step;
      if (v >= w.lo - tol && v <= w.hi + tol && (out.minor.empty () || v != out.minor.back ()))
        out.minor.push_back (v);
    }
  }
}

void
log_ticks (const TickRequest &r, TickSet &out)
{
  // The bounds come from the step as given, before it is made whole decades.
  Window w = linear_window (r, r.step);
  // Rounding the start down to a multiple of the step would lose every decade below the
  // step (a range from 0.01 would start at 0 and then at last / 1000): a positive start
  // is kept as it is and rounded down to its decade below.
  double start = r.set_limits ? w.lo : r.min;
  if (start > 1e-12)
    w.first = start;
  if (w.last <= 1e-12)
    w.last = 0.01;
  if (w.first <= 1e-12)
    w.first = w.last / 1000.0;
  w.first = std::pow (10.0, std::floor (std::log10 (w.first)));
  w.lo = r.min;
  w.hi = r.max;
  if (!std::isfinite (w.first) || !std::isfinite (w.last) || !(w.first > 0.0))
    return;

  double step = out.step;
  if (!(step > 0.0))
    return;
  double bound = w.last + 2.0 * std::fabs (step);
  double decades = std::log10 (bound) - std::log10 (w.first);
  if (!std::isfinite (decades))
    return;
  if (decades / step + 1.0 > max_major_ticks)
    step = std::ceil (decades / max_major_ticks);

  double tol = tolerance (step, w.lo, w.hi);
  for (int n = 0; n <= max_major_ticks + 2; ++n) {
    double v = w.first * std::pow (10.0, n * step);
    if (!(v <= bound))
      break;
    if (v >= w.lo - tol && v <= w.hi + tol && (out.major.empty () || v != out.major.back ()))
      out.major.push_back (v);
  }

  if (out.major.empty ())
    return;
  size_t n_major = out.major.size ();
  for (size_t i = 0; i <= n_major; ++i) {
    double base = i < n_major ? out.major[i] / 10.0 : out.major[n_major - 1];
    for (int k = 1; k <= out.nminor; ++k) {
      double v = base * (k + 1);
      if (v >= w.lo - tol && v <= w.hi + tol && (out.minor.empty () || v != out.minor.back ()))
        out.minor.push_back (v);
    }
  }
}

} // namespace

TickSet
compute_ticks (const TickRequest &r)
{
  TickSet out;
  out.step = r.step;
  out.nminor = r.nminor;
  bool finite = std::isfinite (r.min) && std::isfinite (r.max) &&
                (!r.set_limits || (std::isfinite (r.begin) && std::isfinite (r.end)));

  if (r.scale == Scale::log10) {
    if (r.step != 0.0) {
      double whole = std::floor (r.step);
      out.step = whole == 0.0 ? 1.0 : whole;
    }
    out.nminor = 8;
    if (finite && std::isfinite (r.step) && r.step > 0.0)
      log_ticks (r, out);
    return out;
  }

  if (finite && std::isfinite (r.step) && r.step > 0.0)
    linear_ticks (r, out);
  return out;
}

} // namespace kv::plot

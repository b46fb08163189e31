// Tick computation of one axis. Plain C++, no display.
#pragma once

#include <vector>

#include "plot/plotscale.h"

namespace kv::plot {

// What an axis asks for.
struct TickRequest {
  double min = 0.0;
  double max = 1.0;
  Scale scale = Scale::linear;
  double step = 0.1;   // linear: data units; log: decades
  int nminor = 1;      // minor ticks between two major ticks
  bool set_limits = false;
  double begin = 0.0;
  double end = 0.0;
};

// What it gets. `step` and `nminor` are the values the axis keeps afterwards (a log
// axis turns its step into whole decades and always has 8 minor ticks).
struct TickSet {
  double step = 0.0;
  int nminor = 0;
  std::vector<double> major;
  std::vector<double> minor;
};

// Most major ticks one axis gets; a step too fine for its range is coarsened (1, 2, 5
// times a power of ten) until the ticks fit.
constexpr int max_major_ticks = 1000;
// Most minor ticks one axis gets.
constexpr int max_minor_ticks = 10000;

// Candidates are first + n * step (log: first * 10^(n * step)), never a running sum, and
// equal neighbours (a step below the resolution of large values) are kept once, so any
// request ends quickly with a bounded set.
TickSet compute_ticks (const TickRequest &request);

} // namespace kv::plot

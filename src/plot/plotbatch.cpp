#include "plot/plotbatch.h"

#include <algorithm>

namespace kv::plot {

namespace {

// Cells of 4 x 4 pixels, and at most this many a side: the grid over the largest
// drawable stays at 1 MiB.
constexpr int min_shift = 2;
constexpr int max_cells = 1024;

} // namespace

void
StampGrid::resize (int width, int height)
{
  width = std::max (width, 1);
  height = std::max (height, 1);
  if (width == width_ && height == height_)
    return;
  width_ = width;
  height_ = height;
  shift_ = min_shift;
  while (((width_ - 1) >> shift_) >= max_cells || ((height_ - 1) >> shift_) >= max_cells)
    ++shift_;
  columns_ = ((width_ - 1) >> shift_) + 1;
  rows_ = ((height_ - 1) >> shift_) + 1;
  stamps_.assign (std::size_t (columns_) * rows_, 0);
}

void
StampGrid::clear ()
{
  std::fill (stamps_.begin (), stamps_.end (), 0);
}

std::size_t
Run::size () const
{
  switch (kind) {
  case BatchKind::draw_arcs:
  case BatchKind::fill_arcs:
    return arcs.size ();
  case BatchKind::draw_rects:
  case BatchKind::fill_rects:
    return rects.size ();
  case BatchKind::segments:
    return segments.size ();
  case BatchKind::points:
    return points.size ();
  case BatchKind::fill_polygons:
  case BatchKind::polylines:
    return counts.size ();
  }
  return 0;
}

void
Run::forget ()
{
  arcs.clear ();
  rects.clear ();
  segments.clear ();
  points.clear ();
  counts.clear ();
  convex.clear ();
}

void
DrawBatch::set_area (int width, int height)
{
  grid_.resize (width, height);
}

bool
DrawBatch::closed (std::size_t i) const
{
  for (std::size_t j = i + 1; j < live_; ++j)
    if (runs_[j]->kind == runs_[i]->kind && runs_[j]->pen == runs_[i]->pen)
      return true;
  return false;
}

Run &
DrawBatch::place_anywhere (BatchKind kind, const Pen &pen, const Box &box)
{
  // The front of the oldest run goes before anything else held; looked at now and then.
  if ((++looked_ & 63) == 0 && live_ && runs_[0]->size () >= send_at) {
    emitter_.emit (*runs_[0]);
    runs_[0]->forget ();
  }
  for (std::size_t j = live_; j-- > 0;) {
    Run &r = *runs_[j];
    if (r.kind != kind || !(r.pen == pen))
      continue;
    // Where the oldest run draws matters to no one: nothing held is older.
    if (j + 1 == live_) {
      if (j > 0)
        grid_.stamp (box, r.number);
      return r;
    }
    if (grid_.claim (box, r.number, j > 0))
      return r;
    break;
  }
  Run &r = start (kind, pen);
  if (live_ > 1)
    grid_.stamp (box, r.number);
  return r;
}

Run &
DrawBatch::start (BatchKind kind, const Pen &pen)
{
  if (next_number_ > last_number) {
    // Numbers start again on an empty grid.
    flush ();
    grid_.clear ();
    next_number_ = 1;
  }
  // Runs that nothing can join any more go out first.
  while (live_ && (live_ == max_runs || closed (0) ||
                   (runs_[0]->kind == kind && runs_[0]->pen == pen)))
    emit_oldest ();
  if (live_ == runs_.size ())
    runs_.push_back (std::make_unique<Run> ());
  Run &r = *runs_[live_++];
  r.kind = kind;
  r.pen = pen;
  r.number = next_number_++;
  return r;
}

void
DrawBatch::emit_oldest ()
{
  Run &r = *runs_[0];
  emitter_.emit (r);
  r.forget ();
  std::rotate (runs_.begin (), runs_.begin () + 1, runs_.begin () + live_);
  --live_;
}

void
DrawBatch::flush ()
{
  for (std::size_t i = 0; i < live_; ++i) {
    Run &r = *runs_[i];
    emitter_.emit (r);
    r.forget ();
  }
  live_ = 0;
}

} // namespace kv::plot

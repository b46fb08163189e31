#include "plot/plotbatch.h"

#include <algorithm>

namespace kv::plot {

namespace {

// Cells of 4 x 4 pixels, and at most this many a side: the grid over the largest
// drawable stays at 4 MiB.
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

// The cells a box touches on the drawable; false when it lies wholly outside, where
// nothing is drawn.
bool
StampGrid::cells (const Box &b, int *cx0, int *cy0, int *cx1, int *cy1) const
{
  if (stamps_.empty () || b.x1 < 0 || b.y1 < 0 || b.x0 >= width_ || b.y0 >= height_ || b.x1 < b.x0 ||
      b.y1 < b.y0)
    return false;
  *cx0 = std::max (b.x0, 0) >> shift_;
  *cy0 = std::max (b.y0, 0) >> shift_;
  *cx1 = std::min (b.x1, width_ - 1) >> shift_;
  *cy1 = std::min (b.y1, height_ - 1) >> shift_;
  return true;
}

std::uint32_t
StampGrid::newest (const Box &b) const
{
  int x0, y0, x1, y1;
  if (!cells (b, &x0, &y0, &x1, &y1))
    return 0;
  std::uint32_t m = 0;
  for (int y = y0; y <= y1; ++y) {
    const std::uint32_t *row = &stamps_[std::size_t (y) * columns_];
    for (int x = x0; x <= x1; ++x)
      m = std::max (m, row[x]);
  }
  return m;
}

void
StampGrid::stamp (const Box &b, std::uint32_t run)
{
  int x0, y0, x1, y1;
  if (!cells (b, &x0, &y0, &x1, &y1))
    return;
  for (int y = y0; y <= y1; ++y)
    std::fill_n (&stamps_[std::size_t (y) * columns_ + x0], x1 - x0 + 1, run);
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
  // The front of the oldest run goes before anything else held.
  if (live_ && runs_[0]->size () >= send_at) {
    emitter_.emit (*runs_[0]);
    runs_[0]->forget ();
  }
  for (std::size_t j = live_; j-- > 0;) {
    Run &r = *runs_[j];
    if (r.kind != kind || !(r.pen == pen))
      continue;
    if (j + 1 == live_ || grid_.newest (box) <= r.number) {
      // Where the oldest run draws matters to no one: nothing held is older.
      if (j > 0)
        grid_.stamp (box, r.number);
      return r;
    }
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
  if (next_number_ == UINT32_MAX) {
    // After four billion runs: numbers start again on an empty grid.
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

#include "plot/plotbatch.h"

#include <algorithm>

namespace kv::plot {

namespace {

// Cells per side at most: a grid over the largest drawable stays at 512 KiB.
constexpr int max_cells = 2048;

} // namespace

Coverage::Coverage (int width, int height) : width_ (std::max (width, 1)), height_ (std::max (height, 1))
{
  while (((width_ - 1) >> shift_) >= max_cells || ((height_ - 1) >> shift_) >= max_cells)
    ++shift_;
  words_ = ((width_ - 1) >> shift_) / 64 + 1;
  rows_ = ((height_ - 1) >> shift_) + 1;
  bits_.assign (std::size_t (words_) * rows_, 0);
}

// The cells a box touches on the drawable; false when it lies wholly outside, where
// nothing is drawn.
bool
Coverage::cells (const Box &b, int *cx0, int *cy0, int *cx1, int *cy1) const
{
  if (b.x1 < 0 || b.y1 < 0 || b.x0 >= width_ || b.y0 >= height_ || b.x1 < b.x0 || b.y1 < b.y0)
    return false;
  *cx0 = std::max (b.x0, 0) >> shift_;
  *cy0 = std::max (b.y0, 0) >> shift_;
  *cx1 = std::min (b.x1, width_ - 1) >> shift_;
  *cy1 = std::min (b.y1, height_ - 1) >> shift_;
  return true;
}

namespace {

// The bits of cells c0 .. c1 within word w.
inline std::uint64_t
word_mask (int w, int c0, int c1)
{
  int lo = std::max (c0 - w * 64, 0), hi = std::min (c1 - w * 64, 63);
  std::uint64_t upto = hi == 63 ? ~std::uint64_t (0) : (std::uint64_t (1) << (hi + 1)) - 1;
  return upto & ~((std::uint64_t (1) << lo) - 1);
}

} // namespace

void
Coverage::mark (const Box &b)
{
  int x0, y0, x1, y1;
  if (!cells (b, &x0, &y0, &x1, &y1))
    return;
  for (int y = y0; y <= y1; ++y) {
    std::uint64_t *row = &bits_[std::size_t (y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w)
      row[w] |= word_mask (w, x0, x1);
  }
}

bool
Coverage::touches (const Box &b) const
{
  int x0, y0, x1, y1;
  if (!cells (b, &x0, &y0, &x1, &y1))
    return false;
  for (int y = y0; y <= y1; ++y) {
    const std::uint64_t *row = &bits_[std::size_t (y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w)
      if (row[w] & word_mask (w, x0, x1))
        return true;
  }
  return false;
}

void
Coverage::clear (const Box &b)
{
  int x0, y0, x1, y1;
  if (!cells (b, &x0, &y0, &x1, &y1))
    return;
  for (int y = y0; y <= y1; ++y) {
    std::uint64_t *row = &bits_[std::size_t (y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w)
      row[w] &= ~word_mask (w, x0, x1);
  }
}

void
Coverage::clear_all ()
{
  std::fill (bits_.begin (), bits_.end (), 0);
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
DrawBatch::set_area (int width, int height)
{
  width = std::max (width, 1);
  height = std::max (height, 1);
  if (width != width_ || height != height_)
    spare_.clear ();
  width_ = width;
  height_ = height;
}

Run &
DrawBatch::place (BatchKind kind, const Pen &pen, const Box &box)
{
  for (std::size_t j = live_; j-- > 0;) {
    Run &r = *runs_[j];
    if (r.kind == kind && r.pen == pen) {
      if (r.coverage) {
        r.coverage->mark (box);
        r.boxes.push_back (box);
      }
      return r;
    }
    // Joining an older run draws this primitive before everything in this one.
    if (j == 0 || r.coverage->touches (box))
      break;
  }
  return start (kind, pen, box);
}

Run &
DrawBatch::start (BatchKind kind, const Pen &pen, const Box &box)
{
  if (live_ == max_runs)
    emit_oldest ();
  if (live_ == runs_.size ())
    runs_.push_back (std::make_unique<Run> ());
  Run &r = *runs_[live_++];
  r.kind = kind;
  r.pen = pen;
  if (live_ > 1) {
    if (spare_.empty ()) {
      r.coverage = std::make_unique<Coverage> (width_, height_);
    } else {
      r.coverage = std::move (spare_.back ());
      spare_.pop_back ();
    }
    r.coverage->mark (box);
    r.boxes.push_back (box);
  }
  return r;
}

void
DrawBatch::release (Run &r)
{
  if (r.coverage) {
    // Box by box while that is cheaper than wiping the grid.
    if (r.boxes.size () < 256)
      for (const Box &b : r.boxes)
        r.coverage->clear (b);
    else
      r.coverage->clear_all ();
    spare_.push_back (std::move (r.coverage));
  }
  r.boxes.clear ();
}

namespace {

void
forget (Run &r)
{
  r.arcs.clear ();
  r.rects.clear ();
  r.segments.clear ();
  r.points.clear ();
  r.counts.clear ();
  r.convex.clear ();
}

} // namespace

void
DrawBatch::emit_oldest ()
{
  Run &r = *runs_[0];
  emitter_.emit (r);
  forget (r);
  release (r);
  std::rotate (runs_.begin (), runs_.begin () + 1, runs_.begin () + live_);
  --live_;
  // The oldest run no longer needs its grid: nothing can join a run before it.
  if (live_)
    release (*runs_[0]);
}

void
DrawBatch::flush ()
{
  for (std::size_t i = 0; i < live_; ++i) {
    Run &r = *runs_[i];
    emitter_.emit (r);
    forget (r);
    release (r);
  }
  live_ = 0;
}

} // namespace kv::plot

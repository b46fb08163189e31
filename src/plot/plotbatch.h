// What the screen painter holds back while it gathers drawing: primitives in device
// pixels, in runs that share one pen and one kind of request, so that each run goes to
// the X server as one request (or one burst of requests where X has no batched form).
// Plain C++, no display: the painter supplies the emitter that sends a run.
//
// Drawing order is kept wherever it shows. A primitive joins the newest run of its kind
// and pen when nothing drawn after that run touches the pixels it may touch (a box around
// it, clear of every pixel its pen can reach); otherwise it starts a run of its own. So
// symbols drawn fill, outline, fill, outline... go out as a few long runs of fills and
// of outlines as long as they do not overlap, and exactly in turn where they do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::plot {

// The layouts of Xlib's XArc, XRectangle, XSegment and XPoint: arrays go out as they are.
struct BatchArc {
  short x, y;
  unsigned short width, height;
  short angle1, angle2;
};
struct BatchRect {
  short x, y;
  unsigned short width, height;
};
struct BatchSegment {
  short x1, y1, x2, y2;
};
struct BatchPoint {
  short x, y;
};

// The graphics-context values a run is drawn with.
struct Pen {
  unsigned long pixel = 0;
  int width = 0, style = 0, cap = 0, join = 0;
  bool operator== (const Pen &) const = default;
};

// Inclusive pixel bounds.
struct Box {
  int x0, y0, x1, y1;
};

enum class BatchKind {
  draw_arcs,
  fill_arcs,
  draw_rects,
  fill_rects,
  segments,
  points,
  fill_polygons, // one request each: X has none for many polygons
  polylines,     // one request each, joined as one line
};

// Marks of boxes on a grid over the drawable, one bit a cell; a box is marked in every
// cell it touches, so a test never misses an overlap.
class Coverage {
public:
  Coverage (int width, int height);
  void mark (const Box &b);
  bool touches (const Box &b) const;
  void clear (const Box &b);
  void clear_all ();

private:
  bool cells (const Box &b, int *cx0, int *cy0, int *cx1, int *cy1) const;
  int width_, height_, shift_ = 0, words_ = 0, rows_ = 0;
  std::vector<std::uint64_t> bits_;
};

// One run, drawn in the order its primitives came.
struct Run {
  BatchKind kind = BatchKind::points;
  Pen pen;
  std::vector<BatchArc> arcs;
  std::vector<BatchRect> rects;
  std::vector<BatchSegment> segments;
  std::vector<BatchPoint> points;  // points, or the vertices of polygons and polylines
  std::vector<int> counts;         // polygons, polylines: vertices of each
  std::vector<unsigned char> convex; // polygons: known to be convex
  // What later primitives must stay clear of to join an older run; the first run,
  // which nothing can join from behind, needs none.
  std::unique_ptr<Coverage> coverage;
  std::vector<Box> boxes;
  std::size_t size () const;
};

class DrawBatch {
public:
  struct Emitter {
    virtual void emit (const Run &run) = 0;
  };
  explicit DrawBatch (Emitter &emitter) : emitter_ (emitter) {}

  // The drawable's size, for the coverage grids; call while nothing is held.
  void set_area (int width, int height);

  // The run that a primitive of `kind` drawn with `pen` inside `box` joins; the caller
  // appends the primitive to its arrays. Sends the oldest run when too many are held.
  Run &place (BatchKind kind, const Pen &pen, const Box &box);

  bool empty () const { return live_ == 0; }
  std::size_t runs () const { return live_; }
  // Sends every held run, oldest first, and forgets them.
  void flush ();

  // Runs held at most: each costs a coverage grid.
  static constexpr std::size_t max_runs = 8;

private:
  Run &start (BatchKind kind, const Pen &pen, const Box &box);
  void emit_oldest ();
  void release (Run &run);

  Emitter &emitter_;
  int width_ = 1, height_ = 1;
  // runs_[0 .. live_) are held, oldest first; the rest keep their memory for later.
  std::vector<std::unique_ptr<Run>> runs_;
  std::size_t live_ = 0;
  std::vector<std::unique_ptr<Coverage>> spare_;
};

} // namespace kv::plot

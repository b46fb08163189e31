// What the screen painter holds back while it gathers drawing: primitives in device
// pixels, in runs that share one pen and one kind of request, so that each run goes to
// the X server as one request (or one burst of requests where X has no batched form).
// Plain C++, no display: the painter supplies the emitter that sends a run.
//
// Drawing order is kept wherever it shows. A primitive joins the newest run of its kind
// and pen when nothing in the runs started after that one touches the pixels it may
// touch (a box around it, clear of every pixel its pen can reach); otherwise it starts a
// run of its own. So symbols drawn fill, outline, fill, outline... go out as long runs
// of fills and of outlines as long as they do not overlap, and exactly in turn where
// they do. Runs that nothing can join any more, and the front of a long oldest run, are
// sent at once, so the server draws while the rest is gathered.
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

// For every cell of a grid over the drawable, the newest run that drew into it: a run's
// number is larger than any before it, so "did a run after run r touch this box" is "is
// any stamp in the box larger than r". Stamps of runs already sent are smaller than every
// run still held, so the grid is cleared only when the numbers, a byte each to keep the
// grid small enough for the processor's nearest cache, start again.
class StampGrid {
public:
  void resize (int width, int height);
  // Stamps the box with `run` when no stamp in it is larger; false, and nothing stamped,
  // otherwise. A box wholly outside the drawable touches nothing.
  bool claim (const Box &b, std::uint32_t run, bool stamp = true)
  {
    int x0, y0, x1, y1;
    if (!cells (b, &x0, &y0, &x1, &y1))
      return true;
    for (int y = y0; y <= y1; ++y) {
      const std::uint8_t *row = &stamps_[std::size_t (y) * columns_];
      for (int x = x0; x <= x1; ++x)
        if (row[x] > run)
          return false;
    }
    if (stamp)
      fill (x0, y0, x1, y1, run);
    return true;
  }
  // Stamps the box with `run`, at least as large as any stamp in it.
  void stamp (const Box &b, std::uint32_t run)
  {
    int x0, y0, x1, y1;
    if (cells (b, &x0, &y0, &x1, &y1))
      fill (x0, y0, x1, y1, run);
  }
  void clear ();

private:
  // The cells a box touches on the drawable; false when it lies wholly outside, where
  // nothing is drawn.
  bool cells (const Box &b, int *cx0, int *cy0, int *cx1, int *cy1) const
  {
    if (b.x1 < 0 || b.y1 < 0 || b.x0 >= width_ || b.y0 >= height_ || b.x1 < b.x0 ||
        b.y1 < b.y0 || stamps_.empty ())
      return false;
    *cx0 = (b.x0 < 0 ? 0 : b.x0) >> shift_;
    *cy0 = (b.y0 < 0 ? 0 : b.y0) >> shift_;
    *cx1 = (b.x1 >= width_ ? width_ - 1 : b.x1) >> shift_;
    *cy1 = (b.y1 >= height_ ? height_ - 1 : b.y1) >> shift_;
    return true;
  }
  void fill (int x0, int y0, int x1, int y1, std::uint32_t run)
  {
    for (int y = y0; y <= y1; ++y) {
      std::uint8_t *row = &stamps_[std::size_t (y) * columns_];
      // A maximum, not a plain store: boxes span a few cells, too few for a call to memset.
      for (int x = x0; x <= x1; ++x)
        row[x] = row[x] > run ? row[x] : std::uint8_t (run);
    }
  }
  int width_ = 0, height_ = 0, shift_ = 0, columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> stamps_;
};

// One run, drawn in the order its primitives came.
struct Run {
  BatchKind kind = BatchKind::points;
  Pen pen;
  std::uint32_t number = 0;
  std::vector<BatchArc> arcs;
  std::vector<BatchRect> rects;
  std::vector<BatchSegment> segments;
  std::vector<BatchPoint> points;    // points, or the vertices of polygons and polylines
  std::vector<int> counts;           // polygons, polylines: vertices of each
  std::vector<unsigned char> convex; // polygons: known to be convex
  std::size_t size () const;
  void forget ();
};

class DrawBatch {
public:
  struct Emitter {
    virtual void emit (const Run &run) = 0;
  };
  explicit DrawBatch (Emitter &emitter) : emitter_ (emitter) {}

  // The drawable's size, for the grid; call while nothing is held.
  void set_area (int width, int height);

  // The run that a primitive of `kind` drawn with `pen` inside `box` joins; the caller
  // appends the primitive to its arrays before the next call.
  Run &place (BatchKind kind, const Pen &pen, const Box &box)
  {
    // Most often the only run held takes it, and then no one needs to know where it drew;
    // now and then its length is looked at.
    if (live_ == 1 && (++placed_ & 255) != 0) {
      Run &r = *runs_[0];
      if (r.kind == kind && r.pen == pen)
        return r;
    }
    return place_anywhere (kind, pen, box);
  }

  bool empty () const { return live_ == 0; }
  std::size_t runs () const { return live_; }
  // Sends every held run, oldest first, and forgets them.
  void flush ();

  // Runs held at most.
  static constexpr std::size_t max_runs = 8;
  // An oldest run this long sends what it holds and goes on gathering.
  static constexpr std::size_t send_at = 8192;
  // Run numbers go up to this, then start again.
  static constexpr std::uint32_t last_number = 255;

private:
  Run &place_anywhere (BatchKind kind, const Pen &pen, const Box &box);
  Run &start (BatchKind kind, const Pen &pen);
  void emit_oldest ();
  // Whether a run after runs_[i] has its kind and pen, so that nothing can join it.
  bool closed (std::size_t i) const;

  Emitter &emitter_;
  StampGrid grid_;
  std::uint32_t next_number_ = 1;
  unsigned placed_ = 0, looked_ = 0;
  // runs_[0 .. live_) are held, oldest first; the rest keep their memory for later.
  std::vector<std::unique_ptr<Run>> runs_;
  std::size_t live_ = 0;
};

} // namespace kv::plot

// The colour combo's table without a display: the default colour names, the stored form
// of a colour ("#RRRRGGGGBBBB") and the nearest-colour search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv::colors {

constexpr int kDefaultRows = 5;
constexpr int kDefaultColumns = 8;
extern const char *const kDefaultNames[kDefaultRows * kDefaultColumns];

struct Rgb {
  uint16_t red = 0, green = 0, blue = 0;
  friend bool operator== (const Rgb &, const Rgb &) = default;
};

// "#" and four upper-case hexadecimal digits per channel: red, green, blue.
std::string format (Rgb c);
// Reads the stored form back; anything else is nullopt.
std::optional<Rgb> parse (const char *stored);

// A colour whose channel differences to every cell sum to this or more matches none.
constexpr long kFar = 114000;

// The first cell equal to `wanted`, or else the first cell with the smallest distance
// (the sum of the channel differences) below kFar; -1 when none is that near.
int nearest (const Rgb *cells, size_t count, Rgb wanted);

} // namespace kv::colors

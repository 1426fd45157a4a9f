#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvelle {

// The monkey's one source of choices. Its own arithmetic on a fixed generator, so that a seed
// gives the same events with any standard library and in any build.
class Chance {
  public:
    explicit Chance(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // 0 .. n - 1; 0 when n is 0.
    std::uint64_t below(std::uint64_t n);
    // The same draw as a size or an index, 0 .. n - 1, on a 32-bit size_t as on a 64-bit one.
    std::size_t index(std::size_t n) { return static_cast<std::size_t>(below(n)); }
    int between(int low, int high);  // low .. high, both included
    double unit();                   // [0, 1)
    bool oneIn(std::uint64_t n) { return below(n) == 0; }
    // An index chosen with the given weights (at least one positive).
    std::size_t weighted(std::span<const int> weights);

  private:
    std::uint64_t state_;
};

}  // namespace orvelle

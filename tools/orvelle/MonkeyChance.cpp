/*
 * Seeded draws for the monkey: the other draws get their bits from next(), which advances the one
 * state, so adding or reordering a call changes what follows.
 */
#include "MonkeyChance.hpp"

#include <numeric>

namespace orvelle {

// splitmix64: small, fast, and every seed (0 included) gives a full-period stream.
std::uint64_t Chance::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t Chance::below(std::uint64_t n) {
    return n == 0 ? 0 : next() % n;
}

int Chance::between(int low, int high) {
    return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1));
}

double Chance::unit() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// Weights {6, 3, 1} total 10: a pick of 7 is not below 6, becomes 1, and lands on index 1.
std::size_t Chance::weighted(std::span<const int> weights) {
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    auto pick = static_cast<int>(below(static_cast<std::uint64_t>(total)));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) {
            return i;
        }
        pick -= weights[i];
    }
    return weights.size() - 1;
}

}  // namespace orvelle

#pragma once

#include <array>
#include <cstdint>

namespace Zandrel {

// A small, fast pseudo-random generator (xoshiro256**). The whole game draws from the one
// shared instance, so a run with the same seed and input repeats exactly.
class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }

    static Random& Shared();

    void Seed(uint64_t seed);
    uint64_t NextU64();
    // Uniform in [0, 1).
    double NextDouble();
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max);

private:
    std::array<uint64_t, 4> m_state{};
};

}  // namespace Zandrel

/*
 * One 64-bit seed is stretched into four state words, which NextU64 mixes and steps on each call.
 * NextDouble and Range take their bits from NextU64, so a draw by one caller changes what the next
 * caller gets.
 */
#include "platform/framework/Random.h"

namespace Zandrel {

namespace {

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::Seed(uint64_t seed) {
    for (uint64_t& word : m_state) {
        word = SplitMix64(seed);
    }
}

uint64_t Random::NextU64() {
    uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

double Random::NextDouble() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

int Random::Range(int min, int max) {
    // An empty range uses no draw and leaves the sequence where it was.
    if (max <= min) {
        return min;
    }
    // Widened before subtracting, since -2000000000 to 2000000000 spans 4000000000, too much for
    // an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = NextU64();
    while (draw >= limit) {
        draw = NextU64();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace Zandrel

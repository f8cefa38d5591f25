#pragma once

#include <cstring>
#include <type_traits>

namespace Zandrel {

// Values of floats compared bit for bit, for caches that must never take a change for none:
// equal bits are equal values, and anything else (even -0 against 0) counts as a change. Only
// for types without padding.
template <typename T>
bool SameBits(const T& a, const T& b) {
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Zandrel

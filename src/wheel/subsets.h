#pragma once
// Subsets of a pool of at most 31 numbers, as bit masks over the pool's positions (bit i is the
// pool's i-th number). The masks with k bits, in increasing numeric order, are numbered 0, 1, ...
// by their colex rank, so a table over k-subsets is a plain array.

#include <array>
#include <bit>
#include <cstdint>

namespace wheel {

using Mask = std::uint32_t;

namespace detail {

constexpr std::array<std::array<std::int64_t, 32>, 32> binomialTable()
{
    std::array<std::array<std::int64_t, 32>, 32> c{};
    for (int n = 0; n < 32; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + c[n - 1][k];
    }
    return c;
}

inline constexpr auto Binomials = binomialTable();

} // namespace detail

// C(n, k) for 0 <= n <= 31; 0 when k is out of 0..n.
constexpr std::int64_t binomial(int n, int k)
{
    return k < 0 || k > n ? 0 : detail::Binomials[n][k];
}

constexpr int colexRank(Mask subset)
{
    std::int64_t rank = 0;
    for (int i = 1; subset != 0; ++i, subset &= subset - 1)
        rank += binomial(std::countr_zero(subset), i);
    return static_cast<int>(rank);
}

// The bits of `bits` moved onto the set positions of `onto`, lowest first: bit j of the result's
// source picks the j-th position of `onto`.
constexpr Mask spread(Mask bits, Mask onto)
{
    Mask result = 0;
    for (; bits != 0 && onto != 0; bits >>= 1, onto &= onto - 1) {
        if (bits & 1u)
            result |= onto & (0u - onto);
    }
    return result;
}

// The `k` lowest set bits of `mask`.
constexpr Mask lowestBits(Mask mask, int k)
{
    Mask result = 0;
    for (; k > 0 && mask != 0; --k, mask &= mask - 1)
        result |= mask & (0u - mask);
    return result;
}

// Calls visit(mask) for every k-subset of n positions (n <= 31), in increasing numeric order.
template <class Visit> void forEachSubset(int n, int k, Visit&& visit)
{
    if (k < 0 || k > n)
        return;
    if (k == 0) {
        visit(Mask{0});
        return;
    }
    const Mask end = Mask{1} << n;
    for (Mask x = (Mask{1} << k) - 1; x < end;) {
        visit(x);
        const Mask lowest = x & (0u - x);
        const Mask carried = x + lowest;
        x = (((carried ^ x) >> 2) / lowest) | carried; // Gosper's next subset of as many bits
    }
}

// Calls visit(subset) for every k-subset of the set bits of `mask`.
template <class Visit> void forEachSubsetOf(Mask mask, int k, Visit&& visit)
{
    forEachSubset(std::popcount(mask), k, [&](Mask bits) { visit(spread(bits, mask)); });
}

} // namespace wheel

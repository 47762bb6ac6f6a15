#!/usr/bin/env python3
"""Writes the structured starting designs for tools/wheel_designs: classical designs with five
numbers a block, which local search from a greedy start does not reach.

- the affine plane AG(2,5) (25 numbers, every pair once, 30 blocks) and the projective plane
  PG(2,4) (21 numbers, every pair once, 21 blocks);
- Steiner systems found as unions of orbits of PSL(2,q) or PGL(2,q) acting on the projective
  line over GF(q) (the Kramer–Mesner method: a union of orbits of blocks that holds every orbit
  of t-sets exactly once): S(5,6,12) and S(5,6,24), whose blocks through one point give
  S(4,5,11) (66 blocks) and S(4,5,23) (1,771 blocks), S(3,5,17) (68 blocks) and S(3,5,26)
  (260 blocks).

Every design is checked here before it is written: each t-set of its numbers in exactly one
block. The output is the format of data/wheel-designs.txt (see tools/wheel_designs.cpp):

    v t count origin
    the blocks, five base-32 digits each (positions 0..v-1 ascending), 15 blocks a line

Usage: wheel_constructions.py > OUTPUT
"""

import itertools
import sys

DIGITS = "0123456789abcdefghijklmnopqrstuv"
PER_LINE = 15


class Field:
    """GF(p^n) by a primitive polynomial: elements 0..q-1 as base-p digit vectors."""

    def __init__(self, p, n):
        self.p, self.n, self.q = p, n, p**n
        for coeffs in itertools.product(range(p), repeat=n):
            # x^n = -(c_{n-1} x^{n-1} + ... + c_0); primitive when x has order q - 1
            exp = self._powers(coeffs)
            if exp is not None:
                break
        else:
            raise ValueError("no primitive polynomial")
        self.exp = exp  # exp[i] = x^i as an element
        self.log = {e: i for i, e in enumerate(exp)}

    def _vec(self, e):
        return [(e // self.p**i) % self.p for i in range(self.n)]

    def _num(self, v):
        return sum(c * self.p**i for i, c in enumerate(v))

    def _powers(self, coeffs):
        p, n, q = self.p, self.n, self.p**self.n
        cur = [1] + [0] * (n - 1)
        seen = []
        for _ in range(q - 1):
            seen.append(self._num(cur))
            top = cur[-1]
            cur = [0] + cur[:-1]
            cur = [(c - top * k) % p for c, k in zip(cur, coeffs)]
        if len(set(seen)) != q - 1 or 0 in seen:
            return None
        return seen

    def add(self, a, b):
        return self._num([(x + y) % self.p for x, y in zip(self._vec(a), self._vec(b))])

    def neg(self, a):
        return self._num([(-x) % self.p for x in self._vec(a)])

    def mul(self, a, b):
        if a == 0 or b == 0:
            return 0
        return self.exp[(self.log[a] + self.log[b]) % (self.q - 1)]

    def inv(self, a):
        return self.exp[(-self.log[a]) % (self.q - 1)]


def line_maps(field, special):
    """Generators of PGL(2,q) (special=False) or PSL(2,q) (special=True) on the projective line,
    as permutations of 0..q, where q stands for the point at infinity."""
    q = field.q
    inf = q
    prim = field.exp[1]
    scale = field.mul(prim, prim) if special else prim

    def table(f):
        return tuple(f(x) for x in range(q + 1))

    shift = table(lambda x: inf if x == inf else field.add(x, 1))
    stretch = table(lambda x: inf if x == inf else field.mul(scale, x))
    flip = table(lambda x: 0 if x == inf else inf if x == 0 else field.neg(field.inv(x)))
    return [shift, stretch, flip]


def orbits(points, k, gens):
    """The orbits of the k-subsets of range(points) under the group the permutations generate."""
    seen = {}
    result = []
    for subset in itertools.combinations(range(points), k):
        subset = frozenset(subset)
        if subset in seen:
            continue
        orbit = [subset]
        seen[subset] = len(result)
        for s in orbit:
            for g in gens:
                image = frozenset(g[x] for x in s)
                if image not in seen:
                    seen[image] = len(result)
                    orbit.append(image)
        result.append(orbit)
    return result, seen


def steiner(points, t, k, gens):
    """A union of orbits of k-sets holding every t-set exactly once, or None."""
    blocks, _ = orbits(points, k, gens)
    tsets, tindex = orbits(points, t, gens)
    # coverage[j][i]: blocks of orbit j holding the representative of t-orbit i
    usable = []
    for j, orbit in enumerate(blocks):
        counts = {}
        for block in orbit:
            for sub in itertools.combinations(sorted(block), t):
                sub = frozenset(sub)
                i = tindex[sub]
                if sub == tsets[i][0]:
                    counts[i] = counts.get(i, 0) + 1
        if all(c == 1 for c in counts.values()):
            usable.append((j, set(counts)))

    def search(uncovered, chosen, options):
        if not uncovered:
            return chosen
        row = min(uncovered, key=lambda i: sum(1 for _, rows in options if i in rows))
        for j, rows in options:
            if row in rows:
                rest = [(j2, r2) for j2, r2 in options if not (r2 & rows)]
                found = search(uncovered - rows, chosen + [j], rest)
                if found is not None:
                    return found
        return None

    found = search(set(range(len(tsets))), [], usable)
    if found is None:
        return None
    return [sorted(b) for j in found for b in blocks[j]]


def derived(design, point):
    """The blocks through `point`, without it, renumbered."""
    rest = sorted({x for b in design for x in b} - {point})
    place = {x: i for i, x in enumerate(rest)}
    return [sorted(place[x] for x in b if x != point) for b in design if point in b]


def affine_plane(q):
    lines = []
    for slope in range(q):
        for icpt in range(q):
            lines.append(sorted(x * q + (slope * x + icpt) % q for x in range(q)))
    for x in range(q):
        lines.append(sorted(x * q + y for y in range(q)))
    return lines


def projective_plane_21():
    # {0, 1, 4, 14, 16} is a perfect difference set modulo 21
    base = [0, 1, 4, 14, 16]
    return [sorted((b + i) % 21 for b in base) for i in range(21)]


def check(design, v, t):
    counts = {}
    for block in design:
        assert len(set(block)) == 5 and all(0 <= x < v for x in block)
        for sub in itertools.combinations(sorted(block), t):
            counts[sub] = counts.get(sub, 0) + 1
    expected = len(list(itertools.combinations(range(v), t)))
    if len(counts) != expected or any(c != 1 for c in counts.values()):
        raise SystemExit(f"not a Steiner system: v={v} t={t}")


def write(out, v, t, design, origin):
    check(design, v, t)
    sets = sorted("".join(DIGITS[x] for x in sorted(b)) for b in design)
    out.write(f"{v} {t} {len(sets)} {origin}\n")
    for i in range(0, len(sets), PER_LINE):
        out.write("".join(sets[i : i + PER_LINE]) + "\n")


def main():
    out = sys.stdout
    write(out, 25, 2, affine_plane(5), "AG(2,5)")
    write(out, 21, 2, projective_plane_21(), "PG(2,4)")
    for q, t, k, v, name in [
        (11, 5, 6, 11, "S(5,6,12)"),
        (16, 3, 5, 17, "S(3,5,17)"),
        (23, 5, 6, 23, "S(5,6,24)"),
        (25, 3, 5, 26, "S(3,5,26)"),
    ]:
        field = Field(*{11: (11, 1), 16: (2, 4), 23: (23, 1), 25: (5, 2)}[q])
        design = None
        for special in (True, False):
            design = steiner(q + 1, t, k, line_maps(field, special))
            if design is not None:
                break
        if design is None:
            print(f"{name}: no union of orbits found", file=sys.stderr)
            continue
        if k == 6:
            design, t = derived(design, q), t - 1
            name = f"S({t},5,{v})"
        print(f"{name}: {len(design)} blocks", file=sys.stderr)
        write(out, v, t, design, name)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the sample draw history data/MVMLDB.MVD: 300 made-up Mini Loto draws.

The draws are random, not real results. They fall on consecutive Tuesdays ending on
2026-12-08, and each has five different main numbers of 1 to 31 and a bonus number
different from them, written negated. One record per line, CR LF line endings:

    1,"330316",4,7,9,14,30,-23

The generator carries its own small random source (SplitMix64) so that the same seed
gives the same file byte for byte on any Python 3 version.

Usage: make_sample_history.py [OUTPUT] [--seed N]
"""

import argparse
import datetime
import pathlib

DRAWS = 300
LAST_DRAW = datetime.date(2026, 12, 8)
HEISEI_OFFSET = 1988  # Heisei year Y is the Gregorian year 1988 + Y
DEFAULT_SEED = 20261208
MASK64 = (1 << 64) - 1


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK64

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def below(self, n):
        """Uniform in 0..n-1, by rejection so that no value is favoured."""
        limit = (1 << 64) - ((1 << 64) % n)
        while True:
            value = self.next()
            if value < limit:
                return value % n


def draw_numbers(rng):
    """Five main numbers (ascending) and a bonus, six different numbers of 1 to 31."""
    pool = list(range(1, 32))
    for i in range(6):  # the first six places of a Fisher-Yates shuffle
        j = i + rng.below(len(pool) - i)
        pool[i], pool[j] = pool[j], pool[i]
    return sorted(pool[:5]), pool[5]


def date_code(day):
    return f"{day.year - HEISEI_OFFSET:02d}{day.month:02d}{day.day:02d}"


def records(seed):
    rng = SplitMix64(seed)
    first = LAST_DRAW - datetime.timedelta(weeks=DRAWS - 1)
    for number in range(1, DRAWS + 1):
        day = first + datetime.timedelta(weeks=number - 1)
        mains, bonus = draw_numbers(rng)
        items = [str(number), f'"{date_code(day)}"'] + [str(n) for n in mains] + [str(-bonus)]
        yield ",".join(items)


def main():
    here = pathlib.Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", nargs="?", default=here.parent / "data" / "MVMLDB.MVD")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    args = parser.parse_args()
    assert LAST_DRAW.weekday() == 1, "draws fall on Tuesdays"
    text = "".join(line + "\r\n" for line in records(args.seed))
    pathlib.Path(args.output).write_bytes(text.encode("ascii"))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Checks data/prizes.csv: its layout, and every draw's figures against the lottery's share rule.

The file is UTF-8 with LF line ends and this header:

    draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales

one row a draw, draw numbers rising, no draw twice, no row without a figure. winnersN is the number
of winning tickets of tier N (0: no winner), prizeN the yen paid a winning ticket; both plain
digits, empty when unknown, and prizeN empty when winnersN is 0. sales is empty or plain digits.

The share rule: each tier gets a fixed share of the draw's prize money, split evenly among its
winning tickets and cut down to whole hundreds of yen. So for a tier with w winners paid p yen each,
its share lies in [w*p, w*(p+100)), and the ratio of two tiers' shares, which is the same in every
draw, must fall within the range those bounds give. Over draws 1-1353 (all tiers known in two
sources but draw 683's 1等) one ratio fits every draw for each pair of tiers; RATIOS holds the
narrow range each was found in. A 1等 is capped at 40,000,000 yen and the excess passes to the
2等; in such a draw the 1等 and 2等 are only checked together, (1等+2等) against (3等+4等), which
is also the check closest to a 1等 : 3等+4等 band. A tier without a winner leaves its money to
another tier; no draw so far had one: the 1等's is taken to go to the 2等 like the excess over the
cap, and for the others, pairs that touch that tier or the one below it are left out and the
draw is named as not fully checked.

The rule pins the 1等 and 2等 to about a hundred yen a ticket and the 3等 closely; the 4等, whose
prize is about 1,000 yen, only to about a tenth, so a slip in a 4等 figure can pass.

Exits 1 when the file is malformed or a draw breaks the rule, naming each; else prints a summary.

Usage: check_prizes.py [CSV]
"""

import pathlib
import sys

HEADER = "draw,winners1,prize1,winners2,prize2,winners3,prize3,winners4,prize4,sales"
TIERS = (1, 2, 3, 4)
CAP = 40_000_000
UNIT = 100  # prizes are cut down to whole hundreds of yen
CLEARS = 0.02  # how wide a kept ratio's range may be for it to clear its tiers of blame
BIGGEST_FILE = 1 << 20  # 1,400 draws take about 70 kB

# (tiers above, tiers below): the range the ratio of their shares was found in over draws 1-1353.
RATIOS = {
    ((1,), (2,)): (13.919482, 13.919529),
    ((1,), (3,)): (8.031618, 8.031888),
    ((1,), (4,)): (3.068896, 3.070305),
    ((2,), (3,)): (0.576958, 0.577038),
    ((2,), (4,)): (0.220460, 0.220677),
    ((3,), (4,)): (0.381261, 0.382646),
    ((1, 2), (3, 4)): (2.378932, 2.381942),
}


class BadFile(Exception):
    pass


def figure(text, what, line):
    if text == "":
        return None
    if not text.isascii() or not text.isdigit() or (len(text) > 1 and text[0] == "0"):
        raise BadFile(f"line {line}: {what} {text!r} is not plain digits")
    if len(text) > 12:
        raise BadFile(f"line {line}: {what} {text} is out of range")
    return int(text)


def parse(text):
    """Returns {draw: {"winners": {tier: n|None}, "prize": {tier: yen|None}, "sales": yen|None}}."""
    if "\r" in text:
        raise BadFile("line ends are not LF only")
    lines = text.split("\n")
    if lines[-1] != "":
        raise BadFile("the last line has no line end")
    lines.pop()
    if not lines or lines[0] != HEADER:
        raise BadFile(f"line 1: the header is not {HEADER!r}")
    draws = {}
    previous = 0
    for line, row in enumerate(lines[1:], start=2):
        items = row.split(",")
        if len(items) != 10:
            raise BadFile(f"line {line}: {len(items)} items where 10 belong")
        draw = figure(items[0], "draw", line)
        if draw is None or draw < 1:
            raise BadFile(f"line {line}: no draw number")
        if draw <= previous:
            raise BadFile(f"line {line}: draw {draw} does not come after draw {previous}")
        previous = draw
        winners, prize = {}, {}
        for tier in TIERS:
            winners[tier] = figure(items[2 * tier - 1], f"winners{tier}", line)
            prize[tier] = figure(items[2 * tier], f"prize{tier}", line)
            if prize[tier] is not None and not winners[tier]:
                raise BadFile(f"line {line}: prize{tier} is given where winners{tier} is "
                              f"{'0' if winners[tier] == 0 else 'unknown'}")
            if prize[tier] is not None and (prize[tier] == 0 or prize[tier] % UNIT):
                raise BadFile(f"line {line}: prize{tier} {prize[tier]} is not whole hundreds "
                              "of yen")
        if prize[1] is not None and prize[1] > CAP:
            raise BadFile(f"line {line}: prize1 {prize[1]} is above the {CAP} yen cap")
        sales = figure(items[9], "sales", line)
        if all(v is None for v in winners.values()) and sales is None:
            raise BadFile(f"line {line}: draw {draw} has no figure; leave it out")
        draws[draw] = {"winners": winners, "prize": prize, "sales": sales}
    return draws


def share_bounds(entry, tiers):
    """[low, high) the tiers' shares together lie in, in yen; None when a figure is unknown."""
    low = high = 0
    for t in tiers:
        w, p = entry["winners"][t], entry["prize"][t]
        if w is None or (w and p is None):
            return None
        low += w * (p or 0)
        high += w * ((p or 0) + UNIT) if w else 0
    return low, high


def share_rule(entry):
    """Returns (broken, kept, skipped): broken lists (tiers, draw's range, expected range, name)
    for each ratio the draw breaks, kept the two tiers of each ratio of single tiers it keeps
    within a tight range, skipped the tiers left out because a tier had no winner."""
    no_winner = {t for t in TIERS if entry["winners"][t] == 0}
    skipped = set()
    for t in no_winner - {1}:
        skipped |= {t, t + 1} & set(TIERS)
    # The 2等 holds 1等 money when the 1等 was capped or nobody won it.
    merged = entry["prize"][1] == CAP or 1 in no_winner
    broken, kept = [], []
    for (top, bottom), (low, high) in RATIOS.items():
        tiers = set(top) | set(bottom)
        if tiers & skipped or (merged and top in ((1,), (2,))):
            continue
        a, b = share_bounds(entry, top), share_bounds(entry, bottom)
        if a is None or b is None or b[0] == 0:
            continue
        least, most = a[0] / b[1], a[1] / b[0]
        if most < low or least > high:
            broken.append((tuple(sorted(tiers)), (least, most), (low, high), label(top, bottom)))
        elif len(top) == len(bottom) == 1 and most - least <= CLEARS * least:
            # Only a tight fit clears both tiers: a 4等 cut by up to a tenth hides others' faults.
            kept.append(tiers)
    return broken, kept, sorted(skipped)


def suspects(broken, kept):
    """The tiers to blame for a broken draw: those in every broken ratio and in no kept one.
    An empty answer means the fault cannot be pinned on one tier."""
    if not broken:
        return []
    blamed = set.intersection(*(set(tiers) for tiers, *_ in broken))
    for tiers in kept:
        blamed -= tiers
    return sorted(blamed)


def label(top, bottom):
    def side(tiers):
        text = "+".join(f"{t}等" for t in tiers)
        return f"({text})" if len(tiers) > 1 else text
    return f"{side(top)}:{side(bottom)}"


def describe(broken_ratio):
    _, (least, most), (low, high), name = broken_ratio
    return f"{name} = {least:.6f}-{most:.6f}, the rule's {low}-{high}"


def main(argv):
    path = pathlib.Path(argv[1] if len(argv) > 1 else
                        pathlib.Path(__file__).resolve().parent.parent / "data" / "prizes.csv")
    try:
        if not path.is_file():
            raise BadFile("not a regular file")
        if path.stat().st_size > BIGGEST_FILE:
            raise BadFile(f"larger than {BIGGEST_FILE} bytes")
        draws = parse(path.read_bytes().decode("utf-8"))
    except (OSError, UnicodeDecodeError, BadFile) as e:
        print(f"FAIL {path}: {e}", file=sys.stderr)
        return 1

    breaks, full, capped = [], 0, 0
    for draw, entry in draws.items():
        broken, _, skipped = share_rule(entry)
        breaks += [f"draw {draw}: {describe(b)}" for b in broken]
        if skipped:
            print(f"note draw {draw}: a tier had no winner; not compared: "
                  + ", ".join(f"{t}等" for t in skipped))
        full += all(share_bounds(entry, (t,)) is not None for t in TIERS)
        capped += entry["prize"][1] == CAP
    if breaks:
        for text in breaks:
            print(f"FAIL {text}", file=sys.stderr)
        return 1
    print(f"OK {path.name}: {len(draws)} draws from {min(draws)} to {max(draws)}, {full} with all "
          f"four tiers, {capped} with a capped 1等; every known figure keeps the share rule")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

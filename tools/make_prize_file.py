#!/usr/bin/env python3
"""Writes data/prizes.csv, each draw's winners and prize per tier, from public collections of the
results that are kept outside this repository (see data/README.md, "Prizes").

A tier's figures (winners and prize) are written only where at least two sources give them, no
source gives other ones, and they keep the lottery's share rule (tools/check_prizes.py); all other
figures are left unknown, and the report says which and why. A draw with no known tier gets no
row. The sources' draw numbers are tied to data/miniloto-history.csv by date and numbers first, so
a source that is a row out of step stops the script.

Usage: make_prize_file.py [--sources DIR] [OUTPUT]
  DIR holds the fetched repositories as DIR/<owner>+<name>/repo (git directories) and the copied
  file of the one that could not be fetched under DIR/extracts/; default /work/.mirror.
"""

import argparse
import csv
import io
import json
import pathlib
import subprocess
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import check_prizes  # noqa: E402  (the share rule lives there)

ROOT = pathlib.Path(__file__).resolve().parent.parent
TIERS = check_prizes.TIERS


class BadSource(Exception):
    pass


def git_show(sources, repo, commit, path):
    git_dir = sources / repo.replace("/", "+") / "repo"
    if (git_dir / ".git").is_dir():  # some snapshots come as a work tree's folder
        git_dir = git_dir / ".git"
    done = subprocess.run(["git", "-C", str(git_dir), "show", f"{commit}:{path}"],
                          capture_output=True)
    if done.returncode:
        raise BadSource(f"{repo} {commit}:{path}: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def plain(value, what):
    text = str(value)
    if not text.isdigit():
        raise BadSource(f"{what} {value!r} is not a whole number")
    return int(text)


def history():
    """{draw: (date, sorted main numbers, bonus)} from the shipped draw results."""
    out = {}
    with open(ROOT / "data" / "miniloto-history.csv", encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            numbers = tuple(sorted(int(row[f"n{i}"]) for i in range(1, 6)))
            out[int(row["draw"])] = (row["date"], numbers, int(row["bonus"]))
    return out


def iso(slashed):
    y, m, d = (int(x) for x in slashed.split("/"))
    return f"{y:04d}-{m:02d}-{d:02d}"


def tie_to_history(name, draw, date, numbers, bonus, known):
    if draw not in known:
        raise BadSource(f"{name}: draw {draw} is not in the history")
    if (date, tuple(sorted(numbers)), bonus) != known[draw]:
        raise BadSource(f"{name}: draw {draw} is {date} {sorted(numbers)} +{bonus}, "
                        f"the history has {known[draw]}")


def po3(sources, known):
    name = "Po-3/miniloto-data"
    rows = json.loads(git_show(sources, name, SOURCES[name]["commit"], "miniloto.json"))
    out = {}
    for row in rows:
        draw = plain(row["開催回"], "開催回")
        numbers = [plain(row[f"第{i}数字"], "数字") for i in range(1, 6)]
        tie_to_history(name, draw, iso(row["日付"]), numbers, plain(row["ボーナス数字"], "ボーナス数字"),
                       known)
        out[draw] = {t: (plain(row[f"{t}等口数"], "口数"), plain(row[f"{t}等賞金"], "賞金")) for t in TIERS}
    return out


def akaminepooh(sources, known):
    name = "akaminepooh-art/loto-analyzer"
    rows = json.loads(git_show(sources, name, SOURCES[name]["commit"], "public/data/miniloto.json"))
    out = {}
    for row in rows["data"]:
        draw = plain(row["round"], "round")
        tie_to_history(name, draw, iso(row["date"]), row["numbers"], row["bonus"], known)
        # totalSales is 0 in every row: not stated, so it is not read.
        out[draw] = {1: (plain(row["firstWinners"], "firstWinners"),
                         plain(row["firstPrize"], "firstPrize"))}
    return out


def shakaitou(sources, known):
    name = "SHAKAITOU/takarakuji"
    # A result page kept as text: "0961 2018", then "02/13 02 11 18 20 29 (03) 12口 72口 1,650口
    # 44,224口", then "11,653,600円 139,500円 10,500円 1,000円", newest draw first.
    text = git_show(sources, name, SOURCES[name]["commit"], "ddl/initData/miniloto_20180216.txt")
    lines = [line.strip() for line in text.decode("cp932").splitlines() if line.strip()]
    if len(lines) % 3:
        raise BadSource(f"{name}: {len(lines)} lines, not three a draw")
    out = {}
    for i in range(0, len(lines), 3):
        head, middle, prizes = lines[i].split(), lines[i + 1].split(), lines[i + 2].split()
        if len(head) != 2 or len(middle) != 11 or len(prizes) != 4 \
                or not all(x.endswith("口") for x in middle[7:]) \
                or not all(x.endswith("円") for x in prizes):
            raise BadSource(f"{name}: draw lines {lines[i:i + 3]} are not in the expected layout")
        draw = plain(head[0].lstrip("0"), "draw")
        numbers = [plain(x.lstrip("0"), "数字") for x in middle[1:6]]
        bonus = plain(middle[6].strip("()").lstrip("0"), "ボーナス数字")
        tie_to_history(name, draw, iso(f"{head[1]}/{middle[0]}"), numbers, bonus, known)
        winners = [plain(x[:-1].replace(",", ""), "口数") for x in middle[7:]]
        yen = [plain(x[:-1].replace(",", ""), "賞金") for x in prizes]
        out[draw] = {t: (winners[t - 1], yen[t - 1]) for t in TIERS}
    return out


def lot_numbers(sources, known):
    name = "sa2kobayashi-creator/Lot_Numbers"
    path = sources / "extracts" / "sa2kobayashi-creator+Lot_Numbers@0e2bc1c" / "miniloto.csv"
    out = {}
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f):
            draw = plain(row["draw_number"], "draw_number")
            if draw not in known:
                raise BadSource(f"{name}: draw {draw} is not in the history")
            out[draw] = {t: (plain(row[f"{t}等口数"], "口数"), plain(row[f"{t}等賞金"], "賞金"))
                         for t in TIERS}
    return out


# Every source of prize figures; the others named in data/README.md hold none.
SOURCES = {
    "Po-3/miniloto-data": {"commit": "8763009", "read": po3},
    "sa2kobayashi-creator/Lot_Numbers": {"commit": "0e2bc1c", "read": lot_numbers},
    "akaminepooh-art/loto-analyzer": {"commit": "6ab5f07", "read": akaminepooh},
    "SHAKAITOU/takarakuji": {"commit": "cdf9fbb", "read": shakaitou},
}


def merge(figures, report):
    """{draw: {tier: (winners, prize)}} of the figures two sources or more agree on."""
    draws = sorted(set().union(*(set(f) for f in figures.values())))
    merged = {}
    for draw in draws:
        for tier in TIERS:
            given = {name: f[draw][tier] for name, f in figures.items()
                     if draw in f and tier in f[draw]}
            if len(set(given.values())) > 1:
                report["disagree"].append((draw, tier, given))
            elif len(given) == 1:
                report["single"].setdefault(tuple(given), []).append((draw, tier))
            elif given:
                merged.setdefault(draw, {})[tier] = next(iter(given.values()))
                report["agree"][len(given)] = report["agree"].get(len(given), 0) + 1
    return merged


def as_entry(tiers):
    entry = {"winners": {}, "prize": {}, "sales": None}
    for t in TIERS:
        w, p = tiers.get(t, (None, None))
        entry["winners"][t] = w
        entry["prize"][t] = None if w == 0 else p
    return entry


def apply_share_rule(merged, report):
    for draw, tiers in merged.items():
        broken, kept, _ = check_prizes.share_rule(as_entry(tiers))
        if not broken:
            continue
        blamed = check_prizes.suspects(broken, kept) or sorted(tiers)
        rest = {t: f for t, f in tiers.items() if t not in blamed}
        if check_prizes.share_rule(as_entry(rest))[0]:
            blamed = sorted(tiers)  # the blame was wrong: trust none of the draw's figures
        for t in blamed:
            tiers.pop(t, None)
        report["share"].append((draw, blamed, broken))
    for draw in [d for d, t in merged.items() if not t]:
        del merged[draw]


def write(merged, output):
    lines = [check_prizes.HEADER]
    for draw in sorted(merged):
        entry = as_entry(merged[draw])
        items = [str(draw)]
        for t in TIERS:
            w, p = entry["winners"][t], entry["prize"][t]
            items += ["" if w is None else str(w), "" if p is None else str(p)]
        items.append("")  # no source states the sales
        lines.append(",".join(items))
    text = "\n".join(lines) + "\n"
    check_prizes.parse(text)
    temporary = output.with_suffix(".tmp")
    temporary.write_text(text, encoding="utf-8", newline="\n")
    temporary.replace(output)


def spans(numbers):
    numbers = sorted(numbers)
    out, start = [], None
    for i, n in enumerate(numbers):
        if start is None:
            start = n
        if i + 1 == len(numbers) or numbers[i + 1] != n + 1:
            out.append(f"{start}" if start == n else f"{start}-{n}")
            start = None
    return ", ".join(out)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--sources", type=pathlib.Path, default=pathlib.Path("/work/.mirror"))
    parser.add_argument("output", nargs="?", type=pathlib.Path,
                        default=ROOT / "data" / "prizes.csv")
    args = parser.parse_args(argv[1:])
    try:
        known = history()
        figures = {name: s["read"](args.sources, known) for name, s in SOURCES.items()}
    except (OSError, ValueError, KeyError, BadSource) as e:
        print(f"make_prize_file: {e}", file=sys.stderr)
        return 1
    report = {"agree": {}, "disagree": [], "single": {}, "share": []}
    merged = merge(figures, report)
    apply_share_rule(merged, report)
    write(merged, args.output)

    for name, f in figures.items():
        print(f"{name} @ {SOURCES[name]['commit']}: draws {spans(f)}, "
              f"tiers {sorted(set().union(*(set(t) for t in f.values())))}")
    print("tier figures agreed: "
          + ", ".join(f"{n} by {k} sources" for k, n in sorted(report["agree"].items())))
    print(f"tier figures the sources disagree on: {len(report['disagree'])}")
    for draw, tier, given in report["disagree"]:
        print(f"  draw {draw} {tier}等, left unknown:")
        for figures_given in sorted(set(given.values())):
            names = ", ".join(n for n, f in given.items() if f == figures_given)
            tiers = {**merged.get(draw, {}), tier: figures_given}
            fits = "keeps" if not check_prizes.share_rule(as_entry(tiers))[0] else "breaks"
            print(f"    {figures_given[0]} winners at {figures_given[1]} yen ({names}): "
                  f"{fits} the share rule")
    for names, cells in report["single"].items():
        for tier in TIERS:
            draws = [d for d, t in cells if t == tier]
            if draws:
                print(f"  one source only ({names[0]}), {tier}等: draws {spans(draws)}"
                      " - left unknown")
    for draw, blamed, broken in report["share"]:
        why = "; ".join(check_prizes.describe(b) for b in broken)
        print(f"  draw {draw}: share rule broken ({why}) - left unknown: "
              + ", ".join(f"{t}等" for t in blamed))
    full = sum(1 for t in merged.values() if len(t) == 4)
    print(f"wrote {args.output}: {len(merged)} draws, {full} with all four tiers")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/env python3
"""Writes the history file data/MVMLDB.MVD from the draw results in data/miniloto-history.csv.

The CSV has a header row (draw,date,n1,n2,n3,n4,n5,bonus), one row a draw, dates YYYY-MM-DD.
The history file holds one record a line, CR LF line endings, oldest draw first:

    1,"110413",1,3,17,20,25,-26

draw number, the draw date as a quoted Heisei code YYMMDD (the year counts on past Heisei's end:
2026 is 38), the five main numbers in ascending order, and the bonus number negated.

The CSV is checked first: draws numbered 1, 2, 3, ... with no gap, dates real and increasing,
every number 1 to 31, five different main numbers and a bonus apart from them. Any fault stops
the script with a message naming the line, and nothing is written.

Usage: make_history_file.py [CSV] [OUTPUT]
"""

import csv
import datetime
import io
import pathlib
import sys

HEADER = ["draw", "date", "n1", "n2", "n3", "n4", "n5", "bonus"]
HEISEI_OFFSET = 1988  # Heisei year Y is the Gregorian year 1988 + Y
CAPACITY = 9999  # the most draws the program's history holds


class BadRow(Exception):
    pass


def number(text, what):
    if not text.isdigit() or not 1 <= int(text) <= 31:
        raise BadRow(f"{what} {text!r} is not a whole number from 1 to 31")
    return int(text)


def heisei_code(day):
    year = day.year - HEISEI_OFFSET
    if not 1 <= year <= 99:
        raise BadRow(f"date {day} has no two-digit Heisei year")
    return f"{year:02d}{day.month:02d}{day.day:02d}"


def records(rows):
    previous = None
    for expected, row in enumerate(rows, start=1):
        if len(row) != len(HEADER):
            raise BadRow(f"{len(row)} items where {len(HEADER)} belong")
        if row[0] != str(expected):
            raise BadRow(f"draw {row[0]!r} where draw {expected} belongs")
        try:
            day = datetime.date.fromisoformat(row[1])
        except ValueError:
            raise BadRow(f"date {row[1]!r} is not a real YYYY-MM-DD date") from None
        if previous is not None and day <= previous:
            raise BadRow(f"date {day} is not after the previous draw's {previous}")
        previous = day
        mains = sorted(number(text, "main number") for text in row[2:7])
        bonus = number(row[7], "bonus number")
        if len(set(mains)) != 5:
            raise BadRow(f"main numbers {mains} repeat a number")
        if bonus in mains:
            raise BadRow(f"bonus number {bonus} is one of the main numbers")
        items = [str(expected), f'"{heisei_code(day)}"'] + [str(n) for n in mains] + [str(-bonus)]
        yield ",".join(items)


def main():
    data = pathlib.Path(__file__).resolve().parent.parent / "data"
    source = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else data / "miniloto-history.csv"
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else data / "MVMLDB.MVD"

    rows = list(csv.reader(io.StringIO(source.read_text(encoding="utf-8-sig"), newline="")))
    if not rows or rows[0] != HEADER:
        sys.exit(f"{source}: the first line must be {','.join(HEADER)}")
    lines = []
    try:
        for line in records(rows[1:]):
            lines.append(line)
    except BadRow as fault:
        sys.exit(f"{source}, line {len(lines) + 2}: {fault}")
    if not lines:
        sys.exit(f"{source}: no draws")
    if len(lines) > CAPACITY:
        sys.exit(f"{source}: {len(lines)} draws, more than the {CAPACITY} the program holds")
    output.write_bytes("".join(line + "\r\n" for line in lines).encode("ascii"))
    print(f"{output}: draws 1..{len(lines)}")


if __name__ == "__main__":
    main()

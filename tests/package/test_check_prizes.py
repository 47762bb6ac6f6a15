#!/usr/bin/env python3
"""The prize file's checker finds the faults it is there for, so its OK on the shipped file means
something: a share that does not fit the other tiers (draw 683's 1等 as every collection gives it),
a capped 1等 whose excess did not reach the 2等, and files that break the layout."""

import pathlib
import sys
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools"))
import check_prizes  # noqa: E402

HEADER = check_prizes.HEADER + "\n"
# Real draws: an ordinary one, a capped 1等 with the excess in the 2等, and draw 683 as the
# collections have it (its 1等 figure is the 2等's).
ORDINARY = "1,29,6090500,46,275800,2331,9400,59593,900,"
CAPPED = "7,3,40000000,57,2381300,1289,23000,61193,1200,"
DRAW_683 = "683,27,128700,96,128700,2137,10000,53811,1000,"


def entry(row):
    return check_prizes.parse(HEADER + row + "\n")[int(row.split(",")[0])]


class ShareRule(unittest.TestCase):
    def test_real_draws_keep_the_rule(self):
        for row in (ORDINARY, CAPPED, "683,,,96,128700,2137,10000,53811,1000,",
                    "1363,4,39686100,,,,,,,"):
            with self.subTest(row=row):
                self.assertEqual(check_prizes.share_rule(entry(row))[0], [])

    def test_faults_are_found_and_blamed_on_their_tier(self):
        cases = [
            (DRAW_683, [1]),
            # a slip of one digit in the 2等 winners, then in the 3等 prize
            ("1,29,6090500,47,275800,2331,9400,59593,900,", [2]),
            ("1,29,6090500,46,275800,2331,9500,59593,900,", [3]),
            # the capped draw with its 2等 at what it would be without the excess
            ("7,3,40000000,57,170000,1289,23000,61193,1200,", [1, 2]),
        ]
        for row, blamed in cases:
            with self.subTest(row=row):
                broken, kept, _ = check_prizes.share_rule(entry(row))
                self.assertTrue(broken)
                self.assertEqual(sorted(set().union(*(set(b[0]) for b in broken)) & set(blamed)),
                                 blamed)
                if len(blamed) == 1:
                    self.assertEqual(check_prizes.suspects(broken, kept), blamed)

    def test_a_tier_without_winner_is_left_out_not_failed(self):
        broken, _, skipped = check_prizes.share_rule(entry("1,29,6090500,0,,2331,9400,59593,900,"))
        self.assertEqual(broken, [])
        self.assertEqual(skipped, [2, 3])


class Layout(unittest.TestCase):
    def test_malformed_files_are_refused(self):
        cases = {
            "CR LF line ends": HEADER.replace("\n", "\r\n") + ORDINARY + "\r\n",
            "other header": "draw,w1,p1,w2,p2,w3,p3,w4,p4,sales\n" + ORDINARY + "\n",
            "no last line end": HEADER + ORDINARY,
            "draw twice": HEADER + ORDINARY + "\n" + ORDINARY + "\n",
            "draws out of order": HEADER + CAPPED + "\n" + ORDINARY + "\n",
            "prize for no winner": HEADER + "1,0,6090500,,,,,,,\n",
            "prize with winners unknown": HEADER + "1,,6090500,,,,,,,\n",
            "thousands separator": HEADER + '1,29,"6,090,500",,,,,,,\n',
            "full-width digits": HEADER + "1,２９,6090500,,,,,,,\n",
            "not whole hundreds": HEADER + "1,29,6090550,,,,,,,\n",
            "above the cap": HEADER + "1,1,40000100,,,,,,,\n",
            "nothing known": HEADER + "1,,,,,,,,,\n",
            "too few items": HEADER + "1,29,6090500\n",
        }
        for name, text in cases.items():
            with self.subTest(name):
                with self.assertRaises(check_prizes.BadFile):
                    check_prizes.parse(text)

    def test_known_and_unknown_tiers_read_back(self):
        draws = check_prizes.parse(HEADER + "5,18,11107000,0,,,,,,123456000\n")
        self.assertEqual(draws[5]["winners"], {1: 18, 2: 0, 3: None, 4: None})
        self.assertEqual(draws[5]["prize"], {1: 11107000, 2: None, 3: None, 4: None})
        self.assertEqual(draws[5]["sales"], 123456000)


if __name__ == "__main__":
    unittest.main()

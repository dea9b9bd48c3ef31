#!/usr/bin/python3
"""The rules by which check-walk.py compares what Orca said with a walk's expected
transcript, each on a small transcript written here (no Orca needed)."""
import importlib.util
import os
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
found = importlib.util.spec_from_file_location("check_walk", os.path.join(HERE, "check-walk.py"))
check_walk = importlib.util.module_from_spec(found)
found.loader.exec_module(check_walk)

COMPOUNDS = [{"formula": "NaF", "name": "sodium fluoride"},
             {"formula": "Li₂O", "name": "lithium oxide"}]


def sections(text):
    """A transcript in the harness's form, from lines with | for the indent."""
    result = []
    for line in text.strip("\n").splitlines():
        line = line.lstrip()
        if line.startswith("|"):
            result[-1][1].append(line[1:])
        else:
            result.append((line, []))
    return result


WALK = """
    (startup)
    |Screen reader on.
    key Tab
    |tab 
    |Next Example push button.
    key space
    |space 
    |Li₂O.
    key shift+Tab
    |Show Compound push button.
    key space
    |Li₂O, lithium oxide.
"""

EXPECTED = """
    key Tab
    |Next Example push button.
    key space
    |{formula:A}.
    key shift+Tab
    key space
    |{formula:A}, {name:A}.
"""


class CheckWalkTest(unittest.TestCase):
    def problems(self, walk, expected=EXPECTED):
        return check_walk.check(sections(walk), sections(expected), COMPOUNDS)

    def test_matching_walk(self):
        self.assertEqual(self.problems(WALK), [])

    def test_result_not_spoken(self):
        walk = WALK.replace("|Li₂O.\n", "")
        self.assertEqual(self.problems(walk),
                         ["after 'key space': '{formula:A}.' was not heard"])

    def test_result_spoken_twice(self):
        walk = WALK.replace("|Li₂O.\n", "|Li₂O.\n    |Li₂O.\n")
        self.assertEqual(self.problems(walk), ["'Li₂O.' was said 2 times, expected 1"])

    def test_result_spoken_again_when_focus_moves(self):
        walk = WALK + "    key Tab\n    |Li₂O, lithium oxide.\n"
        expected = EXPECTED + "    key Tab\n"
        self.assertEqual(self.problems(walk, expected),
                         ["'Li₂O, lithium oxide.' was said 2 times, expected 1"])

    def test_startup_speech_is_not_counted(self):
        walk = WALK.replace("|Screen reader on.", "|Screen reader on.\n    |Next Example push button.")
        self.assertEqual(self.problems(walk), [])

    def test_late_speech_counts_for_its_step(self):
        walk = WALK.replace("|Li₂O.\n    key shift+Tab\n", "key shift+Tab\n    |Li₂O.\n")
        self.assertEqual(self.problems(walk), [])

    def test_speech_two_steps_late_is_missing(self):
        walk = WALK.replace("|Li₂O.\n", "").replace("|Li₂O, lithium oxide.",
                                                     "|Li₂O.\n|Li₂O, lithium oxide.")
        self.assertEqual(self.problems(walk),
                         ["after 'key space': '{formula:A}.' was not heard"])

    def test_speech_before_its_step_is_missing(self):
        walk = WALK.replace("|Li₂O.\n", "").replace("|Next Example push button.",
                                                     "|Next Example push button.\n|Li₂O.")
        self.assertEqual(self.problems(walk),
                         ["after 'key space': '{formula:A}.' was not heard"])

    def test_answer_must_be_the_problem_s_compound(self):
        for answer in ["NaF, sodium fluoride.",   # another compound's
                       "Li₂O, sodium fluoride."]:  # a formula and a name of two
            with self.subTest(answer=answer):
                walk = WALK.replace("|Li₂O, lithium oxide.", "|" + answer)
                self.assertEqual(self.problems(walk),
                                 ["after 'key space': '{formula:A}, {name:A}.' was not heard"])

    def test_order_within_a_step(self):
        expected = EXPECTED.replace("|Next Example push button.",
                                    "|Next Example push button.\n    |tab ")
        self.assertEqual(self.problems(WALK, expected),
                         ["after 'key Tab': 'tab ' was not heard"])

    def test_steps_drift_apart(self):
        walk = WALK.replace("key shift+Tab", "key Tab")
        self.assertEqual(len(self.problems(walk)), 1)
        self.assertIn("steps differ", self.problems(walk)[0])


if __name__ == "__main__":
    unittest.main()

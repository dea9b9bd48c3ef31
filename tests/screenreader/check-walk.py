#!/usr/bin/python3
"""check-walk.py TRANSCRIPT EXPECTED CATALOGUE_TSV

Compares what Orca said in a walk (the harness's OUT_FILE) with the expected
transcript committed beside the walk's steps.

Both files list each step line followed by the utterances spoken after it, indented
two spaces; lines starting with '#' are comments. The expected file lists only the
utterances that matter, and the comparison holds to these rules:

  * the expected file's step lines are the walk's step lines, in the same order (a
    walk and its expected file cannot drift apart);
  * every expected utterance is heard, in the order of the expected file, after its
    step: under that step, or under the next one when Orca was slow to say it (the
    harness sorts speech into steps by time). Utterances that are not listed (key
    echo, a panel's name read again) are not looked at;
  * every utterance the expected file lists is said exactly as often in the whole
    walk as the file lists it: a result spoken twice, or spoken again when the focus
    only moved on, is a fault;
  * what is said at start-up, before the first step, is not checked, and is not counted
    either: a window that says its texts when the program starts and again when it is
    reached later is listed for the later times only.

A random problem is matched with placeholders: {formula:A} stands for the formula of
a compound of the catalogue as catalogue.tsv writes it ("Li₂O"), {name:A} for its name
("lithium oxide"). Every placeholder with the same letter is the same compound, so a
formula heard after "Next Example" and the formula and name heard after "Show
Compound" are one compound's.

Exit status 0 when the transcript matches, 1 when it does not (the differences and the
whole transcript on standard output), 2 on a usage error.
"""
import re
import sys

PLACEHOLDER = re.compile(r"\{(formula|name):(\w+)\}")
STARTUP = "(startup)"


def read_sections(path):
    """[(step, [utterances])] in file order."""
    sections = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") or not line.strip():
                continue
            if line.startswith("  "):
                if not sections:
                    raise ValueError("%s: an utterance before the first step" % path)
                sections[-1][1].append(line[2:])
            else:
                sections.append((line.strip(), []))
    return sections


def read_catalogue(path):
    compounds = []
    with open(path, encoding="utf-8") as f:
        next(f)
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) >= 6:
                compounds.append({"formula": fields[4], "name": fields[5]})
    return compounds


class Bindings:
    """Which compounds each placeholder letter can still be."""

    def __init__(self, compounds):
        self.compounds = compounds
        self.bound = {}

    def match(self, pattern, text):
        """Whether text is what pattern says; binds its letters when it is."""
        parts = PLACEHOLDER.split(pattern)
        if len(parts) == 1:
            return pattern == text
        regex, slots = "", []
        for i in range(0, len(parts), 3):
            regex += re.escape(parts[i])
            if i + 2 < len(parts):
                regex += "(.+?)"
                slots.append((parts[i + 1], parts[i + 2]))
        found = re.fullmatch(regex, text)
        if not found:
            return False
        candidates = dict(self.bound)
        for (field, letter), value in zip(slots, found.groups()):
            possible = candidates.get(letter, range(len(self.compounds)))
            possible = [k for k in possible if self.compounds[k][field] == value]
            if not possible:
                return False
            candidates[letter] = possible
        self.bound = candidates
        return True

    def text(self, pattern):
        """The pattern with its letters filled in."""
        def fill(m):
            return self.compounds[self.bound[m.group(2)][0]][m.group(1)]
        return PLACEHOLDER.sub(fill, pattern)


def check(actual, expected, compounds):
    steps_actual = [step for step, _ in actual if step != STARTUP]
    steps_expected = [step for step, _ in expected if step != STARTUP]
    if steps_actual != steps_expected:
        return ["the walk's steps and the expected file's steps differ:\n"
                "    walk:     %s\n    expected: %s" % (steps_actual, steps_expected)]
    # Both as one sequence of (step number, utterance); start-up is step 0.
    def flatten(sections):
        flat, number = [], 0
        for step, texts in sections:
            if step != STARTUP:
                number += 1
            flat.extend((number, text) for text in texts)
        return flat
    heard = flatten(actual)
    wanted = [(number, text) for number, text in flatten(expected) if number > 0]
    step_names = {number: step for number, step in enumerate(steps_expected, 1)}

    problems = []
    bindings = Bindings(compounds)
    position = 0
    for number, pattern in wanted:
        found = None
        for k in range(position, len(heard)):
            said_at, text = heard[k]
            if said_at > number + 1:
                break
            if said_at >= number and bindings.match(pattern, text):
                found = k
                break
        if found is None:
            problems.append("after '%s': %r was not heard" % (step_names[number], pattern))
        else:
            position = found + 1
    if problems:
        return problems

    listed = {}
    for _, pattern in wanted:
        text = bindings.text(pattern)
        listed[text] = listed.get(text, 0) + 1
    for text, times in listed.items():
        said = sum(1 for number, t in heard if number > 0 and t == text)
        if said != times:
            problems.append("%r was said %d times, expected %d" % (text, said, times))
    return problems


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    actual = read_sections(sys.argv[1])
    expected = read_sections(sys.argv[2])
    compounds = read_catalogue(sys.argv[3])
    problems = check(actual, expected, compounds)
    if problems:
        print("What Orca said differs from %s:" % sys.argv[2])
        for problem in problems:
            print("  " + problem)
        print("The whole transcript:")
        with open(sys.argv[1], encoding="utf-8") as f:
            sys.stdout.write(f.read())
        return 1
    print("What Orca said matches %s" % sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())

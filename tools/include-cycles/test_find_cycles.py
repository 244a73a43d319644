#!/usr/bin/env python3
"""Cases for find-cycles.py: small source trees made in a temporary folder."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "find-cycles.py")


def run(files, known=None):
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            os.makedirs(os.path.join(root, "src", os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, "src", path), "w", encoding="utf-8") as out:
                out.writelines(f'#include "{include}"\n' for include in includes)
        arguments = [sys.executable, SCRIPT, root, "--sources", "src", "--include-roots", "src", "src/L/include"]
        if known is not None:
            with open(os.path.join(root, "known.txt"), "w", encoding="utf-8") as out:
                out.write(known)
            arguments += ["--known", os.path.join(root, "known.txt")]
        done = subprocess.run(arguments, capture_output=True, text=True, check=False)
        return done.returncode, done.stdout


# A header and another unit's source that include each other.
PAIR = {"a/A.h": ["a/B.h"], "a/A.cpp": ["a/A.h"], "a/B.h": [], "a/B.cpp": ["a/B.h", "a/A.h"]}


class FindCycles(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("a header and a source of another unit", PAIR, None, 1, "src/a: A B"),
            ("a cycle through a third unit",
             {"a/A.h": ["a/B.h"], "a/B.h": ["a/C.h"], "a/C.cpp": ["a/A.h"], "a/C.h": []}, None, 1, "src/a: A B C"),
            ("units of different folders", {"a/A.h": ["b/B.h"], "b/B.h": [], "b/B.cpp": ["a/A.h"]}, None, 0, ""),
            ("a library's public header and its source",
             {"L/include/L/A.h": ["L/B.h"], "L/include/L/B.h": [], "L/src/B.cpp": ["L/A.h"]}, None, 1, "src/L: A B"),
            ("a known group", PAIR, "src/a: A B\n", 0, "known: src/a: A B"),
            ("a known group moved into a sub-folder", {"a/sub/" + k[2:]: [i.replace("a/", "a/sub/") for i in v]
                                                        for k, v in PAIR.items()}, "src/a: A B\n", 0, "known:"),
            ("a group larger than the known one", {**PAIR, "a/B.h": ["a/C.h"], "a/C.h": [], "a/C.cpp": ["a/B.h"]},
             "src/a: A B\n", 1, "src/a: A B C"),
            ("an include that names no file", {"a/A.cpp": ["a/Gone.h"]}, None, 1, "cannot find"),
        ]
        for what, files, known, status, output in cases:
            with self.subTest(what):
                code, text = run(files, known)
                self.assertEqual(code, status, text)
                self.assertIn(output, text)


if __name__ == "__main__":
    unittest.main()

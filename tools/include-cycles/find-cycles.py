#!/usr/bin/env python3
"""Finds include cycles between files of one folder.

A header and the source file of the same name in its folder form one unit;
a library's public header (LIB/include/LIB/Name.h) and its source
(LIB/src/Name.cpp) do too, and both halves of such a library count as one
folder. Unit A uses unit B when a file of A has an #include "..." that
resolves to a file of B. Every group of two or more units of one folder that
use each other, directly or through other units of that folder, is printed
as

    FOLDER: Unit Unit ...

A group passes when the known-cycles file lists it, or a larger group of
the same folder (a group shrinks when part of it is untied). The known file
holds one group a line in the same form; a folder there also covers its
sub-folders, so a group stays known when its files move one folder down.
Exits 1 when a group is not known.

usage: find-cycles.py SOURCE_DIR --sources DIR... --include-roots DIR...
                      [--known FILE]
(folders relative to SOURCE_DIR; a quoted include is looked up beside the
including file first, then in each include root).
"""

import argparse
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def is_generated(include):
    name = os.path.basename(include)
    return name.endswith(".moc") or name.startswith(("moc_", "ui_"))


def source_files(source_dir, folders):
    files = []
    for folder in folders:
        for root, _, names in os.walk(os.path.join(source_dir, folder)):
            for name in names:
                if name.endswith(SOURCE_EXTENSIONS):
                    files.append(os.path.relpath(os.path.join(root, name), source_dir))
    return sorted(files)


def library_folder(folder):
    """LIB/include/LIB and LIB/src are the two halves of library LIB."""
    parts = folder.split("/")
    if len(parts) >= 3 and parts[-2] == "include" and parts[-1] == parts[-3]:
        return "/".join(parts[:-2])
    if len(parts) >= 2 and parts[-1] == "src":
        return "/".join(parts[:-1])
    return folder


def unit_of(path):
    """(folder, name) of the unit a file belongs to."""
    folder, name = os.path.split(path)
    return library_folder(folder), os.path.splitext(name)[0]


def resolve(source_dir, including, include, roots):
    beside = os.path.normpath(os.path.join(os.path.dirname(including), include))
    if os.path.isfile(os.path.join(source_dir, beside)):
        return beside
    for root in roots:
        candidate = os.path.normpath(os.path.join(root, include))
        if os.path.isfile(os.path.join(source_dir, candidate)):
            return candidate
    return None


def include_graph(source_dir, files, roots):
    """Edges between units of one folder, and the includes not found."""
    uses = {}
    missing = []
    for path in files:
        unit = unit_of(path)
        uses.setdefault(unit, set())
        with open(os.path.join(source_dir, path), encoding="utf-8", errors="replace") as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE_LINE.match(line)
                if not match or is_generated(match.group(1)):
                    continue
                found = resolve(source_dir, path, match.group(1), roots)
                if found is None:
                    missing.append(f'{path}:{number}: cannot find "{match.group(1)}"')
                    continue
                used = unit_of(found)
                if used != unit and used[0] == unit[0]:
                    uses[unit].add(used)
    return uses, missing


def strongly_connected(uses):
    """Tarjan's algorithm, iterative; returns the groups of 2+ units."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []
    counter = 0
    for start in sorted(uses):
        if start in index:
            continue
        work = [(start, iter(sorted(uses[start])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            advanced = False
            for used in successors:
                if used not in index:
                    index[used] = low[used] = counter
                    counter += 1
                    stack.append(used)
                    on_stack.add(used)
                    work.append((used, iter(sorted(uses.get(used, ())))))
                    advanced = True
                    break
                if used in on_stack:
                    low[unit] = min(low[unit], index[used])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    groups.append((unit[0], sorted(name for _, name in group)))
    return sorted(groups)


def read_known(path):
    known = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            folder, separator, names = line.partition(":")
            if not separator or len(names.split()) < 2:
                raise ValueError(f"{path}:{number}: a line is FOLDER: Unit Unit ...")
            known.append((folder.strip(), set(names.split())))
    return known


def is_known(group, known):
    folder, names = group
    return any(
        (folder == known_folder or folder.startswith(known_folder + "/")) and set(names) <= known_names
        for known_folder, known_names in known
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("source_dir")
    parser.add_argument("--sources", nargs="+", required=True)
    parser.add_argument("--include-roots", nargs="+", default=[])
    parser.add_argument("--known")
    arguments = parser.parse_args()

    try:
        known = read_known(arguments.known) if arguments.known else []
    except (OSError, ValueError) as error:
        print(error)
        return 1

    files = source_files(arguments.source_dir, arguments.sources)
    uses, missing = include_graph(arguments.source_dir, files, arguments.include_roots)
    for line in missing:
        print(line)

    new = 0
    groups = strongly_connected(uses)
    for group in groups:
        if is_known(group, known):
            print(f"known: {group[0]}: {' '.join(group[1])}")
        else:
            print(f"{group[0]}: {' '.join(group[1])}")
            new += 1
    for entry in known:
        if not any(is_known(group, [entry]) for group in groups):
            print(f"untied (delete its line from the known groups): {entry[0]}: {' '.join(sorted(entry[1]))}")
    if new:
        print(f"{new} group(s) of files of one folder include each other")
    return 1 if new or missing else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Checks that the program's rooms keep their floors.

Each folder of cli/ is a room; cli/CMakeLists.txt declares, for each room
library, the rooms it links (pdfsettings_cli_room(ROOM DEPS...)). A file of a
room may include its own room's headers and those of the rooms below it
(what it links, and what they link, all the way down); an include of any
other room points up or sideways, and is reported. commands/ lies on top of
every room. With --draw, prints the rooms floor by floor instead.

Usage: check_rooms.py CLI_FOLDER [--draw]
Exit 0 when every include points down, 1 otherwise.
"""
import os
import re
import sys


def declared_rooms(cli):
    text = open(os.path.join(cli, "CMakeLists.txt"), encoding="utf-8").read()
    rooms = {}
    for match in re.finditer(r"pdfsettings_cli_room\((\w+)([^)]*)\)", text):
        name = match.group(1)
        if name == "room" or not name.islower():  # the definition, its usage line
            continue
        deps = re.findall(r"pdfsettings_cli_(\w+)", match.group(2))
        rooms[name] = set(deps)
    return rooms


def below(rooms, room, seen=None):
    seen = set() if seen is None else seen
    for dep in rooms.get(room, ()):
        if dep not in seen:
            seen.add(dep)
            below(rooms, dep, seen)
    return seen


def floors(rooms):
    floor = {}

    def of(room):
        if room not in floor:
            floor[room] = 1 + max((of(d) for d in rooms[room]), default=-1)
        return floor[room]

    for room in rooms:
        of(room)
    return floor


def main():
    cli = sys.argv[1]
    rooms = declared_rooms(cli)
    folders = sorted(
        f for f in os.listdir(cli) if os.path.isdir(os.path.join(cli, f)))
    rooms_and_top = dict(rooms)
    rooms_and_top["commands"] = set(rooms)
    problems = []
    edges = {}
    for folder in folders:
        if folder not in rooms_and_top:
            problems.append(f"cli/{folder}/ is no room of cli/CMakeLists.txt")
            continue
        allowed = {folder} | below(rooms_and_top, folder)
        for base, _, files in os.walk(os.path.join(cli, folder)):
            for name in files:
                if not name.endswith((".h", ".cc")):
                    continue
                path = os.path.join(base, name)
                for line in open(path, encoding="utf-8"):
                    match = re.match(r'#include "(\w+)/', line)
                    if match and match.group(1) in rooms_and_top and \
                            match.group(1) != folder:
                        edges.setdefault(folder, set()).add(match.group(1))
                    if match and match.group(1) in rooms_and_top and \
                            match.group(1) not in allowed:
                        problems.append(
                            f"{os.path.relpath(path, cli)} includes "
                            f"{match.group(1)}/, which {folder}/ does not "
                            f"stand on")
    loose = [f for f in os.listdir(cli)
             if os.path.isfile(os.path.join(cli, f)) and f != "CMakeLists.txt"]
    for name in loose:
        problems.append(f"cli/{name} lies outside every room")
    if "--draw" in sys.argv:
        # Each room on its floor, with the rooms its files include.
        floor = floors(rooms)
        floor["commands"] = max(floor.values()) + 1
        for level in range(floor["commands"], -1, -1):
            for room in sorted(r for r in floor if floor[r] == level):
                used = sorted(edges.get(room, ()),
                              key=lambda r: (-floor.get(r, 0), r))
                print(f"{level}  {room + '/':12} -> "
                      f"{', '.join(u + '/' for u in used) or '(nothing)'}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

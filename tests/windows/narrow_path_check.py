#!/usr/bin/python3
"""Refuses a narrow path call in the program's sources (cli/).

On Windows a narrow path (char) goes through the ANSI code page, which
turns a name outside it into '?' or fails: every path the program gives the
system goes through NativePath (cli/files/native_path.h). What is refused,
outside the posix/ folders (whose code the Windows build never compiles)
and files/native_path.*, which makes the paths:
fopen, stat, access and their _w-less forms; a file stream made or opened
from anything but NativePath (OpenToRead and OpenToWrite make them);
std::filesystem::path made from a narrow string; and path.string(), which
narrows on Windows.

Usage: narrow_path_check.py SOURCE_DIR   (exit 0 when clean, 1 with the
places found)
"""
import pathlib
import re
import subprocess
import sys

RULES = [
    (re.compile(r"(?<![\w:.>-])(?:std::)?(?:fopen|freopen|_?stat|_?stat64|"
                r"_?access|_?open)\s*\("),
        "a narrow C call on a path"),
    (re.compile(r"std::(?:i|o)?fstream\s+\w+\s*(?:;|[({](?!\s*NativePath\())"),
        "a file stream not opened through NativePath"),
    (re.compile(r"\.open\s*\((?!\s*NativePath\()"),
        "a stream opened on a narrow path"),
    (re.compile(r"(?:std::filesystem|fs)::path\s*(?:\w+\s*)?\((?!\s*\)|"
                r"\s*std::u8string|\s*NativePath\(|\s*WidePath\(|\s*L\"|"
                r"\s*self\b|\s*const\b|\s*\"\")"),
        "a path made from a narrow string"),
    (re.compile(r"\.string\(\)"), "a path narrowed by .string()"),
]


def sources(root):
    """The C++ files of cli/, from git when the sources are a checkout."""
    try:
        listed = subprocess.run(
            ["git", "-C", str(root), "ls-files", "--cached", "--others",
             "--exclude-standard", "--", "cli/*.cc", "cli/*.h"],
            check=True, capture_output=True, text=True).stdout.split()
        if listed:
            # (a file being merged is listed once per stage)
            return [root / name for name in sorted(set(listed))]
    except (OSError, subprocess.CalledProcessError):
        pass
    return sorted(list((root / "cli").rglob("*.cc")) +
                  list((root / "cli").rglob("*.h")))


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    found = []
    for path in sources(root):
        relative = path.relative_to(root)
        # The POSIX parts, and the one place that makes the system's paths.
        if ("posix" in relative.parts or relative.stem == "native_path" or
                not path.exists()):
            continue
        for number, line in enumerate(path.read_text("utf-8").splitlines(), 1):
            code = re.sub(r'"(?:[^"\\]|\\.)*"', '""', line).split("//", 1)[0]
            for rule, words in RULES:
                if rule.search(code):
                    found.append(f"{path.relative_to(root)}:{number}: {words}: "
                                 f"{line.strip()}")
    for place in found:
        print(place)
    if found:
        print(f"{len(found)} narrow path call(s); open paths through "
              "NativePath (cli/files/native_path.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

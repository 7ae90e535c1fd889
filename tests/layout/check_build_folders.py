"""Checks that no build folder is configured two ways: each script that
configures one (scripts/example.sh, scripts/test.sh, scripts/package.sh)
and the README's install commands name their folder and its options, and a
folder that two of them share must get the same options from both, since a
folder configured again otherwise is built again from nothing.

Usage: check_build_folders.py SOURCE_FOLDER
"""

import re
import sys
from pathlib import Path

SCRIPTS = ["scripts/example.sh", "scripts/test.sh", "scripts/package.sh"]


def options_of(command):
    """The generator, build type and -D options of a cmake configure line."""
    words = command.replace('"', "").split()
    found = []
    for i, word in enumerate(words):
        if word == "-G" and i + 1 < len(words):
            found.append("-G " + words[i + 1])
        elif word.startswith("-D"):
            found.append(word)
    return tuple(sorted(found))


def script_configurations(source, name):
    """(folder, options) of each configure line of a script."""
    text = (source / name).read_text()
    text = re.sub(r"\\\n\s*", " ", text)  # continued lines as one
    folders = {}
    for match in re.finditer(r'^\s*(\w+)=(?:\$\{1:-)?"\$root/([\w.-]+)"', text, re.M):
        folders[match.group(1)] = match.group(2)
    found = []
    for line in text.splitlines():
        match = re.search(r'cmake -S "\$root" -B "\$(?:root/([\w.-]+)|(\w+))"(.*)', line)
        if not match:
            continue
        folder = match.group(1) or folders.get(match.group(2))
        if folder is None:
            sys.exit(f"{name}: cannot tell the folder of: {line.strip()}")
        found.append((folder, options_of(match.group(3))))
    if not found:
        sys.exit(f"{name}: configures no build folder")
    return found


def readme_configurations(source):
    found = []
    for line in (source / "README.md").read_text().splitlines():
        match = re.match(r"    cmake -S \. -B ([\w.-]+)(.*)", line)
        if match:
            found.append((match.group(1), options_of(match.group(2))))
    return found


def main():
    source = Path(sys.argv[1])
    by_folder = {}
    for name in SCRIPTS:
        for folder, options in script_configurations(source, name):
            by_folder.setdefault(folder, {}).setdefault(options, []).append(name)
    readme = readme_configurations(source)
    if not any(folder.startswith("build-release") for folder, _ in readme):
        sys.exit("README.md: no install commands configure build-release")
    for folder, options in readme:
        by_folder.setdefault(folder, {}).setdefault(options, []).append("README.md")
    failed = False
    for folder, configurations in sorted(by_folder.items()):
        if len(configurations) > 1:
            failed = True
            print(f"{folder}/ is configured in more than one way:")
            for options, names in configurations.items():
                print(f"  {', '.join(sorted(set(names)))}: {' '.join(options)}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

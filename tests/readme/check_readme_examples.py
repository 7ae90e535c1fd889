"""Runs every example of the README and checks that it prints what the README
shows, so that the README cannot drift from the program.

An example is an indented block (four spaces) whose first line begins with
"$ ". Each "$ " line is a command, run with sh in one scratch folder shared
by all examples in README order (so a file that one example changes is what
the next one sees); the lines up to the next command are its expected output,
standard output and standard error together. In the expected output:

- "..." alone on a line (indented or not) stands for any number of lines;
- /home/me stands for the scratch HOME, in which ~ is expanded;
- <TIME> stands for a date and time as the program prints them.

A command that the README shows without output must succeed (exit 0); one
with output may end with any exit code, since the output shows its outcome.
The scratch folder holds a copy of examples/; PATH finds the built program.

Usage: check_readme_examples.py README PROGRAM_FOLDER SOURCE_FOLDER
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile


def examples(readme):
    """Yields (line number, command, expected output lines) in README order."""
    lines = readme.splitlines()
    i = 0
    while i < len(lines):
        if not lines[i].startswith("    $ "):
            i += 1
            continue
        block = []
        while i < len(lines) and (lines[i].startswith("    ") or lines[i] == ""):
            block.append((i + 1, lines[i][4:]))
            i += 1
        while block and block[-1][1] == "":
            block.pop()
        command = None
        for number, text in block:
            if text.startswith("$ "):
                if command:
                    yield command
                command = (number, text[2:], [])
            else:
                command[2].append(text)
        if command:
            yield command


def pattern(expected, home):
    """A regular expression for the expected output lines."""
    parts = []
    for line in expected:
        if line.strip() == "...":
            parts.append(r"(?:[^\n]*\n)*?")
            continue
        text = re.escape(line.replace("/home/me", home))
        text = text.replace(re.escape("<TIME>"), r"\d{4}-\d\d-\d\d \d\d:\d\d(?::\d\d)?")
        parts.append(text + r"\n")
    return re.compile("".join(parts) + r"\Z")


def main():
    readme_path, program_folder, source_folder = sys.argv[1:4]
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    scratch = tempfile.mkdtemp(prefix="pdfsettings-readme.")
    try:
        home = os.path.join(scratch, "home")
        work = os.path.join(scratch, "work")
        os.makedirs(home)
        shutil.copytree(os.path.join(source_folder, "examples"),
                        os.path.join(work, "examples"))
        env = {
            "PATH": program_folder + os.pathsep + "/usr/bin:/bin",
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_CONFIG_DIRS": os.path.join(scratch, "etc-xdg"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "NORVANE_USER_REGISTRY": os.path.join(home, "user.reg"),
            "NORVANE_MACHINE_REGISTRY": os.path.join(scratch, "machine.reg"),
            "PDFSETTINGS_CHECK_HOST": "1",
            "LC_ALL": "C.UTF-8",
            "TZ": "UTC",
        }
        failures = 0
        count = 0
        for number, command, expected in examples(readme):
            count += 1
            run = subprocess.run(["sh", "-c", command + " 2>&1"], cwd=work, env=env,
                                 stdout=subprocess.PIPE, stdin=subprocess.DEVNULL)
            output = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            if not pattern(expected, home).match(output):
                failures += 1
                print(f"README line {number}: $ {command}\n  expected:\n"
                      + "".join(f"    {line}\n" for line in expected)
                      + "  printed:\n"
                      + "".join(f"    {line}\n" for line in output.splitlines()))
            elif not expected and run.returncode != 0:
                failures += 1
                print(f"README line {number}: $ {command}\n  printed nothing but ended "
                      f"with exit code {run.returncode}")
        if count == 0:
            print("the README holds no examples")
            return 1
        return 1 if failures else 0
    finally:
        shutil.rmtree(scratch)


if __name__ == "__main__":
    sys.exit(main())

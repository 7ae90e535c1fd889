"""Runs every example of the README and checks that it prints what the README
shows, so that the README cannot drift from the program.

An example is an indented block (four spaces) whose first line begins with
"$ ". Each "$ " line is a command, run with sh in one scratch folder shared
by all examples in README order (so a file that one example changes is what
the next one sees); the lines up to the next command are its expected output,
standard output and standard error together. In the expected output:

- "..." alone on a line (indented or not) stands for any number of lines;
- /home/me stands for the scratch HOME, in which ~ is expanded; /etc/xdg
  and /srv stand for folders of the scratch folder (the machine's
  configuration base, XDG_CONFIG_DIRS, and a place for the admin folder);
- <TIME> stands for a date and time as the program prints them.

A command that the README shows without output must succeed (exit 0); one
with output may end with any exit code, since the output shows its outcome.
The scratch folder holds a copy of examples/; PATH finds the built program;
the machine's admin folder and the user's settings folder exist (a machine
that pdfsettings has been used on);
an editor that an example opens is `true` (it changes nothing), and a
command that has not ended after 60 seconds fails.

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


def pattern(expected, places):
    """A regular expression for the expected output lines."""
    parts = []
    for line in expected:
        if line.strip() == "...":
            parts.append(r"(?:[^\n]*\n)*?")
            continue
        for shown, real in places.items():
            line = line.replace(shown, real)
        text = re.escape(line)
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
        etc_xdg = os.path.join(scratch, "etc", "xdg")
        srv = os.path.join(scratch, "srv")
        places = {"/home/me": home, "/etc/xdg": etc_xdg, "/srv": srv}
        for folder in (os.path.join(etc_xdg, "Norvane", "Norvane PDF", "Settings"),
                       os.path.join(home, ".config", "Norvane", "Norvane PDF", "Settings"),
                       srv):
            os.makedirs(folder)
        env = {
            "PATH": program_folder + os.pathsep + "/usr/bin:/bin",
            "HOME": home,
            "XDG_CONFIG_DIRS": etc_xdg,
            "PDFSETTINGS_CHECK_HOST": "1",
            "LC_ALL": "C.UTF-8",
            # An example that opens an editor gets one that changes nothing.
            "VISUAL": "true",
            "EDITOR": "true",
            "TZ": "UTC",
        }
        failures = 0
        count = 0
        for number, command, expected in examples(readme):
            count += 1
            run_command = command.replace("/srv", srv)
            try:
                run = subprocess.run(["sh", "-c", run_command + " 2>&1"], cwd=work, env=env,
                                     stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                     timeout=60)
            except subprocess.TimeoutExpired:
                failures += 1
                print(f"README line {number}: $ {command}\n  did not end within 60 s")
                continue
            output = run.stdout.decode("utf-8", "replace").replace("\r\n", "\n")
            if not pattern(expected, places).match(output):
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

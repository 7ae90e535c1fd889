"""Run as another user by the web editor's tests: reads the command line of
every process, over and over, for SECONDS, as any local user may, and
prints each distinct one it saw (one JSON string a line); for each
argument that names an .html file, it tries to read the file, and prints
{"read": PATH, "got": TEXT or the error} for it.

Usage: cmdline_scan.py SECONDS"""

import json
import os
import sys
import time

seen = set()
tried = {}
end = time.monotonic() + float(sys.argv[1])
while time.monotonic() < end:
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % name, "rb") as file:
                arguments = file.read().split(b"\0")
        except OSError:
            continue
        seen.add(b" ".join(arguments).decode("utf-8", "replace"))
        for argument in arguments:
            path = argument.decode("utf-8", "replace")
            if path.endswith(".html") and path not in tried:
                try:
                    with open(path) as page:
                        tried[path] = page.read()
                except OSError as error:
                    tried[path] = error.strerror
for line in sorted(seen):
    print(json.dumps(line))
for path, got in tried.items():
    print(json.dumps({"read": path, "got": got}))

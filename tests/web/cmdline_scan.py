"""Run as another user by the web editor's tests: reads the command line of
every process, over and over, for SECONDS, as any local user may, and
prints each distinct one it saw (one JSON string a line).

Usage: cmdline_scan.py SECONDS"""

import json
import os
import sys
import time

seen = set()
end = time.monotonic() + float(sys.argv[1])
while time.monotonic() < end:
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/cmdline" % name, "rb") as file:
                seen.add(file.read().replace(b"\0", b" ").decode("utf-8", "replace"))
        except OSError:
            pass
for line in sorted(seen):
    print(json.dumps(line))

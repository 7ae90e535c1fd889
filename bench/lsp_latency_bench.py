"""How soon diagnostics arrive after a change, from `pdfsettings lsp`: a
10 KB preset (the standard example with namespaces for other applications
added) is opened, then changed N times, each change waiting for its
publishDiagnostics. Reports the wall time from the change to the
diagnostics (median, 95th percentile, worst), the debounce included, and
the server's CPU time per check, against the goal of 50 ms.

Not a test: run it from a Release build folder,
  /usr/bin/python3 bench/lsp_latency_bench.py BUILD/bin/pdfsettings [N [MS]]
MS is the server's debounce (its default, 20, when not given)."""

import os
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "lsp"))
from lsp_client import LspClient  # noqa: E402

GOAL_MS = 50.0


def preset_of_10kb():
    with open(os.path.join(HERE, "..", "examples", "standard.joboptions"),
              encoding="latin-1", newline="") as file:
        text = file.read()
    element = ("    <<\n      /AsReaderSpreads false\n      /CropImagesToFrames true\n"
               "      /ErrorControl /WarnAndContinue\n      /FlattenerIgnoreSpreadOverrides false\n"
               "      /IncludeGuidesGrids false\n      /IncludeNonPrinting false\n"
               "      /IncludeSlug false\n      /Namespace [ (Layout) (App) (%d.0) ]\n"
               "      /OmitPlacedBitmaps false\n      /OmitPlacedEPS false\n"
               "      /OmitPlacedPDF false\n      /SimulateOverprint /Legacy\n    >>\n")
    elements, count = "", 0
    while len(text) + len(elements) < 10 * 1024:
        count += 1
        elements += element % count
    close = text.rindex(">>")
    return text[:close] + "  /OtherNamespaces [\n" + elements + "  ]\n" + text[close:]


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as file:
        fields = file.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    debounce = sys.argv[3] if len(sys.argv) > 3 else "20"
    text = preset_of_10kb()
    uri = "file:///bench/preset.joboptions"
    with tempfile.TemporaryDirectory() as folder:
        client = LspClient(program, folder, args=["--debounce", debounce])
        client.initialize()
        client.open(uri, text)
        first = client.diagnostics(uri)
        latencies = []
        cpu_before = cpu_seconds(client.process.pid)
        for version in range(2, rounds + 2):
            # Every other change puts the value out of range.
            changed = text.replace("/ColorImageResolution 150",
                                   "/ColorImageResolution %d" % (150 + version * 20))
            assert changed != text
            start = time.perf_counter()
            client.change(uri, changed, version)
            client.diagnostics(uri)
            latencies.append((time.perf_counter() - start) * 1000)
        cpu = (cpu_seconds(client.process.pid) - cpu_before) / rounds * 1000
        client.close()
    latencies.sort()
    median = statistics.median(latencies)
    p95 = latencies[int(len(latencies) * 0.95) - 1]
    print("preset: %d bytes, %d diagnostics; %d changes" % (len(text.encode("latin-1")),
                                                           len(first), rounds))
    print("change to diagnostics (wall, debounce of %s ms included): median %.1f ms, "
          "95%% %.1f ms, worst %.1f ms" % (debounce, median, p95, latencies[-1]))
    print("server CPU time per check: %.2f ms" % cpu)
    verdict = "meets" if p95 <= GOAL_MS else "MISSES"
    print("%s the goal of %.0f ms (95th percentile)" % (verdict, GOAL_MS))
    return 0


if __name__ == "__main__":
    sys.exit(main())

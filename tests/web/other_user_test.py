"""The web editor against another local user (nobody, through setpriv
--reuid): one who reads every process's command line while the editor
starts its browser finds no code, and one who holds slow or idle
connections open neither keeps the page from being answered within a
second nor delays Ctrl-C by more than a second. Runs as root (setpriv
needs it); otherwise it is skipped.

Usage: other_user_test.py PROGRAM SETTINGS_FILE"""

import http.client
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from editor_server import EditorServer, page_secret, wait_until

PROGRAM, SETTINGS = sys.argv[1], sys.argv[2]
HERE = os.path.dirname(os.path.abspath(__file__))
NOBODY = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3"]


def as_other_user(script, *args):
    return subprocess.Popen([*NOBODY, os.path.join(HERE, script), *map(str, args)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env={"PATH": "/usr/bin:/bin"}, cwd="/")


def timed_get(port, path, headers):
    started = time.monotonic()
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=20)
    connection.request("GET", path, headers=headers)
    response = connection.getresponse()
    response.read()
    connection.close()
    return response.status, time.monotonic() - started


@unittest.skipUnless(os.geteuid() == 0, "another user needs root's setpriv")
class OtherUserTest(unittest.TestCase):
    def test_no_code_on_any_command_line_while_the_browser_starts(self):
        # The launcher's folder is made in a shared temporary folder (as
        # /tmp is), where the other user may look.
        shared = tempfile.mkdtemp(prefix="pdfsettings-web-shared-")
        self.addCleanup(shutil.rmtree, shared, True)
        os.chmod(shared, 0o1777)
        scan = as_other_user("cmdline_scan.py", 6)
        time.sleep(0.5)
        with EditorServer(PROGRAM, os.path.join(HERE, "small-preset.joboptions"),
                          browser=os.path.join(HERE, "fake_browser.py"),
                          env={"PDFSETTINGS_TEST_OPENED": "opened", "XDG_RUNTIME_DIR": "",
                               "TMPDIR": shared}) as server:
            opened = os.path.join(server.folder, "opened")
            self.assertTrue(wait_until(lambda: os.path.exists(opened), 20))
            with open(opened) as file:
                browser = json.load(file)
            # The browser followed the launcher to the page and the form;
            # the launcher was gone once the page was served.
            self.assertEqual((browser["page"], browser["form"]), (200, 200))
            self.assertFalse(browser["launcher_left"])
            self.assertIn(server.code, browser["url"])
            server.process.send_signal(signal.SIGINT)
            self.assertEqual(server.stop()[0], 0)
            seen, err = scan.communicate(timeout=30)
        lines = [json.loads(line) for line in seen.splitlines()]
        # The scan saw the browser's command line, and no code in any; the
        # launcher it names was not the other user's to read.
        commands = [line for line in lines if isinstance(line, str)]
        self.assertTrue([line for line in commands if browser["launcher"] in line], err)
        self.assertTrue(browser["launcher"].startswith(shared + "/"))
        self.assertFalse([line for line in commands if server.code in line])
        tried = {line["read"]: line["got"] for line in lines if isinstance(line, dict)}
        self.assertEqual(tried.get(browser["launcher"]), "Permission denied")
        # (Another test's launchers, run meanwhile, were not its to read either.)
        self.assertFalse([got for got in tried.values() if "location.replace" in got])
        self.assertEqual(os.listdir(shared), [])

    def test_slow_and_idle_connections_of_another_user(self):
        # Each case ends another way: every stop is prompt with the
        # attacker's connections open.
        for count, mode, stop in [(8, "drip", "SIGINT"), (50, "drip", "SIGTERM"),
                                  (50, "idle", "close"), (8, "drip", "idle")]:
            env = {"PDFSETTINGS_TEST_IDLE_SECONDS": "9"} if stop == "idle" else {}
            with self.subTest("%d %s, %s" % (count, mode, stop)), \
                 EditorServer(PROGRAM, SETTINGS, env=env) as server:
                connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=20)
                connection.request("GET", "/?code=" + server.code)
                page = connection.getresponse().read().decode()
                connection.close()
                secret = page_secret(page)
                attack = as_other_user("slow_clients.py", server.port, count, mode, 20)
                time.sleep(1)
                # While the attack goes on, past the deadline for headers
                # (after which the attacker opens new connections).
                slowest = 0
                for _ in range(3):
                    status, took = timed_get(server.port, "/page/%s/editor.js" % secret, {})
                    self.assertEqual(status, 200)
                    self.assertLess(took, 1.0)
                    slowest = max(slowest, took)
                    status, took = timed_get(server.port, "/api/form",
                                             {"X-Page-Secret": secret})
                    last_answer = time.monotonic()
                    self.assertEqual(status, 200)
                    self.assertLess(took, 1.0)
                    slowest = max(slowest, took)
                    time.sleep(2)
                self.assertIsNone(attack.poll())
                asked = time.monotonic()
                if stop == "SIGINT":
                    server.process.send_signal(signal.SIGINT)
                elif stop == "SIGTERM":
                    server.process.send_signal(signal.SIGTERM)
                elif stop == "close":
                    connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=20)
                    connection.request("POST", "/api/close", "{}", {
                        "X-Page-Secret": secret, "Origin": server.origin,
                        "Content-Type": "application/json"})
                    self.assertEqual(connection.getresponse().status, 200)
                    connection.close()
                else:
                    # The idle time runs from the last answered request.
                    asked = last_answer + 9
                code, err = server.stop()
                stopped = time.monotonic() - asked
                self.assertEqual(code, 0, err)
                self.assertLess(stopped, 1.0)
                out, err = attack.communicate(timeout=30)
                print("%d %s: %s; slowest answer %.3f s; stopped %.2f s after %s"
                      % (count, mode, out.strip(), slowest, stopped, stop), file=sys.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

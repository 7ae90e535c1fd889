"""The web editor's server as a client sees it: every request that does not
come from the editor's own page is refused, and the page's API checks,
saves and refuses to overwrite a file changed on disk.

Usage: api_test.py PROGRAM SETTINGS_FILE"""

import http.client
import json
import os
import signal
import socket
import sys
import threading
import time
import unittest
import zlib

from editor_server import EMULATOR, EditorServer, page_secret, wait_until

PROGRAM, SETTINGS = sys.argv[1], sys.argv[2]


class Client:
    def __init__(self, server):
        self.server = server

    def request(self, method, path, body=None, headers=None, host=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=20)
        # http.client sends its own Host unless told not to.
        connection.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
        connection.putheader("Host", host or "127.0.0.1:%d" % self.server.port)
        data = body.encode() if isinstance(body, str) else body
        for name, value in (headers or {}).items():
            connection.putheader(name, value)
        if data is not None:
            connection.putheader("Content-Length", str(len(data)))
        connection.endheaders(data)
        response = connection.getresponse()
        payload = response.read()
        connection.close()
        return response, payload

    def api(self, path, body, secret, **changes):
        headers = {"X-Page-Secret": secret, "Origin": self.server.origin,
                   "Content-Type": "application/json"}
        headers.update(changes.pop("headers", {}))
        response, payload = self.request("POST", path, json.dumps(body), headers, **changes)
        return response.status, json.loads(payload or b"{}")


def raw_exchange(port, head, body_chunks=(), timeout=20):
    """Sends head (bytes) and then body_chunks from a thread of its own, and
    answers (status, headers text, body) of the reply: a client that keeps
    sending while the server answers."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    def send():
        try:
            connection.sendall(head)
            for chunk in body_chunks:
                connection.sendall(chunk)
        except OSError:
            pass  # the server closed the connection: it read no more
    sender = threading.Thread(target=send)
    sender.start()
    reply = b""
    try:
        while True:
            got = connection.recv(65536)
            if not got:
                break
            reply += got
    except OSError:
        pass
    connection.close()
    sender.join()
    if not reply:
        return None, "", b""
    headers, _, body = reply.partition(b"\r\n\r\n")
    return int(headers.split()[1]), headers.decode("latin-1"), body


def contents(path):
    with open(path, "rb") as file:
        return file.read()


def peak_memory_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise AssertionError("no VmHWM")


def sanitized(pid):
    with open("/proc/%d/maps" % pid) as maps:
        return "libasan" in maps.read()


class WebEditorApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = EditorServer(PROGRAM, SETTINGS)
        cls.client = Client(cls.server)
        response, page = cls.client.request("GET", "/?code=" + cls.server.code)
        assert response.status == 200, response.status
        cls.page_headers = response
        text = page.decode()
        cls.secret = page_secret(text)

    @classmethod
    def tearDownClass(cls):
        try:
            status, _ = cls.client.api("/api/close", {}, cls.secret)
            assert status == 200, status
            code, err = cls.server.stop()
            # 0, not 70: the server's requests left nothing alive in the host.
            assert code == 0, (code, err)
        finally:
            cls.server.remove()

    def contents(self):
        with open(self.server.file, "rb") as file:
            return file.read()

    def form(self):
        response, payload = self.client.request(
            "GET", "/api/form", headers={"X-Page-Secret": self.secret})
        self.assertEqual(response.status, 200)
        return json.loads(payload)

    def test_the_page_carries_the_security_headers_and_no_cors(self):
        headers = {name.lower(): value for name, value in self.page_headers.getheaders()}
        self.assertEqual(headers["content-security-policy"],
                         "default-src 'none'; script-src 'self'; style-src 'self'; "
                         "connect-src 'self'; img-src 'self'; frame-ancestors 'none'; "
                         "base-uri 'none'")
        self.assertEqual(headers["cache-control"], "no-store")
        self.assertEqual(headers["x-content-type-options"], "nosniff")
        self.assertEqual(headers["referrer-policy"], "no-referrer")
        self.assertFalse([name for name in headers if name.startswith("access-control-")])
        self.assertNotIn(self.server.code, self.page_headers.getheader("Set-Cookie") or "")
        self.assertIsNone(self.page_headers.getheader("Set-Cookie"))

    def test_requests_without_the_secrets_are_refused(self):
        wrong = "0" * 32
        cases = [
            ("a wrong one-time code", "GET", "/?code=" + wrong, {}),
            ("no code", "GET", "/", {}),
            ("the API without the secret", "GET", "/api/form", {}),
            ("the API with a wrong secret", "GET", "/api/form", {"X-Page-Secret": wrong}),
            ("a secret one digit short", "GET", "/api/form",
             {"X-Page-Secret": self.secret[:-1]}),
            ("the secret as a cookie", "GET", "/api/form",
             {"Cookie": "X-Page-Secret=" + self.secret}),
            ("a page file with a wrong secret", "GET", "/page/%s/editor.js" % wrong, {}),
            ("another path without the secret", "GET", "/etc/passwd", {}),
        ]
        for name, method, path, headers in cases:
            with self.subTest(name):
                response, _ = self.client.request(method, path, headers=headers)
                self.assertEqual(response.status, 403)

    def test_another_site_may_only_navigate_to_the_page(self):
        # Only a navigation to a document, with the valid code, may come
        # from another site (the launcher file); the rest is refused before
        # the code is looked at.
        cases = [
            ("no mode", {"Sec-Fetch-Site": "cross-site"}),
            ("a frame", {"Sec-Fetch-Site": "cross-site", "Sec-Fetch-Mode": "navigate",
                         "Sec-Fetch-Dest": "iframe"}),
            ("a script's fetch", {"Sec-Fetch-Site": "cross-site", "Sec-Fetch-Mode": "cors",
                                  "Sec-Fetch-Dest": "empty"}),
            ("an image", {"Sec-Fetch-Site": "cross-site", "Sec-Fetch-Mode": "no-cors",
                          "Sec-Fetch-Dest": "image"}),
            ("a sibling site's navigation", {"Sec-Fetch-Site": "same-site",
                                             "Sec-Fetch-Mode": "navigate",
                                             "Sec-Fetch-Dest": "document"}),
        ]
        for name, headers in cases:
            with self.subTest(name):
                response, payload = self.client.request("GET", "/?code=" + self.server.code,
                                                        headers=headers)
                self.assertEqual(response.status, 403)
                self.assertIn("another site", json.loads(payload)["error"])
        navigation = {"Sec-Fetch-Site": "cross-site", "Sec-Fetch-Mode": "navigate",
                      "Sec-Fetch-Dest": "document"}
        for path, headers in [("/api/form", {"X-Page-Secret": self.secret}),
                              ("/page/%s/editor.js" % self.secret, {})]:
            with self.subTest(path):
                response, _ = self.client.request("GET", path, headers={**headers, **navigation})
                self.assertEqual(response.status, 403)
        response, payload = self.client.request("GET", "/?code=" + "0" * 32, headers=navigation)
        self.assertIn("no valid one-time code", json.loads(payload)["error"])

    def test_secrets_are_compared_as_their_exact_bytes(self):
        digits = "0123456789abcdef"
        def variants(right):
            for i, digit in enumerate(right):
                for other in digits:
                    if other != digit:
                        yield "digit %d as %s" % (i, other), right[:i] + other + right[i + 1:]
            yield "a trailing NUL", right + "\0"
            yield "a NUL and junk", right + "\0junk"
            yield "the first half", right[:16]
            yield "one digit short", right[:-1]
            yield "one digit more", right + "0"
            yield "a digit before", "0" + right
        for name, wrong in variants(self.secret):
            with self.subTest("page secret: " + name):
                response, _ = self.client.request("GET", "/api/form",
                                                  headers={"X-Page-Secret": wrong})
                self.assertIn(response.status, (400, 403))
        for name, wrong in list(variants(self.secret))[::7]:
            with self.subTest("page file: " + name):
                path = "/page/%s/editor.js" % wrong.replace("\0", "%00")
                response, _ = self.client.request("GET", path)
                self.assertIn(response.status, (400, 403))
        # The code was used by the page's first load: a code judged right
        # would say so (and end the page's secret), a wrong one is wrong.
        for name, wrong in variants(self.server.code):
            with self.subTest("one-time code: " + name):
                response, payload = self.client.request(
                    "GET", "/?code=" + wrong.replace("\0", "%00"))
                self.assertEqual(response.status, 403)
                self.assertIn("no valid one-time code", json.loads(payload)["error"])
        self.assertEqual(self.client.request(
            "GET", "/api/form", headers={"X-Page-Secret": self.secret})[0].status, 200)

    def test_a_host_given_twice_or_with_control_bytes_is_a_bad_request(self):
        host = "127.0.0.1:%d" % self.server.port
        response, _ = self.client.request(
            "GET", "/api/form", headers={"X-Page-Secret": self.secret, "Host": host})
        self.assertEqual(response.status, 400)
        for byte in ["\0", "\x01", "\t", "\x1f", "\x7f"]:
            with self.subTest(repr(byte)):
                status, _, _ = raw_exchange(self.server.port, (
                    "GET /api/form HTTP/1.1\r\nHost: 127.0.0.1:%s%d\r\nX-Page-Secret: %s\r\n\r\n"
                    % (byte, self.server.port, self.secret)).encode("latin-1"))
                self.assertEqual(status, 400)

    def test_bodies_chunked_encoded_or_too_long_are_refused_unread(self):
        pid = self.server.process.pid
        before = peak_memory_kib(pid)
        def head(*fields):
            return ("POST /api/check HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Page-Secret: %s\r\n"
                    "Origin: %s\r\nContent-Type: application/json\r\n%s\r\n"
                    % (self.server.port, self.secret, self.server.origin,
                       "".join(f + "\r\n" for f in fields))).encode()
        mib = 1 << 20
        def chunked(total):
            piece = b"%x\r\n%s\r\n" % (65536, b" " * 65536)
            for _ in range(total // 65536):
                yield piece
            yield b"0\r\n\r\n"
        # A body of 1,000 MiB of zeros, gzip-compressed to about 1 MB.
        packer = zlib.compressobj(9, zlib.DEFLATED, 31)
        bomb = b"".join(packer.compress(bytes(mib)) for _ in range(1000)) + packer.flush()
        self.assertLess(len(bomb), mib)
        cases = [
            ("chunked, 1 MiB + 1", 411, head("Transfer-Encoding: chunked"), chunked(mib + 65536)),
            ("chunked, 512 MiB", 411, head("Transfer-Encoding: chunked"), chunked(512 * mib)),
            ("gzip, 1,000 MiB inflated", 415,
             head("Content-Encoding: gzip", "Content-Length: %d" % len(bomb)), [bomb]),
            ("identity encoding", 415,
             head("Content-Encoding: identity", "Content-Length: 2"), [b"{}"]),
            ("1 MiB + 1", 413, head("Content-Length: %d" % (mib + 1)),
             (b" " * 65536 for _ in range(17))),
            ("5 MiB", 413, head("Content-Length: %d" % (5 * mib)),
             (b" " * 65536 for _ in range(80))),
        ]
        for name, expected, request_head, body in cases:
            with self.subTest(name):
                status, headers, _ = raw_exchange(self.server.port, request_head, body)
                self.assertEqual(status, expected, headers)
        # A body of exactly 1 MiB is read and answered.
        settings = b'{"settings": {}}'
        status, headers, payload = raw_exchange(
            self.server.port, head("Content-Length: %d" % mib),
            [settings + b" " * (mib - len(settings))])
        self.assertEqual(status, 200, headers + payload.decode())
        peak = peak_memory_kib(pid)
        # The sanitizers' and the emulator's own memory is not the server's:
        # there, the growth is measured.
        if sanitized(pid) or EMULATOR:
            self.assertLess(peak - before, 64 * 1024)
        else:
            self.assertLess(peak, 64 * 1024)
        print("server's VmHWM: %d KiB (before the bodies: %d KiB)" % (peak, before),
              file=sys.stderr)

    def test_a_late_first_request_is_answered_and_a_silent_connection_closed(self):
        late = socket.create_connection(("127.0.0.1", self.server.port), timeout=20)
        silent = socket.create_connection(("127.0.0.1", self.server.port), timeout=20)
        opened = time.monotonic()
        time.sleep(3)
        late.sendall(("GET /api/form HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Page-Secret: %s\r\n"
                      "Connection: close\r\n\r\n" % (self.server.port, self.secret)).encode())
        self.assertTrue(late.recv(100).startswith(b"HTTP/1.1 200"))
        late.close()
        self.assertEqual(silent.recv(100), b"")
        # Closed at the deadline for a request's headers, 5 seconds.
        self.assertLess(time.monotonic() - opened, 7)
        silent.close()

    def test_a_burst_of_connections_is_answered(self):
        sockets = [socket.create_connection(("127.0.0.1", self.server.port), timeout=20)
                   for _ in range(40)]
        request = ("GET /api/form HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n"
                   % self.server.port).encode()
        for connection in sockets:
            connection.sendall(request)
        for connection in sockets:
            self.assertTrue(connection.recv(100).startswith(b"HTTP/1.1 403"))
            connection.close()

    def test_a_foreign_host_is_refused(self):
        for host in ["localhost:%d" % self.server.port, "evil.example:%d" % self.server.port,
                     "127.0.0.1", "127.0.0.1:%d" % (self.server.port + 1)]:
            with self.subTest(host):
                response, _ = self.client.request(
                    "GET", "/api/form", headers={"X-Page-Secret": self.secret}, host=host)
                self.assertEqual(response.status, 403)
                status, _ = self.client.api("/api/check", {"settings": {}}, self.secret,
                                            host=host)
                self.assertEqual(status, 403)

    def test_state_changing_requests_need_the_pages_origin_and_json(self):
        cases = [
            ("a foreign Origin", {"Origin": "http://evil.example"}),
            ("the Origin of another port", {"Origin": "http://127.0.0.1:1"}),
            ("no Origin", {"Origin": ""}),
            ("a plain form's content type", {"Content-Type": "text/plain"}),
            ("a form's content type", {"Content-Type": "application/x-www-form-urlencoded"}),
            ("another site's fetch", {"Sec-Fetch-Site": "cross-site"}),
            ("a sibling site's fetch", {"Sec-Fetch-Site": "same-site"}),
        ]
        for name, headers in cases:
            with self.subTest(name):
                status, _ = self.client.api("/api/save", {"settings": {"Binding": "Right"}},
                                            self.secret, headers=headers)
                self.assertEqual(status, 403)
        self.assertNotIn("Right", self.server.run("get", self.server.file, "Binding").stdout)

    def test_bodies_too_large_or_too_deep_and_other_paths_are_refused(self):
        big = json.dumps({"settings": {"Description": {"type": "JoboptionsString",
                                                       "text": "x" * (2 << 20)}}}).encode()
        status, _, _ = raw_exchange(self.server.port, (
            "POST /api/check HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nX-Page-Secret: %s\r\n"
            "Origin: %s\r\nContent-Type: application/json\r\nContent-Length: %d\r\n\r\n"
            % (self.server.port, self.secret, self.server.origin, len(big))).encode(), [big])
        self.assertEqual(status, 413)
        deep = '{"settings": {"X": ' + "[" * 300 + "]" * 300 + "}}"
        response, payload = self.client.request(
            "POST", "/api/check", deep,
            {"X-Page-Secret": self.secret, "Origin": self.server.origin,
             "Content-Type": "application/json"})
        self.assertEqual(response.status, 400)
        self.assertIn("deeper than 256", json.loads(payload)["error"])
        for path in ["/api/nothing", "/page/%s/../../../etc/passwd" % self.secret,
                     "/page/%s/index.html" % self.secret, "/" + os.path.basename(self.server.file)]:
            with self.subTest(path):
                response, _ = self.client.request("GET", path,
                                                  headers={"X-Page-Secret": self.secret})
                self.assertIn(response.status, (403, 404))

    def test_the_form_is_built_from_the_schema(self):
        form = self.form()
        fields = form["form"]["fields"]
        self.assertEqual(fields["ColorImageResolution"],
                         {"type": "ImageResolutionType", "control": "number",
                          "integer": True, "min": 9, "max": 2400})
        self.assertEqual(fields["StartPage"]["minexcl"], 0)
        self.assertEqual(fields["Binding"]["control"], "select")
        self.assertEqual(fields["Binding"]["options"], ["Left", "Right"])
        self.assertEqual(fields["CompatibilityLevel"]["options"][0], 1.2)
        self.assertEqual(fields["EmbedJobOptions"]["control"], "checkbox")
        self.assertEqual(fields["PDFXRegistryName"]["control"], "string")
        image = fields["ColorImageDict"]
        self.assertEqual(image["control"], "dict")
        members = {m["key"]: m for m in image["members"]}
        self.assertTrue(members["QFactor"]["required"])
        self.assertFalse(members["Blend"]["required"])
        self.assertEqual(members["HSamples"]["field"]["control"], "array")
        self.assertEqual(len(members["HSamples"]["field"]["items"]), 4)
        self.assertEqual(fields["OtherNamespaces"]["control"], "list")
        # A union of dictionaries is one dictionary with its alternatives.
        element = fields["OtherNamespaces"]["item"]
        self.assertEqual(element["control"], "dict")
        self.assertEqual([a["type"] for a in element["alternatives"]],
                         ["TessalineDict", "VNandPMCommonDict", "WebbrelDict", "PagemoorDict"])
        # The words of keys and members.
        self.assertEqual(form["form"]["words"]["ColorImageResolution"]["unit"], "pixels per inch")
        self.assertEqual(members["QFactor"]["words"]["label"], "Quality factor")
        groups = {g["name"]: g["keys"] for g in form["form"]["groups"]}
        self.assertIn("ColorImageResolution", groups["Colour images"])
        self.assertIn("GrayImageResolution", groups["Grey images"])
        self.assertIn("MonoImageResolution", groups["Monochrome images"])
        self.assertIn("EmbedAllFonts", groups["Fonts"])
        self.assertIn("CompatibilityLevel", groups["General"])
        keys = [key for g in form["form"]["groups"] for key in g["keys"]]
        self.assertEqual(sorted(keys), sorted(fields))
        self.assertEqual(form["defaults"]["ColorImageResolution"], 150)

    def test_a_change_is_checked_by_the_component(self):
        status, result = self.client.api(
            "/api/check", {"settings": {"ColorImageResolution": 5000}}, self.secret)
        self.assertEqual(status, 200)
        self.assertFalse(result["valid"])
        # The component's own key and text, and the program's words for them.
        self.assertIn({"Key": "ColorImageResolution",
                       "ErrorMsg": "is 5000, above the maximum 2400",
                       "FileKey": "ColorImageResolution",
                       "Message": "is 5000, above the maximum 2400"}, result["failures"])
        status, result = self.client.api(
            "/api/check", {"settings": {"ColorImageResolution": 300}}, self.secret)
        self.assertEqual((status, result["valid"], result["failures"]), (200, True, []))

    def test_unknown_keys_and_unreadable_values(self):
        status, result = self.client.api(
            "/api/check", {"settings": {}, "unknown": "/ColourImageResolution 300"},
            self.secret)
        self.assertEqual(status, 200)
        self.assertFalse(result["valid"])
        self.assertIn("ColourImageResolution", " ".join(result["problems"]))
        status, result = self.client.api(
            "/api/check", {"settings": {"Rect": {"joboptions": "[1 2"}}}, self.secret)
        self.assertEqual(status, 400)

    def test_save_writes_the_file_and_refuses_one_changed_on_disk(self):
        form = self.form()
        values = form["values"]
        # The key the schema does not know is listed apart, as joboptions text.
        self.assertNotIn("MyOwnKey", form["values"])
        self.assertIn("/MyOwnKey (kept as it is)", form["unknown"])
        self.assertEqual(form["values"]["Description"]["ENU"]["decoded"], "My preset\u00a0")
        # The form's values, saved as they came, are the file's settings:
        # every value goes to the page and back whole (the page-device part
        # and the keys the schema does not know included).
        status, result = self.client.api(
            "/api/save", {"settings": values, "unknown": form["unknown"]}, self.secret)
        self.assertEqual((status, result), (200, {"saved": True}))
        same = self.server.run("diff", SETTINGS, self.server.file)
        self.assertEqual(same.returncode, 0, same.stdout + same.stderr)
        self.assertEqual(self.server.run("show", self.server.file).stdout,
                         self.server.run("show", SETTINGS).stdout)

        self.assertIn("ColorImageResolution", form["form"]["fields"])
        values["ColorImageResolution"] = 5000
        status, result = self.client.api("/api/save", {"settings": values}, self.secret)
        self.assertEqual(status, 422)
        values["ColorImageResolution"] = 288
        before = self.contents()
        status, result = self.client.api("/api/save", {"settings": values}, self.secret)
        self.assertEqual((status, result), (200, {"saved": True}))
        self.assertNotEqual(self.contents(), before)
        got = self.server.run("get", self.server.file, "ColorImageResolution")
        self.assertEqual(got.stdout.strip(), "288")

        # Another program replaces the file, keeping its size and time.
        changed = self.server.run("set", self.server.file, "ColorImageResolution=299")
        self.assertEqual(changed.returncode, 0, changed.stderr)
        on_disk = self.contents()
        values["ColorImageResolution"] = 150
        status, result = self.client.api("/api/save", {"settings": values}, self.secret)
        self.assertEqual(status, 409)
        self.assertTrue(result["changed"])
        self.assertEqual(self.contents(), on_disk)
        status, result = self.client.api("/api/save", {"settings": values,
                                                       "overwrite": True}, self.secret)
        self.assertEqual(status, 200)
        got = self.server.run("get", self.server.file, "ColorImageResolution")
        self.assertEqual(got.stdout.strip(), "150")

        # Reload reads the file as it is now.
        self.server.run("set", self.server.file, "ColorImageResolution=222")
        status, reloaded = self.client.api("/api/reload", {}, self.secret)
        self.assertEqual(status, 200)
        self.assertEqual(reloaded["values"]["ColorImageResolution"], 222)


class WebEditorSecondOpeningTest(unittest.TestCase):
    def test_the_code_loaded_twice_ends_the_first_pages_secret(self):
        with EditorServer(PROGRAM, SETTINGS) as server:
            client = Client(server)
            before = contents(server.file)
            response, page = client.request("GET", "/?code=" + server.code)
            self.assertEqual(response.status, 200)
            secret = page_secret(page)
            response, _ = client.request("GET", "/api/form", headers={"X-Page-Secret": secret})
            self.assertEqual(response.status, 200)
            # The user's browser arrives second.
            response, payload = client.request("GET", "/?code=" + server.code)
            self.assertEqual(response.status, 403)
            self.assertIn("opened elsewhere first", json.loads(payload)["error"])
            response, _ = client.request("GET", "/api/form", headers={"X-Page-Secret": secret})
            self.assertEqual(response.status, 403)
            response, _ = client.request("GET", "/page/%s/editor.js" % secret)
            self.assertEqual(response.status, 403)
            status, _ = client.api("/api/save", {"settings": {"Binding": "Right"}}, secret)
            self.assertEqual(status, 403)
            self.assertEqual(contents(server.file), before)
            server.process.send_signal(signal.SIGINT)
            code, err = server.stop()
            self.assertEqual(code, 0, err)
            self.assertIn("opened a second time", err)
            self.assertIn("start 'pdfsettings edit --web' again", err)


class WebEditorIdleTest(unittest.TestCase):
    # The test build's short idle time.
    IDLE = {"PDFSETTINGS_TEST_IDLE_SECONDS": "2"}

    def test_refused_requests_do_not_keep_the_server_alive(self):
        with EditorServer(PROGRAM, SETTINGS, env=self.IDLE) as server:
            client = Client(server)
            end = server.started + 6
            while time.monotonic() < end and server.process.poll() is None:
                try:
                    client.request("GET", "/api/form", headers={"X-Page-Secret": "0" * 32})
                    client.request("GET", "/?code=" + "0" * 32)
                except OSError:
                    break
                time.sleep(0.1)
            self.assertTrue(wait_until(lambda: server.process.poll() is not None, 0.5))
            stopped = time.monotonic() - server.started
            self.assertLess(stopped, 4.5)
            self.assertEqual(server.stop()[0], 0)

    def test_answered_requests_keep_it_alive(self):
        with EditorServer(PROGRAM, SETTINGS, env=self.IDLE) as server:
            client = Client(server)
            response, page = client.request("GET", "/?code=" + server.code)
            secret = page_secret(page)
            while time.monotonic() < server.started + 5:
                response, _ = client.request("GET", "/api/form",
                                             headers={"X-Page-Secret": secret})
                self.assertEqual(response.status, 200)
                time.sleep(0.5)
            self.assertIsNone(server.process.poll())
            self.assertTrue(wait_until(lambda: server.process.poll() is not None, 4))
            self.assertEqual(server.stop()[0], 0)


class WebEditorStopDuringASaveTest(unittest.TestCase):
    def test_a_save_in_flight_completes_and_a_waiting_one_never_starts(self):
        with EditorServer(PROGRAM, SETTINGS,
                          env={"PDFSETTINGS_TEST_HOLD_BEFORE_WRITE": "hold"}) as server:
            client = Client(server)
            response, page = client.request("GET", "/?code=" + server.code)
            secret = page_secret(page)
            hold = os.path.join(server.folder, "hold")
            response, payload = client.request("GET", "/api/form",
                                               headers={"X-Page-Secret": secret})
            values = json.loads(payload)["values"]
            answers = []
            def save(settings):
                try:
                    answers.append(client.api("/api/save", {"settings": settings}, secret)[0])
                except OSError:
                    answers.append(None)
            first = threading.Thread(target=save, args=({**values, "Binding": "Right"},))
            first.start()
            self.assertTrue(wait_until(lambda: os.path.exists(hold)))
            second = threading.Thread(target=save, args=({**values, "ColorImageResolution": 299},))
            second.start()
            time.sleep(0.3)
            server.process.send_signal(signal.SIGINT)
            time.sleep(0.5)
            # The save in flight is held before its write: the program waits.
            self.assertIsNone(server.process.poll())
            os.remove(hold)
            released = time.monotonic()
            code, err = server.stop()
            self.assertEqual(code, 0, err)
            self.assertLess(time.monotonic() - released, 1.0)
            first.join()
            second.join()
            # The first save was written, the second never made.
            self.assertEqual(answers[0], None)
            self.assertEqual(server.run("get", server.file, "Binding").stdout.strip(), "/Right")
            self.assertEqual(server.run("get", server.file, "ColorImageResolution").stdout.strip(),
                             "150")


class WebEditorStopTest(unittest.TestCase):
    def test_ctrl_c_stops_the_server_cleanly(self):
        with EditorServer(PROGRAM, SETTINGS) as server:
            server.process.send_signal(signal.SIGINT)
            code, err = server.stop()
            self.assertEqual(code, 0, err)

    def test_a_port_browsers_refuse_is_refused(self):
        with EditorServer(PROGRAM, SETTINGS) as server:
            taken = server.run("edit", "--web", server.file, "--no-browser", "--port",
                               str(server.port))
            self.assertEqual(taken.returncode, 2, taken.stderr)
            self.assertIn("busy", taken.stderr)
            unsafe = server.run("edit", "--web", server.file, "--no-browser", "--port", "6000")
            self.assertEqual(unsafe.returncode, 64, unsafe.stderr)
            server.process.send_signal(signal.SIGINT)
            self.assertEqual(server.stop()[0], 0)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

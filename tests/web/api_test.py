"""The web editor's server as a client sees it: every request that does not
come from the editor's own page is refused, and the page's API checks,
saves and refuses to overwrite a file changed on disk.

Usage: api_test.py PROGRAM SETTINGS_FILE"""

import http.client
import json
import os
import signal
import sys
import unittest

from editor_server import EditorServer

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


class WebEditorApiTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = EditorServer(PROGRAM, SETTINGS)
        cls.client = Client(cls.server)
        response, page = cls.client.request("GET", "/?code=" + cls.server.code)
        assert response.status == 200, response.status
        cls.page_headers = response
        text = page.decode()
        cls.secret = text.split('name="page-secret" content="')[1].split('"')[0]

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
            ("the used one-time code", "GET", "/?code=" + self.server.code, {}),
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
                                                       "text": "x" * (2 << 20)}}})
        status, _ = self.client.api("/api/check", json.loads(big), self.secret)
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

"""`pdfsettings lsp` as a client of our own sees it: diagnostics at the
right ranges, completion, hover, a quick fix applied, formatting in the
writer's layout, document symbols, both position encodings, and a fuzzed
stream of requests and texts that neither crashes nor hangs the server.

Usage: lsp_server_test.py PROGRAM"""

import os
import random
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from lsp_client import LspClient, ServerGone, position_of  # noqa: E402

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "pdfsettings"
URI = "file:///work/preset.joboptions"

PRESET = """\
% a preset with three mistakes
<<
  /ColorImageResolution 5000
  /Binding /Lefft
  /ColorImageDict << /QFactor 0.5 /HSamples [1 1 1 9] /VSamples [1 1 1 1] >>
  /ColourImageDepth 8
>> setkalderparams
"""


def at(text, needle, nth=0):
    """The character offset of the nth needle in text."""
    offset = -1
    for _ in range(nth + 1):
        offset = text.index(needle, offset + 1)
    return offset


def span(text, needle, nth=0, units="utf-16"):
    start = at(text, needle, nth)
    return {"start": position_of(text, start, units),
            "end": position_of(text, start + len(needle), units)}


class ServerTest(unittest.TestCase):
    encodings = None

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.client = LspClient(PROGRAM, self.folder.name,
                                encodings=self.encodings)
        self.answer = self.client.initialize()

    def tearDown(self):
        code = self.client.close()
        self.assertEqual(code, 0, self.client.stderr)
        self.folder.cleanup()

    def diagnose(self, text, uri=URI):
        self.client.open(uri, text)
        return self.client.diagnostics(uri)

    def doc(self, extra=None):
        params = {"textDocument": {"uri": URI}}
        params.update(extra or {})
        return params


class Diagnostics(ServerTest):
    def test_validation_failures_stand_at_their_keys(self):
        found = self.diagnose(PRESET)
        by_message = {d["message"].split(":")[0]: d for d in found}
        cases = [
            ("ColorImageResolution", span(PRESET, "/ColorImageResolution"), 1,
             "above the maximum 2400"),
            ("Binding", span(PRESET, "/Binding"), 1, "did you mean /Left?"),
            ("ColorImageDict/HSamples[3]", span(PRESET, "9"), 1,
             "above the maximum 4"),
            ("the schema does not know the key ColourImageDepth; validation "
             "leaves it out; did you mean ColorImageDepth?",
             span(PRESET, "/ColourImageDepth"), 2, "validation leaves it out"),
        ]
        for key, expected_range, severity, words in cases:
            with self.subTest(key=key):
                self.assertIn(key, by_message, found)
                diagnostic = by_message[key]
                self.assertEqual(diagnostic["range"], expected_range)
                self.assertEqual(diagnostic["severity"], severity)
                self.assertEqual(diagnostic["source"], "pdfsettings")
                self.assertIn(words, diagnostic["message"])
        self.assertEqual(len(found), 4, found)

    def test_a_text_the_reader_cannot_read_is_an_error_at_its_place(self):
        text = "<<\n  /Binding /Left\n  /CheckCompliance [/None >>\n>> setkalderparams\n"
        found = self.diagnose(text)
        self.assertEqual(len(found), 1, found)
        self.assertEqual(found[0]["severity"], 1)
        self.assertEqual(found[0]["range"]["start"],
                         position_of(text, at(text, ">>")))
        self.assertIn("an element of the array", found[0]["message"])
        # Formatting is not offered for it.
        answer = self.client.request("textDocument/formatting", self.doc(
            {"options": {"tabSize": 2, "insertSpaces": True}}))
        self.assertIn("error", answer)
        self.assertIn("does not read", answer["error"]["message"])

    def test_a_dropped_entry_is_a_warning_at_its_key(self):
        long_name = "/" + "N" * 300
        text = ("<<\n  /Binding /Left\n  /ExportLayers %s\n  /Optimize true\n"
                ">> setkalderparams\n" % long_name)
        found = self.diagnose(text)
        self.assertEqual(len(found), 1, found)
        self.assertEqual(found[0]["severity"], 2)
        self.assertEqual(found[0]["range"], span(text, "/ExportLayers"))
        self.assertIn("drops the entry /ExportLayers", found[0]["message"])

    def test_a_change_is_checked_once_after_the_quiet_time(self):
        self.client.close()
        self.client = LspClient(PROGRAM, self.folder.name, args=["--debounce", "300"])
        self.client.initialize()
        self.diagnose(PRESET)
        for version in range(2, 7):
            self.client.change(URI, PRESET.replace("5000", str(5000 + version)), version)
            time.sleep(0.02)
        found = self.client.diagnostics(URI)
        self.assertTrue(any("is 5006" in d["message"] for d in found), found)
        # No other publication follows for the same document.
        time.sleep(0.4)
        self.client.result("textDocument/documentSymbol", self.doc())
        published = [n for n in self.client.notifications
                     if n["method"] == "textDocument/publishDiagnostics"]
        self.assertEqual(published, [])

    def test_closing_clears_the_diagnostics(self):
        self.diagnose(PRESET)
        self.client.notify("textDocument/didClose", self.doc())
        self.assertEqual(self.client.diagnostics(URI), [])


class Help(ServerTest):
    def complete(self, text, offset):
        self.client.open(URI, text)
        self.client.diagnostics(URI)
        return self.client.result("textDocument/completion", self.doc(
            {"position": position_of(text, offset)}))["items"]

    def test_completion_at_key_and_value_places_and_in_a_dictionary(self):
        # "|" marks the cursor.
        cases = [
            ("<<\n  /ColorImageResolution 300\n  /Col|\n>> setkalderparams\n",
             ["ColorImageDepth", "ColorImageFilter"], ["ColorImageResolution", "QFactor"]),
            ("<<\n  /Binding |\n>> setkalderparams\n", ["/Left", "/Right"], ["Binding"]),
            ("<<\n  /Binding /Le|\n  /Optimize true\n>> setkalderparams\n",
             ["/Left", "/Right"], ["Binding"]),
            ("<<\n  /Optimize |>> setkalderparams\n", ["true", "false"], []),
            ("<<\n  /ColorImageDict << /QF| >>\n>> setkalderparams\n",
             ["QFactor", "HSamples", "Blend"], ["ColorImageResolution"]),
            ("<<\n  /ColorImageDict << /QFactor 0.5 | >>\n>> setkalderparams\n",
             ["HSamples"], ["QFactor"]),
            ("<<\n  /GrayImageDict |\n>> setkalderparams\n", ["<< >>"], []),
            ("<<\n  /CheckCompliance |\n>> setkalderparams\n", ["[ ]"], []),
            ("<<\n  /OtherNamespaces [ << /Add| >> ]\n>> setkalderparams\n",
             ["AddCropMarks", "AddRegMarks"], ["ColorImageResolution"]),
        ]
        for marked, present, absent in cases:
            with self.subTest(text=marked):
                offset = marked.index("|")
                items = self.complete(marked.replace("|", ""), offset)
                labels = [item["label"] for item in items]
                for label in present:
                    self.assertIn(label, labels)
                for label in absent:
                    self.assertNotIn(label, labels)
        text = "<<\n  /Col\n>> setkalderparams\n"
        items = self.complete(text, at(text, "/Col") + 4)
        depth = next(i for i in items if i["label"] == "ColorImageDepth")
        self.assertEqual(depth["detail"], "Colour image bit depth")
        self.assertIn("bits per colour component", depth["documentation"]["value"])
        self.assertEqual(depth["textEdit"],
                         {"newText": "/ColorImageDepth", "range": span(text, "/Col")})

    def test_hover_tells_label_description_unit_type_and_default(self):
        self.client.open(URI, PRESET)
        self.client.diagnostics(URI)
        hover = self.client.result("textDocument/hover", self.doc(
            {"position": position_of(PRESET, at(PRESET, "ImageResolution"))}))
        markdown = hover["contents"]["value"]
        self.assertEqual(hover["contents"]["kind"], "markdown")
        for words in ["**Colour image resolution** (`ColorImageResolution`)",
                      "The resolution to which colour images above the threshold",
                      "unit: pixels per inch",
                      "type `ImageResolutionType`: int (a whole number), from 9 to 2400",
                      "default: `150`"]:
            self.assertIn(words, markdown)
        self.assertEqual(hover["range"], span(PRESET, "/ColorImageResolution"))
        nested = self.client.result("textDocument/hover", self.doc(
            {"position": position_of(PRESET, at(PRESET, "QFactor") + 2)}))
        self.assertIn("Quality factor", nested["contents"]["value"])
        self.assertIsNone(self.client.result("textDocument/hover", self.doc(
            {"position": {"line": 0, "character": 3}})))

    def test_a_quick_fix_applied_clears_its_diagnostic(self):
        self.diagnose(PRESET)
        actions = self.client.result("textDocument/codeAction", self.doc({
            "range": span(PRESET, "/ColourImageDepth"),
            "context": {"diagnostics": []}}))
        self.assertEqual([a["title"] for a in actions], ["Write /ColorImageDepth"])
        action = actions[0]
        self.assertEqual(action["kind"], "quickfix")
        (edit,) = action["edit"]["changes"][URI]
        fixed = apply_edit(PRESET, edit)
        self.assertIn("/ColorImageDepth 8", fixed)
        value_actions = self.client.result("textDocument/codeAction", self.doc({
            "range": span(PRESET, "/Binding"), "context": {"diagnostics": []}}))
        (value_edit,) = value_actions[0]["edit"]["changes"][URI]
        self.assertEqual(value_edit["range"], span(PRESET, "/Lefft"))
        fixed = fixed.replace("/Lefft", value_edit["newText"])
        self.client.change(URI, fixed, 2)
        messages = [d["message"] for d in self.client.diagnostics(URI)]
        self.assertFalse(any("ColourImageDepth" in m or "Binding" in m for m in messages),
                         messages)

    def test_formatting_gives_the_writers_layout(self):
        self.client.open(URI, PRESET)
        self.client.diagnostics(URI)
        edits = self.client.result("textDocument/formatting", self.doc(
            {"options": {"tabSize": 2, "insertSpaces": True}}))
        self.assertEqual(len(edits), 1)
        path = os.path.join(self.folder.name, "preset.joboptions")
        with open(path, "w", newline="") as file:
            file.write(PRESET)
        shown = subprocess.run([PROGRAM, "show", path], capture_output=True,
                               env=self.client_env(), check=True).stdout
        self.assertEqual(edits[0]["newText"].encode("utf-8"), shown)
        self.assertIn("\r\n", edits[0]["newText"])
        self.assertEqual(edits[0]["range"]["start"], {"line": 0, "character": 0})
        self.assertEqual(edits[0]["range"]["end"], position_of(PRESET, len(PRESET)))
        # Formatted text formats to itself.
        self.client.change(URI, edits[0]["newText"], 2)
        self.client.diagnostics(URI)
        self.assertEqual(self.client.result("textDocument/formatting", self.doc(
            {"options": {"tabSize": 2, "insertSpaces": True}})), [])

    def client_env(self):
        env = dict(os.environ)
        env["HOME"] = self.folder.name
        return env

    def test_one_symbol_a_top_level_key(self):
        self.client.open(URI, PRESET)
        symbols = self.client.result("textDocument/documentSymbol", self.doc())
        self.assertEqual([s["name"] for s in symbols],
                         ["ColorImageResolution", "Binding", "ColorImageDict",
                          "ColourImageDepth"])
        self.assertEqual(symbols[0]["detail"], "Colour image resolution")
        self.assertEqual(symbols[2]["kind"], 19)
        self.assertEqual(symbols[2]["selectionRange"], span(PRESET, "/ColorImageDict"))


def apply_edit(text, edit):
    lines = text.split("\n")

    def offset(position):
        return sum(len(line) + 1 for line in lines[:position["line"]]) + position["character"]
    start, end = offset(edit["range"]["start"]), offset(edit["range"]["end"])
    return text[:start] + edit["newText"] + text[end:]


WIDE = "<<\n  /PDFXRegistryName (Gr\u00fc\u00dfe \U0001F600) /ColorImageResolution 5000\n>> setkalderparams\n"


class Utf16Positions(ServerTest):
    def test_characters_count_utf16_code_units(self):
        self.assertEqual(self.answer["capabilities"]["positionEncoding"], "utf-16")
        found = self.diagnose(WIDE)
        self.assertEqual(found[0]["range"], span(WIDE, "/ColorImageResolution"))
        self.assertEqual(found[0]["range"]["start"]["character"], 31)


class Utf8Positions(ServerTest):
    encodings = ["utf-8", "utf-16"]

    def test_characters_count_bytes_when_the_client_offers_utf8(self):
        self.assertEqual(self.answer["capabilities"]["positionEncoding"], "utf-8")
        found = self.diagnose(WIDE)
        self.assertEqual(found[0]["range"], span(WIDE, "/ColorImageResolution", units="utf-8"))
        self.assertEqual(found[0]["range"]["start"]["character"], 35)
        hover = self.client.result("textDocument/hover", self.doc(
            {"position": {"line": 1, "character": 37}}))
        self.assertIn("Colour image resolution", hover["contents"]["value"])


class Protocol(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def test_requests_before_initialise_after_shutdown_and_unknown(self):
        client = LspClient(PROGRAM, self.folder.name)
        self.assertEqual(client.request("textDocument/hover", {})["error"]["code"], -32002)
        client.initialize()
        self.assertEqual(client.request("no/such/method", {})["error"]["code"], -32601)
        self.assertEqual(client.request("textDocument/hover", {"x": 1})["error"]["code"], -32602)
        self.assertEqual(client.request("initialize", {})["error"]["code"], -32600)
        client.send_bytes(b"Content-Length: 5\r\n\r\n{oops")
        self.assertEqual(client.read_message(10)["error"]["code"], -32700)
        client.result("shutdown")
        self.assertEqual(client.request("textDocument/hover", {})["error"]["code"], -32600)
        client.notify("exit")
        self.assertEqual(client.wait(), 0)

    def test_exit_without_shutdown_and_a_client_that_goes_away(self):
        client = LspClient(PROGRAM, self.folder.name)
        client.initialize()
        client.notify("exit")
        self.assertEqual(client.wait(), 1)
        client = LspClient(PROGRAM, self.folder.name)
        client.initialize()
        client.open(URI, PRESET)
        client.send_bytes(b"Content-Length: 900\r\n\r\n{\"jsonrpc\"")
        self.assertEqual(client.wait(10), 0)

    def test_fuzzed_requests_and_texts_neither_crash_nor_hang(self):
        seed = int(os.environ.get("PDFSETTINGS_FUZZ_SEED", "34"))
        generator = random.Random(seed)
        pieces = ["<<", ">>", "[", "]", "(", ")", "<", ">", "/", "/Binding", "/Left",
                  "/ColorImageDict", "/QFactor", "/HSamples", "/OtherNamespaces",
                  "1", "-1", "0.5", "5000", "true", "false", "%c\n", "\n", "\r\n", "\r",
                  " ", "\t", "setkalderparams", "\\", "#", "\u00e9", "\U0001F600",
                  "/" + "N" * 260, "<0041>", "(a(b)c)", "{", "}", "\x00"]
        methods = ["textDocument/completion", "textDocument/hover",
                   "textDocument/codeAction", "textDocument/formatting",
                   "textDocument/documentSymbol", "textDocument/didChange",
                   "textDocument/didOpen", "textDocument/didClose", "$/cancelRequest",
                   "shutdownish", "workspace/symbol"]
        client = LspClient(PROGRAM, self.folder.name, args=["--debounce", "0"])
        client.initialize()
        uris = [URI, "file:///other.joboptions", "untitled:1"]
        for round_number in range(2000):
            text = "".join(generator.choice(pieces) for _ in range(generator.randint(0, 40)))
            method = generator.choice(methods)
            uri = generator.choice(uris)
            position = {"line": generator.randint(-1, 8),
                        "character": generator.choice([0, 1, 3, 7, 40, 10 ** 9])}
            params = {"textDocument": {"uri": uri, "version": round_number, "text": text},
                      "position": position,
                      "range": {"start": position, "end": position},
                      "contentChanges": generator.choice([
                          [{"text": text}],
                          [{"range": {"start": position, "end": {"line": 0, "character": 2}},
                            "text": text}],
                          "junk", [{}]]),
                      "options": {"tabSize": 2, "insertSpaces": True},
                      "context": {"diagnostics": []}}
            if generator.random() < 0.1:
                params["position"] = generator.choice(["x", {"line": "a"}, None, {}])
            if generator.random() < 0.1:
                params["range"] = generator.choice(["x", {"start": 1}, None, {}])
            if generator.random() < 0.1:
                params = generator.choice([None, [], "x", {"textDocument": 5}])
            message = {"jsonrpc": "2.0", "method": method}
            if params is not None:
                message["params"] = params
            if not method.startswith("textDocument/did") and method != "$/cancelRequest":
                message["id"] = "fuzz-%d" % round_number
            if generator.random() < 0.05:
                client.send_bytes(b"Content-Length: x\r\n\r\n" + os.urandom(20))
            if generator.random() < 0.05:
                client.send_bytes(b"garbage before a frame\r\n\r\n")
            client.send(message)
        # Still there, and answering.
        self.assertEqual(client.request("no/such/method", {}, timeout=60)["error"]["code"],
                         -32601)
        self.assertEqual(client.close(60), 0, client.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

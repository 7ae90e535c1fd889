"""A small language-server client for the tests of `pdfsettings lsp`.

It starts the server with HOME and XDG folders inside the test's own
temporary folder, speaks JSON-RPC with Content-Length frames over the
server's standard input and output, and keeps the notifications it
receives (publishDiagnostics) while it waits for answers.
"""

import json
import os
import select
import subprocess
import time


class ServerGone(Exception):
    pass


class LspClient:
    def __init__(self, program, folder, args=(), encodings=None, env=None):
        environment = dict(os.environ)
        for name in list(environment):
            if name.startswith("NORVANE_") or name.startswith("XDG_"):
                del environment[name]
        environment.update({
            # The program exits 70 when the host holds a leak at the end.
            "PDFSETTINGS_CHECK_HOST": "1",
            "HOME": folder,
            "XDG_CONFIG_HOME": os.path.join(folder, "config"),
            "XDG_DATA_HOME": os.path.join(folder, "data"),
        })
        environment.update(env or {})
        self.process = subprocess.Popen(
            [program, "lsp", *args], stdin=subprocess.PIPE,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=folder,
            env=environment)
        self.buffer = b""
        self.next_id = 1
        self.notifications = []
        self.encodings = encodings

    # Frames.
    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.send_bytes(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def send_bytes(self, data):
        """Writes data while reading what the server sends meanwhile, so
        that neither side blocks on a full pipe."""
        output = self.process.stdin.fileno()
        os.set_blocking(output, False)
        while data:
            readable, writable, _ = select.select(
                [self.process.stdout], [output], [], 30)
            if not readable and not writable:
                raise TimeoutError("the server takes no input")
            if readable:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    raise ServerGone("the server closed its output")
                self.buffer += chunk
            if writable:
                try:
                    written = os.write(output, data)
                except BlockingIOError:
                    continue
                except (BrokenPipeError, OSError) as error:
                    raise ServerGone(str(error))
                data = data[written:]

    def read_message(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            end = self.buffer.find(b"\r\n\r\n")
            if end >= 0:
                headers = self.buffer[:end].decode("ascii").split("\r\n")
                length = None
                for header in headers:
                    name, _, value = header.partition(":")
                    if name.lower() == "content-length":
                        length = int(value)
                assert length is not None, headers
                if len(self.buffer) >= end + 4 + length:
                    body = self.buffer[end + 4:end + 4 + length]
                    self.buffer = self.buffer[end + 4 + length:]
                    return json.loads(body.decode("utf-8"))
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no message from the server")
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if not ready:
                continue
            chunk = os.read(self.process.stdout.fileno(), 65536)
            if not chunk:
                raise ServerGone("the server closed its output")
            self.buffer += chunk

    # Requests and notifications.
    def notify(self, method, params=None):
        message = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)

    def request(self, method, params=None, timeout=10):
        """The whole response ({"result"} or {"error"}) to one request."""
        request_id = self.next_id
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": request_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        while True:
            answer = self.read_message(timeout)
            if answer.get("id") == request_id and "method" not in answer:
                return answer
            if "method" in answer:
                self.notifications.append(answer)

    def result(self, method, params=None, timeout=10):
        answer = self.request(method, params, timeout)
        assert "error" not in answer, answer
        return answer["result"]

    def initialize(self):
        capabilities = {}
        if self.encodings is not None:
            capabilities["general"] = {"positionEncodings": self.encodings}
        answer = self.result("initialize", {
            "processId": os.getpid(), "rootUri": None,
            "capabilities": capabilities})
        self.notify("initialized", {})
        return answer

    def diagnostics(self, uri, timeout=10):
        """The next diagnostics published for uri."""
        deadline = time.monotonic() + timeout
        while True:
            for index, note in enumerate(self.notifications):
                if (note["method"] == "textDocument/publishDiagnostics"
                        and note["params"]["uri"] == uri):
                    del self.notifications[index]
                    return note["params"]["diagnostics"]
            message = self.read_message(max(0.0, deadline - time.monotonic()))
            if "method" in message:
                self.notifications.append(message)

    def open(self, uri, text, version=1):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "joboptions", "version": version,
            "text": text}})

    def change(self, uri, text, version):
        self.notify("textDocument/didChange", {
            "textDocument": {"uri": uri, "version": version},
            "contentChanges": [{"text": text}]})

    def close(self, timeout=10):
        """shutdown and exit; the server's exit code."""
        try:
            self.result("shutdown")
            self.notify("exit")
        except ServerGone:
            pass
        return self.wait(timeout)

    def wait(self, timeout=10):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        code = self.process.wait(timeout)
        self.stderr = self.process.stderr.read().decode("utf-8", "replace")
        self.process.stdout.close()
        self.process.stderr.close()
        return code


def position_of(text, offset, units="utf-16"):
    """The protocol position of a character offset into text."""
    before = text[:offset]
    line = before.count("\n")
    start = before.rfind("\n") + 1
    part = before[start:]
    if units == "utf-8":
        return {"line": line, "character": len(part.encode("utf-8"))}
    return {"line": line, "character": len(part.encode("utf-16-le")) // 2}

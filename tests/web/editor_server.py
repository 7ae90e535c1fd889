"""Runs `pdfsettings edit --web` for the web editor's tests: in a scratch
folder of the test's own that is also the program's HOME, XDG folders and
registry place, on a copy of a settings file, with the host's leak check
on (PDFSETTINGS_CHECK_HOST=1: the program exits 70 on a leak).

With browser=SCRIPT the program opens its browser: SCRIPT stands in for
xdg-open (it is first on PATH as xdg-open) and is given the launcher
file's path; otherwise --no-browser.

With PDFSETTINGS_TEST_EMULATOR set (to Wine, for the Windows program), the
program runs through it, with the emulator's own variables (WINE*) passed
on; the client stays a Linux one, and reaches the program on 127.0.0.1."""

import os
import re
import shutil
import subprocess
import tempfile
import time

# The emulator the program runs through, or None.
EMULATOR = os.environ.get("PDFSETTINGS_TEST_EMULATOR") or None


def program_command(program, *args):
    return ([EMULATOR] if EMULATOR else []) + [program, *args]


class EditorServer:
    def __init__(self, program, settings_file, extra_args=(), browser=None, env=None):
        self.program = program
        self.folder = tempfile.mkdtemp(prefix="pdfsettings-web-test-")
        self.home = os.path.join(self.folder, "home")
        os.mkdir(self.home)
        self.file = os.path.join(self.folder, "edited.joboptions")
        shutil.copyfile(settings_file, self.file)
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.folder, "config"),
            "XDG_CONFIG_DIRS": os.path.join(self.folder, "xdg"),
            "XDG_CACHE_HOME": os.path.join(self.folder, "cache"),
            "XDG_RUNTIME_DIR": self.folder,
            "NORVANE_USER_REGISTRY": os.path.join(self.folder, "user.reg"),
            "NORVANE_MACHINE_REGISTRY": os.path.join(self.folder, "machine.reg"),
            "TMPDIR": self.folder,
            "PDFSETTINGS_CHECK_HOST": "1",
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]
        if EMULATOR:
            # Wine keeps its server's socket under TMPDIR: another TMPDIR
            # would start a second server on the same prefix.
            del self.env["TMPDIR"]
            self.env.update({name: value for name, value in os.environ.items()
                             if name.startswith("WINE") or name == "TMPDIR"})
        self.env.update(env or {})
        opening = ["--no-browser"]
        if browser is not None:
            opening = []
            stand_in = os.path.join(self.folder, "bin")
            os.mkdir(stand_in)
            shutil.copyfile(browser, os.path.join(stand_in, "xdg-open"))
            os.chmod(os.path.join(stand_in, "xdg-open"), 0o755)
            self.env["PATH"] = stand_in + ":" + self.env["PATH"]
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            program_command(program, "edit", "--web", self.file, *opening, "--port", "0",
                            *extra_args),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=self.env,
            cwd=self.folder, text=True)
        self.url = None
        for line in self.process.stdout:
            found = re.search(r"(http://127\.0\.0\.1:(\d+)/\?code=([0-9a-f]+))", line)
            if found:
                self.url, self.port, self.code = (found.group(1), int(found.group(2)),
                                                  found.group(3))
                break
        if self.url is None:
            raise AssertionError("no address printed: " + self.process.stderr.read())
        self.origin = "http://127.0.0.1:%d" % self.port

    def run(self, *args):
        """Runs the program on its own (pdfsettings get, ...)."""
        return subprocess.run(program_command(self.program, *args), env=self.env,
                              cwd=self.folder,
                              capture_output=True, text=True, timeout=60)

    def stop(self, timeout=20):
        """Waits for the server to end (after the page's close, or SIGINT)
        and answers its exit code and what it printed on standard error."""
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            code = None
        err = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        return code, err

    def remove(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        # The folder is the test's own, made by mkdtemp: nothing in it links
        # out (rmtree does not follow links anyway).
        shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.remove()


def page_secret(page):
    """The page secret the editor's page (str or bytes) carries."""
    if isinstance(page, bytes):
        page = page.decode()
    return page.split('name="page-secret" content="')[1].split('"')[0]


def wait_until(condition, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.05)
    return condition()

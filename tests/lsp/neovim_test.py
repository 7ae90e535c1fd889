"""`pdfsettings lsp` in a real client: Debian's Neovim (0.7), headless,
opens a preset with a misspelt key and a value out of range. The client is
started with vim.lsp.start_client and attached with
vim.lsp.buf_attach_client (0.7 has no vim.lsp.start); the diagnostics are
read with vim.diagnostic.get, completion and hover asked for with
vim.lsp.buf_request_sync.

Usage: neovim_test.py PROGRAM"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = sys.argv[1] if len(sys.argv) > 1 else "pdfsettings"
NVIM = shutil.which("nvim")

# Line 2 holds characters outside ASCII before the failing key, so that the
# columns the editor shows count what the server counted.
PRESET = """\
<<
  /PDFXRegistryName (Gr\u00fc\u00dfe \U0001F600) /ColorImageResolution 5000
  /ColourImageDepth 8
  /Binding /Left
>> setkalderparams
"""

SCRIPT = r"""
local program, preset, result = unpack(_G.arguments)
local out = {}
local ok, problem = pcall(function()
  vim.cmd('edit ' .. vim.fn.fnameescape(preset))
  local buf = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    name = 'pdfsettings',
    cmd = {program, 'lsp'},
    root_dir = vim.fn.fnamemodify(preset, ':h'),
  })
  assert(client, 'the client did not start')
  assert(vim.lsp.buf_attach_client(buf, client), 'the client did not attach')
  vim.wait(10000, function() return #vim.diagnostic.get(buf) >= 2 end, 20)
  out.diagnostics = {}
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    table.insert(out.diagnostics, {lnum = d.lnum, col = d.col,
      end_lnum = d.end_lnum, end_col = d.end_col, severity = d.severity,
      source = d.source, message = d.message})
  end
  local uri = vim.uri_from_bufnr(buf)
  local function ask(method, params)
    local answers = vim.lsp.buf_request_sync(buf, method, params, 10000)
    local answer = answers and answers[client]
    return answer and answer.result
  end
  out.hover = ask('textDocument/hover', {textDocument = {uri = uri},
    position = {line = 3, character = 4}})
  out.completion = ask('textDocument/completion', {textDocument = {uri = uri},
    position = {line = 3, character = 11}})
  vim.lsp.stop_client(client)
  vim.wait(5000, function() return vim.lsp.get_client_by_id(client) == nil end, 20)
end)
out.ok = ok
out.problem = problem and tostring(problem) or nil
local file = io.open(result, 'w')
file:write(vim.fn.json_encode(out))
file:close()
vim.cmd('qall!')
"""


@unittest.skipIf(NVIM is None, "Neovim is not installed (scripts/install-deps.sh all)")
class NeovimTest(unittest.TestCase):
    def test_neovim_shows_the_diagnostics_completion_and_hover(self):
        with tempfile.TemporaryDirectory() as folder:
            preset = os.path.join(folder, "typo.joboptions")
            with open(preset, "w", encoding="utf-8", newline="") as file:
                file.write(PRESET)
            script = os.path.join(folder, "client.lua")
            result = os.path.join(folder, "result.json")
            with open(script, "w") as file:
                file.write("_G.arguments = %s\n" % lua_list([PROGRAM, preset, result]))
                file.write(SCRIPT)
            env = dict(os.environ)
            env["PDFSETTINGS_CHECK_HOST"] = "1"
            for name in ("HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                         "XDG_STATE_HOME", "XDG_RUNTIME_DIR"):
                env[name] = os.path.join(folder, name.lower())
                os.makedirs(env[name], exist_ok=True)
            run = subprocess.run([NVIM, "--headless", "--clean", "-n", "-c",
                                  "luafile " + script], cwd=folder, env=env,
                                 capture_output=True, timeout=60,
                                 stdin=subprocess.DEVNULL)
            self.assertTrue(os.path.exists(result), run.stderr.decode())
            with open(result) as file:
                out = json.load(file)
        self.assertTrue(out["ok"], out.get("problem"))
        by_line = {d["lnum"]: d for d in out["diagnostics"]}
        self.assertEqual(sorted(by_line), [1, 2], out["diagnostics"])
        line = PRESET.split("\n")[1].encode("utf-8")
        key = line.index(b"/ColorImageResolution")
        resolution = by_line[1]
        self.assertEqual((resolution["col"], resolution["end_col"]),
                         (key, key + len(b"/ColorImageResolution")))
        self.assertEqual(resolution["severity"], 1)  # vim.diagnostic.severity.ERROR
        self.assertEqual(resolution["source"], "pdfsettings")
        self.assertIn("above the maximum 2400", resolution["message"])
        typo = by_line[2]
        self.assertEqual(typo["severity"], 2)
        self.assertEqual((typo["col"], typo["end_col"]), (2, 19))
        self.assertIn("did you mean ColorImageDepth?", typo["message"])
        self.assertIn("**Binding** (`Binding`)", out["hover"]["contents"]["value"])
        labels = [item["label"] for item in out["completion"]["items"]]
        self.assertEqual(labels, ["/Left", "/Right"])


def lua_list(values):
    return "{" + ", ".join(json.dumps(value) for value in values) + "}"


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)

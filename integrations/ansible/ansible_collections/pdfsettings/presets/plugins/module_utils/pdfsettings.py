# -*- coding: utf-8 -*-
# Licensed under the Apache License, Version 2.0 (see the project's LICENSE).
"""What the pdfsettings.presets modules share: running the installed
pdfsettings program and reading its JSON results.

The modules never read the program's text output: every call asks for
--json, and a failure is told with the message the program put into its
result ("error", or the validator's failures), or else with what it wrote
on standard error.
"""

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json

# Exit codes of pdfsettings (its README): 0 done or so already, 1 refused
# as not valid (or, for config unset, not set), 2 could not read or write,
# 64 a wrong command line.
EXIT_OK = 0
EXIT_REFUSED = 1


def find_program(module):
    """The pdfsettings executable: the option executable, else the PATH's."""
    executable = module.params.get("executable")
    if executable:
        return executable
    return module.get_bin_path("pdfsettings", required=True)


def run_json(module, program, args, data=None, allowed=(EXIT_OK,)):
    """Runs program with args (which ask for --json) and answers its exit
    code and parsed result. A code outside allowed, or output that is no
    JSON, fails the task with the program's own message."""
    rc, out, err = module.run_command(
        [program] + args, data=data, binary_data=data is not None,
        check_rc=False, environ_update={"LC_ALL": "C.UTF-8"})
    result = None
    if out.strip():
        try:
            result = json.loads(out)
        except ValueError:
            result = None
    if rc not in allowed:
        module.fail_json(msg=error_message(result, err, rc),
                         rc=rc, stderr=err, cmd=[program] + args,
                         result=result)
    if result is None:
        module.fail_json(msg="pdfsettings gave no JSON result (exit %d): %s"
                         % (rc, err.strip()), rc=rc, stderr=err)
    return rc, result


def error_message(result, err, rc):
    """The program's message: its result's "error", its failures in the
    validator's words (naming each key), or its standard error."""
    results = result if isinstance(result, list) else [result]
    for one in results:
        if isinstance(one, dict) and one.get("error"):
            return one["error"]
    for one in results:
        if isinstance(one, dict) and (one.get("failures")
                                      or one.get("unknown_keys")):
            return failures_message(one)
    lines = [line[len("pdfsettings: "):] if line.startswith("pdfsettings: ")
             else line for line in err.strip().splitlines()]
    return "\n".join(lines) or "pdfsettings ended with exit code %d" % rc


def failures_message(result):
    """A refused result's failures as one message: FILE: KEY: MESSAGE; ..."""
    parts = ["%s: %s" % (failure.get("FileKey", failure.get("Key")),
                         failure.get("Message", failure.get("ErrorMsg")))
             for failure in result.get("failures", [])]
    unknown = result.get("unknown_keys", [])
    if unknown:
        parts.append("keys the schema does not know: %s (set allow_unknown "
                     "to write them all the same)" % ", ".join(unknown))
    return "%s would not be valid, nothing was written: %s" % (
        result.get("file", "the settings"), "; ".join(parts))

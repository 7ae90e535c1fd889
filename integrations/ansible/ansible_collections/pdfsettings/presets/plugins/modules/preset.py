#!/usr/bin/python
# -*- coding: utf-8 -*-
# Licensed under the Apache License, Version 2.0 (see the project's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: preset
short_description: A PDF settings file (.joboptions) with given values, or none
version_added: "1.0.0"
description:
  - Makes sure that a settings file is present with the given values, or
    absent.
  - The file's content is written by the installed C(pdfsettings) program
    only, through its guarded write (the folder's lock, the validator, the
    size limit and the rule on symbolic links). The module calls it with
    C(--json), and with C(--dry-run) in check mode, and never reads its
    text output.
  - An existing file is changed as C(pdfsettings set FILE --merge -) changes
    it; a missing one is made from C(from) (or the standard defaults, as
    C(pdfsettings new) makes them) with C(values) merged in, as
    C(pdfsettings import) writes a file. Settings that are so already are
    not written, so a second run reports no change.
  - The file's owner, group and mode are set by Ansible after the program's
    write; they never go through the content.
options:
  path:
    description:
      - The settings file.
      - Give either C(path), or C(name) (with C(folder) when needed).
    type: path
  name:
    description:
      - The settings name; the file is C(folder)/NAME.joboptions. A
        C(.joboptions) at its end is taken off.
    type: str
  folder:
    description:
      - The folder of the file named by C(name).
      - Default the admin folder for C(scope=machine), the user's settings
        folder for C(scope=user), as C(pdfsettings config) shows them. The
        folder is made when it is missing.
    type: path
  scope:
    description:
      - Whose folder C(name) is in when C(folder) is not given.
    type: str
    choices: [machine, user]
    default: user
  state:
    description:
      - C(present) makes or changes the file; C(absent) removes it.
    type: str
    choices: [present, absent]
    default: present
  values:
    description:
      - "The settings to hold, in the JSON form of C(pdfsettings show --json),
        as a JSON merge patch (RFC 7396) - a member replaces its key, C(null)
        removes it, a dictionary merges into a dictionary; arrays and typed
        values (C({\"type\": ...})) replace whole."
      - The result must be valid, or the task fails with the validator's
        words, naming the key, and nothing is written.
    type: dict
    default: {}
  from:
    description:
      - The settings file to start from when the file does not exist yet.
      - Default the standard defaults, as C(pdfsettings new) makes them.
    type: path
  allow_unknown:
    description:
      - Accept keys in C(values) that the schema does not know (they may be
        typos, so they are refused otherwise).
    type: bool
    default: false
  force:
    description:
      - Rewrite an existing file even when it holds text that the
        component's reader drops (that text is lost).
    type: bool
    default: false
  backup:
    description:
      - Keep the old file as C(NAME.joboptions.~N~) (the numbered form of
        GNU C(cp --backup=numbered)) before it is replaced or removed.
    type: bool
    default: false
extends_documentation_fragment:
  - ansible.builtin.files
  - pdfsettings.presets.program
attributes:
  check_mode:
    support: full
    description: Runs the program with C(--dry-run); nothing is written.
  diff_mode:
    support: full
    description: Shows the settings text before and after.
notes:
  - The settings text is the component's layout; comments in a file are not
    kept when the file is rewritten.
author:
  - The pdfsettings developers
"""

EXAMPLES = r"""
- name: A company preset in the admin folder, made from the defaults
  pdfsettings.presets.preset:
    name: Company Print
    scope: machine
    values:
      ColorImageResolution: 300
      Binding: Right
      Description: null
    owner: root
    group: root
    mode: "0644"

- name: The user's copy of a press preset, with a backup of the old file
  pdfsettings.presets.preset:
    path: ~/presets/press.joboptions
    from: /srv/pdf-presets/press-quality.joboptions
    values:
      ColorImageDict:
        QFactor: 0.5
    backup: true

- name: No old preset
  pdfsettings.presets.preset:
    name: Old Print
    scope: machine
    state: absent
"""

RETURN = r"""
path:
  description: The settings file.
  returned: always
  type: str
  sample: /etc/xdg/Norvane/Norvane PDF/Settings/Company Print.joboptions
changed:
  description: Whether the file was (in check mode, would be) changed.
  returned: always
  type: bool
diff:
  description: The settings text before and after (empty for no file).
  returned: always
  type: dict
  contains:
    before:
      description: The file's text before.
      type: str
    after:
      description: The file's text after (in check mode, as it would be).
      type: str
failures:
  description:
    - The validator's failures of the settings, as C(pdfsettings validate
      --json) gives them (C(Key), C(ErrorMsg), C(FileKey), C(Message)).
      Empty unless the task failed for them.
  returned: always
  type: list
  elements: dict
backup_file:
  description: The backup kept of the old file.
  returned: when C(backup=true) and a file was replaced or removed
  type: str
  sample: /etc/xdg/Norvane/Norvane PDF/Settings/Company Print.joboptions.~1~
"""

import json
import os
import re
import tempfile

from ansible.module_utils.basic import AnsibleModule
from ansible.module_utils.common.text.converters import to_text
from ansible_collections.pdfsettings.presets.plugins.module_utils.pdfsettings import (
    EXIT_OK, EXIT_REFUSED, failures_message, find_program, run_json)

SUFFIX = ".joboptions"


def merge_patch(target, patch):
    """RFC 7396, with pdfsettings' rule that a typed value replaces whole."""
    if not isinstance(patch, dict) or "type" in patch:
        return patch
    result = dict(target) if isinstance(target, dict) and "type" not in target else {}
    for key, value in patch.items():
        if value is None:
            result.pop(key, None)
        else:
            result[key] = merge_patch(result.get(key), value)
    return result


def read_text(path):
    if not os.path.lexists(path):
        return ""
    with open(path, "rb") as stream:
        return to_text(stream.read(), errors="surrogate_or_replace")


def settings_path(module, program):
    params = module.params
    if params["path"]:
        return os.path.expanduser(params["path"])
    name = params["name"]
    if name.lower().endswith(SUFFIX):
        name = name[: -len(SUFFIX)]
    folder = params["folder"]
    if not folder:
        rc, config = run_json(module, program, ["config", "--json"],
                              allowed=(EXIT_OK, EXIT_REFUSED))
        place = config.get("admin_folder" if params["scope"] == "machine"
                           else "user_folder", {})
        folder = place.get("path")
        if not folder:
            module.fail_json(msg="pdfsettings knows no %s folder; give folder"
                             % ("admin" if params["scope"] == "machine"
                                else "user's settings"))
    return os.path.join(os.path.expanduser(folder), name + SUFFIX)


def write_flags(module):
    flags = ["--json"]
    if module.params["allow_unknown"]:
        flags.append("--allow-unknown")
    if module.check_mode:
        flags.append("--dry-run")
    return flags


def starting_settings(module, program):
    """The settings a new file starts from, in show --json's form."""
    source = module.params["from"]
    if source:
        rc, settings = run_json(module, program, ["show", "--json", source])
        return settings
    # The keys new would write, every one "only_b" in its dry run.
    folder = tempfile.mkdtemp(dir=module.tmpdir)
    rc, result = run_json(module, program, ["new", "defaults", "--folder",
                                            folder, "--dry-run", "--json"])
    return result["diff"]["only_b"]


def refused(module, path, result, before):
    module.fail_json(msg=failures_message(result), path=path,
                     failures=result.get("failures", []),
                     unknown_keys=result.get("unknown_keys", []),
                     diff=dict(before=before, after=before))


def change_file(module, program, path, before):
    """set --merge on an existing file; answers the program's result and
    the text after (in check mode, of a copy written with --output)."""
    patch = json.dumps(module.params["values"])
    args = ["set", path, "--merge", "-"] + write_flags(module)
    if module.params["force"]:
        args.append("--force")
    if module.params["backup"] and not module.check_mode:
        args.append("--backup")
    rc, result = run_json(module, program, args, data=patch,
                          allowed=(EXIT_OK, EXIT_REFUSED))
    if rc == EXIT_REFUSED:
        refused(module, path, result, before)
    if not module.check_mode:
        return result, read_text(path)
    if not (module._diff and result["changed"]):
        return result, before
    copy = os.path.join(tempfile.mkdtemp(dir=module.tmpdir),
                        os.path.basename(path))
    run_json(module, program, ["set", path, "--merge", "-", "--output", copy,
                               "--json"] + (["--allow-unknown"] if module.params["allow_unknown"] else [])
             + (["--force"] if module.params["force"] else []), data=patch)
    return result, read_text(copy)


def make_file(module, program, path):
    """import of the starting settings with the values merged in."""
    settings = merge_patch(starting_settings(module, program),
                           module.params["values"])
    document = json.dumps(settings)
    folder = os.path.dirname(path) or "."
    if not module.check_mode and not os.path.isdir(folder):
        try:
            os.makedirs(folder)
        except OSError as error:
            module.fail_json(msg="cannot make the folder %s: %s"
                             % (folder, to_text(error)), path=path)
    args = ["import", "-", path] + write_flags(module)
    rc, result = run_json(module, program, args, data=document,
                          allowed=(EXIT_OK, EXIT_REFUSED))
    if rc == EXIT_REFUSED:
        refused(module, path, result, "")
    if not module.check_mode:
        return result, read_text(path)
    if not module._diff:
        return result, ""
    copy = os.path.join(tempfile.mkdtemp(dir=module.tmpdir),
                        os.path.basename(path))
    run_json(module, program, ["import", "-", copy, "--json"]
             + (["--allow-unknown"] if module.params["allow_unknown"] else []),
             data=document)
    return result, read_text(copy)


def next_backup(path):
    """NAME.~N~ with N one more than the highest there is."""
    folder = os.path.dirname(path) or "."
    base = os.path.basename(path)
    pattern = re.compile(re.escape(base) + r"\.~([1-9][0-9]{0,8})~$")
    numbers = [int(match.group(1)) for match in
               (pattern.match(entry) for entry in os.listdir(folder)) if match]
    return "%s.~%d~" % (path, max(numbers + [0]) + 1)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path"),
            name=dict(type="str"),
            folder=dict(type="path"),
            scope=dict(type="str", choices=["machine", "user"], default="user"),
            state=dict(type="str", choices=["present", "absent"],
                       default="present"),
            values=dict(type="dict", default={}),
            allow_unknown=dict(type="bool", default=False),
            force=dict(type="bool", default=False),
            backup=dict(type="bool", default=False),
            executable=dict(type="path"),
            **{"from": dict(type="path")}
        ),
        required_one_of=[("path", "name")],
        mutually_exclusive=[("path", "name"), ("path", "folder")],
        add_file_common_args=True,
        supports_check_mode=True,
    )
    program = find_program(module)
    path = settings_path(module, program)
    before = read_text(path)
    exists = os.path.lexists(path)
    outcome = dict(changed=False, path=path, failures=[])

    if module.params["state"] == "absent":
        if exists:
            outcome["changed"] = True
            if not module.check_mode:
                try:
                    if module.params["backup"]:
                        outcome["backup_file"] = next_backup(path)
                        os.link(path, outcome["backup_file"])
                    os.remove(path)
                except OSError as error:
                    module.fail_json(msg="cannot remove %s: %s"
                                     % (path, to_text(error)), path=path)
        outcome["diff"] = dict(before=before, after="", before_header=path,
                               after_header=path)
        module.exit_json(**outcome)

    if exists:
        result, after = change_file(module, program, path, before)
    else:
        result, after = make_file(module, program, path)
    outcome["changed"] = bool(result["changed"])
    if result.get("backup"):
        outcome["backup_file"] = result["backup"]
    outcome["diff"] = dict(before=before, after=after, before_header=path,
                           after_header=path)
    if os.path.lexists(path):
        file_args = module.load_file_common_arguments(module.params, path=path)
        outcome["changed"] = module.set_fs_attributes_if_different(
            file_args, outcome["changed"])
    module.exit_json(**outcome)


if __name__ == "__main__":
    main()

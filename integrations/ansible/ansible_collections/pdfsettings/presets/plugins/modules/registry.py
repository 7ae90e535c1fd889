#!/usr/bin/python
# -*- coding: utf-8 -*-
# Licensed under the Apache License, Version 2.0 (see the project's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: registry
short_description: One registry item that the PDF settings component reads
version_added: "1.0.0"
description:
  - Sets or removes one item of C(pdfsettings config) - the admin folder,
    the user's settings folder, an application's name override or a
    show/hide flag - through C(pdfsettings config set|unset --json), with
    C(--dry-run) in check mode.
  - On Linux the item is a value in the hive's registry file, which the
    program edits under its folder's lock, keeping the file's other lines
    and comments; on Windows a value in the registry.
  - A value that is so already is not written, so a second run reports no
    change.
options:
  item:
    description: Which item.
    type: str
    required: true
    choices: [admin-folder, user-folder, override, show-hide]
  scope:
    description:
      - The machine's registry or the user's. C(admin-folder), C(override)
        and C(show-hide) are in the machine's, C(user-folder) in the user's;
        the default is that one.
    type: str
    choices: [machine, user]
  app:
    description:
      - The application, for C(override) and C(show-hide).
    type: str
  preset:
    description:
      - For C(override), the settings name that is listed as C(value).
      - For C(show-hide), the preset whose flag it is; without it the item
        is the application's own flag, whose C(0) takes away its built-in
        flags.
    type: str
  value:
    description:
      - The value, with C(state=present) - the folder (an absolute path)
        for C(admin-folder) and C(user-folder), the new name for
        C(override), C(0) (hide) or C(1) (show) for C(show-hide).
    type: str
  state:
    description: C(present) sets the item to C(value); C(absent) removes it.
    type: str
    choices: [present, absent]
    default: present
  backup:
    description:
      - On Linux, keep the registry file as C(FILE.~N~) before it is
        replaced. Not on Windows, whose registry has no file.
    type: bool
    default: false
extends_documentation_fragment:
  - pdfsettings.presets.program
attributes:
  check_mode:
    support: full
    description: Runs the program with C(--dry-run); nothing is written.
  diff_mode:
    support: full
    description: Shows the item's value before and after.
author:
  - The pdfsettings developers
"""

EXAMPLES = r"""
- name: The admin folder of every machine
  pdfsettings.presets.registry:
    item: admin-folder
    value: /srv/presets

- name: Hide a standard preset in an application
  pdfsettings.presets.registry:
    item: show-hide
    app: Webbrel
    preset: Small Screen
    value: "0"

- name: No name override any more
  pdfsettings.presets.registry:
    item: override
    app: Webbrel
    preset: Company Print
    state: absent
"""

RETURN = r"""
item:
  description: The item, as C(pdfsettings config) names it.
  returned: always
  type: str
  sample: show-hide.Webbrel.Small Screen
old:
  description: Its value before (null when it was not set).
  returned: always
  type: str
new:
  description: Its value after (null when removed).
  returned: always
  type: str
registry:
  description: The registry file changed (on Windows, the hive's key).
  returned: always
  type: str
backup_file:
  description: The backup kept of the registry file.
  returned: when C(backup=true) and the file was replaced
  type: str
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.pdfsettings.presets.plugins.module_utils.pdfsettings import (
    EXIT_OK, EXIT_REFUSED, find_program, run_json)

MACHINE_ITEMS = ("admin-folder", "override", "show-hide")


def words(module):
    """The item's words after its name, without the value."""
    params = module.params
    item = params["item"]
    if item in ("admin-folder", "user-folder"):
        return []
    if not params["app"]:
        module.fail_json(msg="%s needs app" % item)
    if item == "override":
        if not params["preset"]:
            module.fail_json(msg="override needs preset: the settings name "
                             "that is listed as value")
        return [params["app"], params["preset"]]
    return [params["app"]] + ([params["preset"]] if params["preset"] else [])


def main():
    module = AnsibleModule(
        argument_spec=dict(
            item=dict(type="str", required=True,
                      choices=["admin-folder", "user-folder", "override",
                               "show-hide"]),
            scope=dict(type="str", choices=["machine", "user"]),
            app=dict(type="str"),
            preset=dict(type="str"),
            value=dict(type="str"),
            state=dict(type="str", choices=["present", "absent"],
                       default="present"),
            backup=dict(type="bool", default=False),
            executable=dict(type="path"),
        ),
        required_if=[("state", "present", ("value",))],
        supports_check_mode=True,
    )
    params = module.params
    program = find_program(module)
    scope = params["scope"] or (
        "machine" if params["item"] in MACHINE_ITEMS else "user")
    present = params["state"] == "present"
    args = ["config", "set" if present else "unset"]
    if scope == "machine":
        args.append("--machine")
    args += ["--json", params["item"]] + words(module)
    if present:
        args.append(params["value"])
    if module.check_mode:
        args.append("--dry-run")
    elif params["backup"]:
        args.append("--backup")
    # config unset of an item that is not set ends with 1: so already.
    rc, result = run_json(module, program, args,
                          allowed=(EXIT_OK,) if present
                          else (EXIT_OK, EXIT_REFUSED))
    outcome = dict(
        changed=bool(result["changed"]), item=result["item"],
        old=result["old"], new=result["new"], registry=result["registry"],
        diff=dict(before="" if result["old"] is None else result["old"] + "\n",
                  after="" if result["new"] is None else result["new"] + "\n",
                  before_header=result["item"], after_header=result["item"]))
    if result.get("backup"):
        outcome["backup_file"] = result["backup"]
    module.exit_json(**outcome)


if __name__ == "__main__":
    main()

#!/usr/bin/python
# -*- coding: utf-8 -*-
# Licensed under the Apache License, Version 2.0 (see the project's LICENSE).

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: preset_info
short_description: The PDF settings presets and configuration of a host
version_added: "1.0.0"
description:
  - The presets that C(pdfsettings list --json) lists (the admin folder's,
    then the user's) and the configuration that C(pdfsettings config
    --json) shows (registry files, folders, overrides, show/hide flags and
    the problems met), for use in conditions.
  - Changes nothing.
options:
  app:
    description:
      - List the presets as this application sees them (its name
        overrides and show/hide flags).
    type: str
extends_documentation_fragment:
  - pdfsettings.presets.program
attributes:
  check_mode:
    support: full
    description: Reads only.
  diff_mode:
    support: none
author:
  - The pdfsettings developers
"""

EXAMPLES = r"""
- name: What the host has
  pdfsettings.presets.preset_info:
  register: presets

- name: The company preset is there
  ansible.builtin.assert:
    that:
      - "'Company Print' in presets.presets | map(attribute='SettingsName')"
      - presets.config.admin_folder.path == '/srv/presets'
"""

RETURN = r"""
presets:
  description:
    - The presets, as C(pdfsettings list --json) gives them - each with
      C(SettingsName), C(FullFilePath), C(ReadOnly), C(Origin) (C(admin) or
      C(user)), C(ModDate), C(Hidden) and, where they apply, C(ShowHide) and
      C(RenamedFrom).
  returned: always
  type: list
  elements: dict
config:
  description:
    - The configuration, as C(pdfsettings config --json) gives it -
      C(registry), C(admin_folder), C(user_folder), C(overrides),
      C(show_hide) and C(warnings).
  returned: always
  type: dict
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.pdfsettings.presets.plugins.module_utils.pdfsettings import (
    EXIT_OK, EXIT_REFUSED, find_program, run_json)


def main():
    module = AnsibleModule(
        argument_spec=dict(app=dict(type="str"),
                           executable=dict(type="path")),
        supports_check_mode=True,
    )
    program = find_program(module)
    listing = ["list", "--json"]
    if module.params["app"]:
        listing += ["--app", module.params["app"]]
    # Exit 1 of both: warnings about the configuration, which config shows.
    rc, presets = run_json(module, program, listing,
                           allowed=(EXIT_OK, EXIT_REFUSED))
    rc, config = run_json(module, program, ["config", "--json"],
                          allowed=(EXIT_OK, EXIT_REFUSED))
    module.exit_json(changed=False, presets=presets, config=config)


if __name__ == "__main__":
    main()

# -*- coding: utf-8 -*-
# Licensed under the Apache License, Version 2.0 (see the project's LICENSE).
"""What every module of the collection documents alike: the program it
runs."""

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r"""
options:
  executable:
    description:
      - The pdfsettings program to run. Default the one on the PATH.
    type: path
requirements:
  - pdfsettings on the managed host
"""

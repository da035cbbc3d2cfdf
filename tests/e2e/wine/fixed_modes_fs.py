#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
"""fixed_modes_fs.py STORE MOUNTPOINT: STORE's files at MOUNTPOINT through FUSE,
as tests/e2e/passthrough_fs.py gives them, on a file system that refuses to
change a file's mode. Wine keeps a file's DACL in its mode, so it can put no
DACL on a new file there, as a co-writer on Windows who may not set one. Runs
until unmounted."""

import errno
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.realpath(__file__)), ".."))

from fusepy import FUSE, FuseOSError  # noqa: E402
from passthrough_fs import Passthrough  # noqa: E402


class FixedModes(Passthrough):
    def chmod(self, path, mode):
        raise FuseOSError(errno.EPERM)


if __name__ == "__main__":
    FUSE(FixedModes(os.path.realpath(sys.argv[1])), sys.argv[2], foreground=True, default_permissions=True)

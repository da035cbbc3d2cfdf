#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
"""A read-only file system of one program folder, for the end-to-end tests:
PROGRAM under its own name, and MOUNT/Datos.txt is DATA, whose reads from
byte AT on wait SECONDS first, then either go on (stall) or fail with EIO
(fail). Each
read of Datos.txt is told on standard error as it begins, so that a test can
wait for the program to be reading.

usage: slow_file.py MOUNT PROGRAM DATA stall|fail AT [SECONDS]
Runs in the foreground until the folder is unmounted."""

import errno
import os
import stat
import sys
import time

import fusepy


class ProgramFolder(fusepy.Operations):
    def __init__(self, program, data, how, at, seconds):
        self.files = {"/" + os.path.basename(program): (program, 0o755), "/Datos.txt": (data, 0o644)}
        self.how, self.at, self.seconds = how, at, seconds

    def getattr(self, path, fh=None):
        if path == "/":
            return {"st_mode": stat.S_IFDIR | 0o755, "st_nlink": 2, "st_uid": os.getuid(), "st_gid": os.getgid()}
        if path not in self.files:
            raise fusepy.FuseOSError(errno.ENOENT)
        source, mode = self.files[path]
        status = os.stat(source)
        return {"st_mode": stat.S_IFREG | mode, "st_nlink": 1, "st_size": status.st_size,
                "st_mtime": status.st_mtime, "st_ctime": status.st_ctime,
                "st_uid": os.getuid(), "st_gid": os.getgid()}

    def readdir(self, path, fh):
        return [".", ".."] + [name[1:] for name in self.files]

    def open(self, path, fi):
        if path not in self.files:
            raise fusepy.FuseOSError(errno.ENOENT)
        # The data file's reads reach this program as the reader makes them.
        fi.direct_io = path == "/Datos.txt"
        return 0

    def read(self, path, size, offset, fi):
        source, _ = self.files[path]
        if path == "/Datos.txt":
            print(f"reading Datos.txt at {offset}", file=sys.stderr, flush=True)
        if path == "/Datos.txt" and offset + size > self.at:
            time.sleep(self.seconds)
            if self.how == "fail":
                raise fusepy.FuseOSError(errno.EIO)
        with open(source, "rb") as file:
            file.seek(offset)
            return file.read(size)


if __name__ == "__main__":
    mount, program, data, how, at = sys.argv[1:6]
    seconds = float(sys.argv[6]) if len(sys.argv) > 6 else 0
    fusepy.FUSE(ProgramFolder(program, data, how, int(at), seconds), mount,
                foreground=True, ro=True, raw_fi=True)

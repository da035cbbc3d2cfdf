#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Runs a Windows test program under wine with a display of its own: a virtual
# X server, and a wine desktop of its own on it, since a desktop that another
# program of the session made without a display cannot show windows. Explorer
# gives back no exit code: the test's result is doctest's own verdict.
exec xvfb-run --auto-servernum wine explorer "/desktop=pares-test-$$,1024x768" "$@"

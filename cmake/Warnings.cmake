# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# The warning flags, carried by one interface target that every target of the
# tree links, the fuzzer's separate build included. Whether they are errors is
# the build's choice (CMAKE_COMPILE_WARNING_AS_ERROR), not the code's.
include_guard(GLOBAL)

add_library(pares_warnings INTERFACE)
target_compile_options(pares_warnings INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wsign-conversion)

# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# A configure that lacks something says which Debian packages bring it.
include_guard(GLOBAL)

# pares_require_package(FOUND WHAT PACKAGES package... [NOTE text]): stops the
# configure unless FOUND is true.
function(pares_require_package found what)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "NOTE" "PACKAGES")
    if(NOT ${found})
        list(JOIN arg_PACKAGES " " packages)
        message(FATAL_ERROR "Not found: ${what}. On Debian 12: sudo apt-get install ${packages}\n${arg_NOTE}")
    endif()
endfunction()

# pares_require_qt_private_headers(WHAT [NOTE text]): Qt's private Gui headers.
# The private module's target exists without its headers, and would fail the
# build's generation with a bare "non-existent path".
function(pares_require_qt_private_headers what)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "NOTE" "")
    get_target_property(folders Qt6::GuiPrivate INTERFACE_INCLUDE_DIRECTORIES)
    set(found TRUE)
    foreach(folder IN LISTS folders)
        if(NOT IS_DIRECTORY "${folder}")
            set(found FALSE)
        endif()
    endforeach()
    pares_require_package(found "Qt's private headers, ${what}" PACKAGES qt6-base-private-dev NOTE "${arg_NOTE}")
endfunction()

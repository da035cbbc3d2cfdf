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

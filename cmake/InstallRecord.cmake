# SPDX-FileCopyrightText: 2026 The Pares de palabras developers
# SPDX-License-Identifier: MIT
# Run by the install: keeps, for each place installed into, the files put
# there and the folders made for them, so that uninstall.cmake can take them
# away again. Installs into one place add to its record; installs into two
# places are two records.

# The record of the place installed into, DESTDIR included.
function(pares_install_record_of root result)
    file(REAL_PATH "${root}" resolved)
    string(SHA256 key "${resolved}")
    set(${result} "${pares_install_records}/${key}.txt" PARENT_SCOPE)
endfunction()

# Before any file: the folders that do not exist yet, the prefix's own included.
macro(pares_note_folders_to_make)
    set(pares_install_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    set(pares_folders_made)
    foreach(folder IN LISTS pares_install_folders)
        if(IS_ABSOLUTE "${folder}")
            set(folder "$ENV{DESTDIR}${folder}")
        else()
            set(folder "${pares_install_root}/${folder}")
        endif()
        while(NOT EXISTS "${folder}")
            list(APPEND pares_folders_made "${folder}")
            cmake_path(GET folder PARENT_PATH folder)
        endwhile()
    endforeach()
endmacro()

# After the last file: the files of this install and of the earlier ones into
# the same place, and the folders any of them made that are still there.
function(pares_write_install_record)
    pares_install_record_of("${pares_install_root}" record)
    # The install's own list leaves DESTDIR out.
    set(files)
    foreach(file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        list(APPEND files "$ENV{DESTDIR}${file}")
    endforeach()
    set(folders ${pares_folders_made})
    if(EXISTS "${record}")
        file(STRINGS "${record}" lines)
        foreach(line IN LISTS lines)
            if(line MATCHES "^file (.*)$")
                list(APPEND files "${CMAKE_MATCH_1}")
            elseif(line MATCHES "^folder (.*)$")
                # Only a folder still there can be one this place's installs made.
                if(IS_DIRECTORY "${CMAKE_MATCH_1}")
                    list(APPEND folders "${CMAKE_MATCH_1}")
                endif()
            endif()
        endforeach()
    endif()
    list(REMOVE_DUPLICATES files)
    list(REMOVE_DUPLICATES folders)
    set(text "prefix ${pares_install_root}\n")
    foreach(file IN LISTS files)
        string(APPEND text "file ${file}\n")
    endforeach()
    foreach(folder IN LISTS folders)
        string(APPEND text "folder ${folder}\n")
    endforeach()
    file(WRITE "${record}" "${text}")
endfunction()

# The scene is built as rooms: folders of one library each, layered so that a room uses only
# the rooms below it. Linking alone would not keep the layers honest (a header-only include
# upward compiles as long as the higher room happens to be linked somewhere), so every
# room's own sources are read when the build is configured and again whenever one of them
# changes, and an include of a room it does not list stops the configure or the build,
# naming the file, the line and both rooms.
#
# An include names a room by its path: "scene/<room>/File.h" is that room, "scene/File.h" the
# scene's top (room `scene`), "play/File.h" the scripted player (`play`), "app/File.h" the
# programs (`app`). Engine and game includes are the linked libraries' business.

# Also read on its own by `cmake -P`, where no project has set the policies it relies on.
cmake_policy(VERSION 3.25)

# The room an include path belongs to, or "" when it names none.
function(sunwire_room_of_include out path)
    if(path MATCHES "^scene/([a-z]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(path MATCHES "^scene/[^/]+$")
        set(${out} scene PARENT_SCOPE)
    elseif(path MATCHES "^(play|app)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Every include in `dir`'s own sources (not its subfolders) of a room other than `room` and
# those listed after it, as "file:line: ..." messages in the list `out`.
function(sunwire_room_violations out dir room)
    set(uses ${ARGN})
    file(GLOB sources ${dir}/*.h ${dir}/*.cpp)
    set(found)
    foreach(source IN LISTS sources)
        file(READ ${source} text)
        # One list entry per line: the characters CMake's lists treat specially go first.
        string(REGEX REPLACE "[][;\\\\]" " " text "${text}")
        string(REPLACE "\n" ";" lines "${text}")
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
                continue()
            endif()
            set(path ${CMAKE_MATCH_1})
            sunwire_room_of_include(target ${path})
            if(target STREQUAL "" OR target STREQUAL room OR target IN_LIST uses)
                continue()
            endif()
            string(REPLACE ";" ", " listed "${uses}")
            if(listed STREQUAL "")
                set(listed "no other room")
            endif()
            list(APPEND found "${source}:${number}: room ${room} includes ${path} of room \
${target}, which it does not list (it uses: ${listed})")
        endforeach()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Stops the configure when `dir`'s sources reach a room that `room` does not list.
function(sunwire_check_room_includes dir room)
    sunwire_room_violations(found ${dir} ${room} ${ARGN})
    if(found)
        string(REPLACE ";" "\n" found "${found}")
        message(FATAL_ERROR "An include reaches a room not listed in its CMakeLists.txt:\n"
                            "${found}")
    endif()
endfunction()

# The library of a room.
function(sunwire_room_target out room)
    if(room STREQUAL scene)
        set(${out} sunwire_scene PARENT_SCOPE)
    elseif(room STREQUAL play)
        set(${out} sunwire_play PARENT_SCOPE)
    else()
        set(${out} sunwire_scene_${room} PARENT_SCOPE)
    endif()
endfunction()

# The current folder as room `room`: its sources (this folder's, not its subfolders') in one
# library that links the rooms under USES and the libraries under LINKS, and may include
# nothing else of the scene.
#   sunwire_room(<room> [USES room...] [LINKS library...])
function(sunwire_room room)
    cmake_parse_arguments(ARG "" "" "USES;LINKS" ${ARGN})
    sunwire_check_room_includes(${CMAKE_CURRENT_SOURCE_DIR} ${room} ${ARG_USES})
    sunwire_room_target(target ${room})
    set(libraries ${ARG_LINKS})
    foreach(used IN LISTS ARG_USES)
        sunwire_room_target(library ${used})
        list(APPEND libraries ${library})
    endforeach()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # Header-only rooms are interface libraries.
    if(NOT sources)
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${libraries})
    else()
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${libraries})
        sunwire_warnings(${target})
    endif()
    # The same check once a file of the room is edited, before anything of it compiles.
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}_includes.stamp)
    string(REPLACE ";" "|" uses "${ARG_USES}")
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSUNWIRE_ROOM_DIR=${CMAKE_CURRENT_SOURCE_DIR}
                -DSUNWIRE_ROOM=${room} "-DSUNWIRE_ROOM_USES=${uses}" -P ${SUNWIRE_ROOMS_SCRIPT}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files} ${SUNWIRE_ROOMS_SCRIPT}
        COMMENT "Checking the includes of room ${room}"
        VERBATIM)
    add_custom_target(${target}_includes DEPENDS ${stamp})
    add_dependencies(${target} ${target}_includes)
endfunction()

set(SUNWIRE_ROOMS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# Run as a script (cmake -DSUNWIRE_ROOM_DIR=... -DSUNWIRE_ROOM=... -DSUNWIRE_ROOM_USES=a|b
# -P Rooms.cmake): the check alone, for the build.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED SUNWIRE_ROOM_DIR)
    string(REPLACE "|" ";" uses "${SUNWIRE_ROOM_USES}")
    sunwire_check_room_includes(${SUNWIRE_ROOM_DIR} ${SUNWIRE_ROOM} ${uses})
endif()

# The rooms' include check (cmake/Rooms.cmake) on small rooms written here: what it lets
# through, what it refuses and how it names the fault, and that a refusal stops the run.
#   cmake -DWORK_DIR=DIR -P RoomIncludesTest.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Rooms.cmake)

set(failures 0)
macro(expect_violations case_name text room uses expected)
    set(dir ${WORK_DIR}/${case_name})
    file(REMOVE_RECURSE ${dir})
    file(WRITE ${dir}/File.cpp "${text}")
    sunwire_room_violations(found ${dir} ${room} ${uses})
    string(REPLACE "${dir}/" "" found "${found}")
    if(NOT found STREQUAL "${expected}")
        message(SEND_ERROR "${case_name}: got [${found}], wanted [${expected}]")
        math(EXPR failures "${failures} + 1")
    endif()
endmacro()

# Own room, listed rooms, engine and system headers, and includes that are not directives pass.
expect_violations(allowed "#include <vector>\n#include \"engine/core/Scene.h\"\n\
#include \"scene/levels/WalkGrid.h\"\n  #  include \"scene/tuning/Tuning.h\"\n\
// #include \"scene/screens/UiKit.h\"\nconst char* s = \"#include \\\"play/AutoPlayer.h\\\"\";\n\
int a[2]; // [; \\\\ do not split lines\n"
    levels tuning "")
# An upward include, named by file, line, both rooms and what the room lists.
expect_violations(upward "#pragma once\nint a[2];\n#include \"scene/screens/UiKit.h\"\n"
    levels tuning
    "File.cpp:3: room levels includes scene/screens/UiKit.h of room screens, which it does \
not list (it uses: tuning)")
# The scene's top, the scripted player and the programs are rooms too.
expect_violations(top_play_app "#include \"scene/GameScene.h\"\n#include \"play/AutoPlayer.h\"\n\
#include \"app/NativeGame.h\"\n"
    world "levels\;models"
    "File.cpp:1: room world includes scene/GameScene.h of room scene, which it does not list \
(it uses: levels, models);File.cpp:2: room world includes play/AutoPlayer.h of room play, \
which it does not list (it uses: levels, models);File.cpp:3: room world includes \
app/NativeGame.h of room app, which it does not list (it uses: levels, models)")

# A refusal stops the run with the fault in its message, as it stops the configure and the build.
execute_process(
    COMMAND ${CMAKE_COMMAND} -DSUNWIRE_ROOM_DIR=${WORK_DIR}/upward -DSUNWIRE_ROOM=levels
            -DSUNWIRE_ROOM_USES=tuning -P ${CMAKE_CURRENT_LIST_DIR}/../../cmake/Rooms.cmake
    RESULT_VARIABLE status ERROR_VARIABLE output)
# CMake wraps a message to the width of its console: words are compared, not lines.
string(REGEX REPLACE "[ \t\n]+" " " output "${output}")
if(status EQUAL 0 OR NOT output MATCHES "File.cpp:3: room levels includes scene/screens/UiKit.h")
    message(SEND_ERROR "a refused include did not stop the check: ${status} ${output}")
    math(EXPR failures "${failures} + 1")
endif()
if(failures GREATER 0)
    message(FATAL_ERROR "${failures} case(s) failed")
endif()
message(STATUS "room include check: all cases as expected")

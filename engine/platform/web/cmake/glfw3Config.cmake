# Emscripten brings its own GLFW 3 (on the page's canvas); no library is found or linked. The
# web preset points glfw3_DIR here so that find_package(glfw3) of the desktop input library
# succeeds; the web loop itself does not use GLFW.
if(NOT TARGET glfw)
    add_library(glfw INTERFACE IMPORTED)
    set_target_properties(glfw PROPERTIES INTERFACE_LINK_OPTIONS "-sUSE_GLFW=3")
endif()
set(glfw3_FOUND TRUE)

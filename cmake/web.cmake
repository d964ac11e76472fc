# The web build: the program as one self-contained page, configured with
# emcmake and built by em++ (make web). Only the layers and the web display
# are built: no SDL, no terminal, no libpng, no tests. The glyphs come from
# the native build's generated source (ZEMBRIOL_FONT_SOURCE), since the
# tool that makes them runs on the build machine.
set(ZEMBRIOL_FONT_SOURCE "" CACHE FILEPATH "The generated glyph source of a native build")
if(NOT EXISTS "${ZEMBRIOL_FONT_SOURCE}")
    message(FATAL_ERROR "ZEMBRIOL_FONT_SOURCE must name the native build's generated/vga_font.cpp")
endif()

# Exceptions as emscripten's JavaScript-based ones: its wasm exceptions
# break its linker together with Asyncify.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fno-fast-math -fexceptions)
add_link_options(-fexceptions)

include(cmake/components.cmake)

add_library(zb_font STATIC ${ZEMBRIOL_FONT_SOURCE})
target_include_directories(zb_font PUBLIC ${CMAKE_SOURCE_DIR}/src)

add_subdirectory(src/ground)
add_subdirectory(src/keyboard)
add_subdirectory(src/console)
add_subdirectory(src/numeric)
add_subdirectory(src/input)
add_subdirectory(src/program)
add_subdirectory(src/app)
add_subdirectory(src/platform/shared)
add_subdirectory(src/platform/web)

add_executable(zembriol src/main_web.cpp)
target_link_libraries(zembriol PRIVATE zb_app zb_web)
set_target_properties(zembriol PROPERTIES SUFFIX ".html")
set(web_shell ${CMAKE_SOURCE_DIR}/src/platform/web/web_shell.html)
set_property(TARGET zembriol APPEND PROPERTY LINK_DEPENDS ${web_shell})
# The program waits through Asyncify (its deepest waits need more than the
# default 4096 bytes of saved stack); one file with the wasm inside, since
# a browser refuses a separate .wasm from file://. The HTML is left as
# written: emscripten's minifier for it does not run here.
target_link_options(zembriol PRIVATE
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -sSINGLE_FILE -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH -sMINIFY_HTML=0
    --shell-file ${web_shell})

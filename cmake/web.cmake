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
# Linked for size (-Oz): the page is parsed before it can draw, so its
# bytes are its start-up time. The code itself is compiled at -O3, which
# here gives the smaller page, since Asyncify instruments fewer, larger
# functions. Bulk memory: the page's fills and copies are the browser's
# own memory.fill and memory.copy rather than loops, which the browser
# first runs unoptimised.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fno-fast-math -fexceptions -mbulk-memory)
add_link_options(-fexceptions -Oz -mbulk-memory)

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

# The program first linked without Asyncify, its function names kept, so
# that tools/web/wait-stack-functions.py can list the functions that can be
# on the stack while it waits; only those are instrumented in the page.
set(web_link_options -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH)
add_executable(zembriol_wait_scan src/main_web.cpp)
target_link_libraries(zembriol_wait_scan PRIVATE zb_app zb_web)
target_link_options(zembriol_wait_scan PRIVATE ${web_link_options} --profiling-funcs)
find_program(WASM_DIS wasm-dis REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(wait_stack_list ${CMAKE_BINARY_DIR}/wait_stack_functions.txt)
set(wait_scan_tool ${CMAKE_SOURCE_DIR}/tools/web/wait-stack-functions.py)
add_custom_command(OUTPUT ${wait_stack_list}
    COMMAND ${WASM_DIS} $<TARGET_FILE_DIR:zembriol_wait_scan>/zembriol_wait_scan.wasm -o ${CMAKE_BINARY_DIR}/zembriol_wait_scan.wat
    COMMAND ${Python3_EXECUTABLE} ${wait_scan_tool} ${CMAKE_BINARY_DIR}/zembriol_wait_scan.wat zembriol_wait > ${wait_stack_list}
    DEPENDS zembriol_wait_scan ${wait_scan_tool}
    COMMENT "The functions that can be on the stack while the page's program waits")
add_custom_target(zb_wait_stack_list DEPENDS ${wait_stack_list})

# The program linked as a script and its WebAssembly, which
# tools/web/assemble-page.py then puts into the page's shell: one file, since
# a browser refuses a separate .wasm from file://. The WebAssembly and the
# script go in as data blocks, which the parser reads through without the
# script engine, and which the page runs only after its first frame.
# The program waits through Asyncify, in zembriol_wait alone and only in
# the functions listed above (its deepest waits need more than the default
# 4096 bytes of saved stack); optimised for size, the script minified.
add_executable(zembriol_program src/main_web.cpp)
target_link_libraries(zembriol_program PRIVATE zb_app zb_web)
set_target_properties(zembriol_program PROPERTIES SUFFIX ".js")
add_dependencies(zembriol_program zb_wait_stack_list)
set_property(TARGET zembriol_program APPEND PROPERTY LINK_DEPENDS ${wait_stack_list})
set(no_files ${CMAKE_SOURCE_DIR}/src/platform/web/no_files.js)
set_property(TARGET zembriol_program APPEND PROPERTY LINK_DEPENDS ${no_files})
target_link_options(zembriol_program PRIVATE
    -sFILESYSTEM=0 --js-library ${no_files}
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_IMPORTS=['zembriol_wait']" -sASYNCIFY_ONLY=@${wait_stack_list}
    ${web_link_options})

set(web_shell ${CMAKE_SOURCE_DIR}/src/platform/web/web_shell.html)
set(page_tool ${CMAKE_SOURCE_DIR}/tools/web/assemble-page.py)
# The title screen as the program draws it (the tests hold it to the
# program's own), which the page shows before the program has started.
set(title_picture ${CMAKE_SOURCE_DIR}/docs/pictures/title.png)
set(program_dir $<TARGET_FILE_DIR:zembriol_program>)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/zembriol.html
    COMMAND ${Python3_EXECUTABLE} ${page_tool} ${web_shell} ${title_picture}
        ${program_dir}/zembriol_program.js ${program_dir}/zembriol_program.wasm ${CMAKE_BINARY_DIR}/zembriol.html
    DEPENDS zembriol_program ${web_shell} ${title_picture} ${page_tool} ${CMAKE_SOURCE_DIR}/tools/web/title_picture.py
    COMMENT "The web page, build-web/zembriol.html")
add_custom_target(zembriol ALL DEPENDS ${CMAKE_BINARY_DIR}/zembriol.html)

# zb_library(NAME SOURCES file... [DEPS target...])
# One static library per folder of src/, of the sources that folder lists.
# DEPS are the folders it may call: the arrows of the layer tree, so that a
# call into a folder that is not listed fails to link.
function(zb_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# zb_test_group(FOLDER DEPS target...)
# Every tests/FOLDER/*.cpp goes into one GoogleTest program, named after the
# folder with "_" for "/" (tests/platform/headless: platform_headless_tests).
# FOLDER is named after the folder of src/ whose code it tests.
function(zb_test_group folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" group ${folder})
    add_executable(${group}_tests ${sources})
    target_link_libraries(${group}_tests PRIVATE ${ARG_DEPS} zb_testsupport GTest::gtest GTest::gtest_main)
    # Some tests run the real program.
    add_dependencies(${group}_tests zembriol)
    target_compile_definitions(${group}_tests PRIVATE
        ZEMBRIOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ZEMBRIOL_BUILD_DIR="${CMAKE_BINARY_DIR}"
        ZEMBRIOL_BINARY="$<TARGET_FILE:zembriol>")
    # A home in the build tree: what the libraries behind the displays keep
    # there (sound settings, caches) stays out of the machine's homes.
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-home)
    # A test that hangs (a window manager or X server that never answers)
    # fails after ten minutes instead of holding the whole run.
    gtest_discover_tests(${group}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES TIMEOUT 600 ENVIRONMENT "ZEMBRIOL_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
        ENVIRONMENT_MODIFICATION "HOME=set:${CMAKE_BINARY_DIR}/test-home")
endfunction()

# zb_library(NAME PATTERNS glob... [DEPS target...])
# A static library of the files that match the patterns, or an interface
# library while none exist yet, so that the tree builds at every step.
function(zb_library name)
    cmake_parse_arguments(ARG "" "" "PATTERNS;DEPS" ${ARGN})
    set(sources)
    foreach(pattern IN LISTS ARG_PATTERNS)
        file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${pattern})
        list(APPEND sources ${matched})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# zb_test_group(GROUP DEPS target...)
# Every tests/GROUP/*.cpp goes into one GoogleTest program, GROUP_tests.
function(zb_test_group group)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${group}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(${group}_tests ${sources})
    target_link_libraries(${group}_tests PRIVATE ${ARG_DEPS} zb_testsupport GTest::gtest GTest::gtest_main)
    # Some tests run the real program.
    add_dependencies(${group}_tests zembriol)
    target_compile_definitions(${group}_tests PRIVATE
        ZEMBRIOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        ZEMBRIOL_BINARY="$<TARGET_FILE:zembriol>")
    gtest_discover_tests(${group}_tests DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "ZEMBRIOL_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# cmake -DNM=... -DMODULE=... -DOUTPUT=... [-DCXX_LIBRARY_OUTPUT=...] -P window-imports.cmake
# Writes the linker's dynamic list of the program: the project's names that
# the window display's module leaves undefined, which the program defines
# and must export for the module to load. Nothing else is exported.
#
# With CXX_LIBRARY_OUTPUT, the program carries the C++ library itself: the
# list also holds the C++ library's names the module takes, so that the
# module and the program share one copy of it (one heap of exceptions, one
# set of type names), and CXX_LIBRARY_OUTPUT gets a linker script that
# makes the program take those names from the library.
execute_process(
    COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
    OUTPUT_VARIABLE symbols
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot list the names ${MODULE} needs")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(list "{\n")
set(cxx_library_names "")
foreach(symbol IN LISTS symbols)
    if(symbol MATCHES "8zembriol")
        string(APPEND list "    ${symbol};\n")
    elseif(CXX_LIBRARY_OUTPUT AND symbol MATCHES "^([^@]+)@+(GLIBCXX|CXXABI)_")
        string(APPEND list "    ${CMAKE_MATCH_1};\n")
        string(APPEND cxx_library_names " ${CMAKE_MATCH_1}")
    endif()
endforeach()
string(APPEND list "};\n")
# Unchanged names leave the files as they were, so that the program is not
# linked again for nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${list}" @ONLY)
if(CXX_LIBRARY_OUTPUT)
    file(CONFIGURE OUTPUT ${CXX_LIBRARY_OUTPUT} CONTENT "EXTERN(${cxx_library_names} )\n" @ONLY)
endif()

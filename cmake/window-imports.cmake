# cmake -DNM=... -DMODULE=... -DOUTPUT=... -P window-imports.cmake
# Writes the linker's dynamic list of the program: the project's names that
# the window display's module leaves undefined, which the program defines
# and must export for the module to load. Nothing else is exported.
execute_process(
    COMMAND ${NM} -D --undefined-only --format=just-symbols ${MODULE}
    OUTPUT_VARIABLE symbols
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot list the names ${MODULE} needs")
endif()
string(REPLACE "\n" ";" symbols "${symbols}")
set(list "{\n")
foreach(symbol IN LISTS symbols)
    if(symbol MATCHES "8zembriol")
        string(APPEND list "    ${symbol};\n")
    endif()
endforeach()
string(APPEND list "};\n")
# Unchanged names leave the file as it was, so that the program is not
# linked again for nothing.
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${list}" @ONLY)

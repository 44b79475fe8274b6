# Builds that give the same bytes from the same sources, wherever and whenever
# they are made: time stamps come from the last commit (or SOURCE_DATE_EPOCH),
# and no path of the build machine is written into a file.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(nelvane_source_date_epoch $ENV{SOURCE_DATE_EPOCH})
else()
    execute_process(COMMAND git log -1 --format=%ct
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE nelvane_source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET RESULT_VARIABLE git_status)
    if(NOT git_status EQUAL 0)
        set(nelvane_source_date_epoch "")
    endif()
endif()

target_compile_options(nelvane_options INTERFACE
    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)

if(nelvane_source_date_epoch)
    # The linker stamps a Windows program with this time.
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${nelvane_source_date_epoch})
    # The packages' archives take it too, when cpack runs.
    set(nelvane_cpack_settings ${PROJECT_BINARY_DIR}/CPackReproducible.cmake)
    file(CONFIGURE OUTPUT ${nelvane_cpack_settings} CONTENT
        "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n    set(ENV{SOURCE_DATE_EPOCH} @nelvane_source_date_epoch@)\nendif()\n"
        @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${nelvane_cpack_settings})
endif()

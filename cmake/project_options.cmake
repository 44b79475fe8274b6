# Compiler settings every target of the project links through nelvane_options.
# By default the build that is released: the smallest for Windows, whose
# program is one download.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    if(WIN32)
        set(CMAKE_BUILD_TYPE MinSizeRel CACHE STRING "Build type" FORCE)
    else()
        set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
    endif()
endif()

# Standard C++ without the compiler's dialect: CXX_EXTENSIONS is a property of
# each target, which an interface library cannot hand on, so it is set for all.
set(CMAKE_CXX_EXTENSIONS OFF)

add_library(nelvane_options INTERFACE)
target_compile_features(nelvane_options INTERFACE cxx_std_20)
target_compile_options(nelvane_options INTERFACE -Wall -Wextra -Wpedantic)

if(NELVANE_SANITIZE)
    target_compile_options(nelvane_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(nelvane_options INTERFACE -fsanitize=address,undefined)
endif()

if(NELVANE_FUZZ)
    # Coverage for the fuzzer in every project target; the fuzz target links the driver.
    target_compile_options(nelvane_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
    target_link_options(nelvane_options INTERFACE -fsanitize=address,undefined)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/reproducible.cmake)

# Hardened as Debian builds its packages: a guarded stack, position-independent
# code, and on Linux fortified C library calls (they need the optimizer, and
# AddressSanitizer checks those calls itself) and relocations read-only once
# bound, all bound at start; on Linux branch and stack clash protection too.
target_compile_options(nelvane_options INTERFACE -fstack-protector-strong -Wformat
    -Werror=format-security)
target_link_options(nelvane_options INTERFACE -fstack-protector-strong)
if(NOT WIN32)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    if(NOT NELVANE_SANITIZE AND NOT NELVANE_FUZZ)
        target_compile_definitions(nelvane_options INTERFACE
            $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
    endif()
    target_link_options(nelvane_options INTERFACE LINKER:-z,relro,-z,now)
    # Branch protection (Intel CET on x86-64) and stack clash protection, as
    # Debian 13 builds its packages, where the compiler knows them.
    include(CheckCXXCompilerFlag)
    foreach(flag -fcf-protection -fstack-clash-protection)
        string(MAKE_C_IDENTIFIER "NELVANE_HAS${flag}" known)
        check_cxx_compiler_flag(${flag} ${known})
        if(${known})
            target_compile_options(nelvane_options INTERFACE ${flag})
        endif()
    endforeach()
endif()

if(WIN32)
    # Self-contained programs: the C++ runtime is linked in, no DLL beside the .exe.
    target_link_options(nelvane_options INTERFACE -static)
    # Windows 7's API, the oldest system the program runs on.
    target_compile_definitions(nelvane_options INTERFACE WIN32_LEAN_AND_MEAN NOMINMAX
        _WIN32_WINNT=0x0601 WINVER=0x0601)
endif()

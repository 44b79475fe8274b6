# The 64-bit Windows program: the same sources, for running the tests under Wine
# on machines that cannot run 32-bit programs.
set(mingw_arch x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

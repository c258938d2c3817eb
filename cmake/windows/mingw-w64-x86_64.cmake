# Cross build for 64-bit Windows with Debian's mingw-w64 compilers. The posix thread model is
# the one whose C++ library has std::thread, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(monthchart_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${monthchart_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${monthchart_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${monthchart_mingw}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${monthchart_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

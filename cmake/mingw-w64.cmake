# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which C++ threads
# and Qt need). Libraries and packages are looked for only under the MinGW root and the static Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_triple x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

# The static Qt that scripts/windows-toolchain.sh made; its folder is given by ORACULON_WINDOWS_QT.
if(DEFINED ENV{ORACULON_WINDOWS_QT})
  set(ORACULON_WINDOWS_QT "$ENV{ORACULON_WINDOWS_QT}" CACHE PATH "The static Qt for Windows")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORACULON_WINDOWS_QT)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple} ${ORACULON_WINDOWS_QT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One program file that needs no DLL beside it: the compiler's and the thread library's runtimes are
# linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

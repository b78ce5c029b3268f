# Cross build for 32-bit Windows: mingw-w64's i686 compiler (its POSIX thread
# flavour, which the test framework needs), whose runtime is
# msvcrt.dll. Tests run the .exe files under Wine, where it can start, in a
# private prefix inside the build directory.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# For cmake --install --strip and the release archive.
set(CMAKE_STRIP i686-w64-mingw32-strip)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Only KERNEL32.dll and msvcrt.dll are to be imported: the compiler's own
# runtime libraries are linked in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Wine runs the tests' programs where it can start: its loader is a 32-bit
# x86 program, which a kernel without 32-bit x86 refuses (nor does it start
# under qemu-i386). `wine --version` runs the loader alone, without a
# prefix. Where Wine cannot start, CASEGEN_CANNOT_RUN says why, and the
# tests that run the program are not run (tests/CMakeLists.txt). Without
# tests nothing is run, and nothing is probed.
get_property(wine_probed GLOBAL PROPERTY casegen_wine_probed)
if(NOT CMAKE_IN_TRY_COMPILE
   AND NOT wine_probed
   AND NOT (DEFINED BUILD_TESTING AND NOT BUILD_TESTING))
  set_property(GLOBAL PROPERTY casegen_wine_probed ON)
  set(launcher "")
  find_program(WINE_PROGRAM wine)
  if(NOT WINE_PROGRAM)
    set(why "no wine is installed (Debian's wine and wine32:i386)")
  else()
    execute_process(COMMAND env WINEDEBUG=-all ${WINE_PROGRAM} --version RESULT_VARIABLE status
                    OUTPUT_QUIET ERROR_VARIABLE said)
    string(STRIP "${said}" said)
    if(status STREQUAL "0")
      set(why "")
      set(launcher env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
                   ${WINE_PROGRAM})
    elseif(said)
      set(why "${WINE_PROGRAM} cannot start: ${said}")
    else()
      set(why "${WINE_PROGRAM} cannot start: ${status}")
    endif()
  endif()
  set(CASEGEN_EMULATOR "${launcher}" CACHE INTERNAL "Runs the Windows programs here: Wine")
  set(CASEGEN_CANNOT_RUN "${why}" CACHE INTERNAL "Why the Windows programs cannot run here")
endif()
if(CASEGEN_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CASEGEN_EMULATOR})
endif()

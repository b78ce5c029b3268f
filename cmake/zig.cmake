# Cross builds with Zig's clang and its bundled C libraries: musl Linux
# and macOS. The preset sets ZIG_TARGET (x86_64-linux-musl, say),
# CMAKE_SYSTEM_NAME and CMAKE_SYSTEM_PROCESSOR, and ZIG_CPU where the
# target's baseline is not Zig's default for it; ZIG is the zig program
# that tools/zig.sh gives, and CASEGEN_EMULATOR, if set, runs the tests'
# programs (qemu-aarch64-static, say; for i686, the probe of
# run-i386.cmake sets it where it is needed).
set(ZIG "" CACHE FILEPATH "The zig program (tools/zig.sh prints it)")
set(ZIG_TARGET "" CACHE STRING "Zig's name of the target, such as aarch64-linux-musl")
set(ZIG_CPU "" CACHE STRING "Zig's CPU and features for the target (-mcpu), or empty for its default")
set(CASEGEN_EMULATOR "" CACHE STRING "Runs the target's programs here, if they do not run as they are")
# The checks of the compiler are projects of their own: they get these too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZIG ZIG_TARGET ZIG_CPU CASEGEN_EMULATOR
     CASEGEN_ZIG_CACHE)
if(NOT ZIG OR NOT ZIG_TARGET)
  message(FATAL_ERROR "A Zig build needs ZIG (tools/zig.sh prints it) and ZIG_TARGET")
endif()

# Zig keeps what it builds, the target's C library among it, in its cache:
# ZIG_GLOBAL_CACHE_DIR, else $XDG_CACHE_HOME/zig, else ~/.cache/zig, and
# none at all without HOME. Where it has none or that cannot be written (a
# builder whose home does not exist, say), the build directory's zig-cache
# takes its place; ZIG_GLOBAL_CACHE_DIR set at build time still rules.
if(NOT DEFINED CASEGEN_ZIG_CACHE)
  set(zig_cache "")
  if(NOT DEFINED ENV{ZIG_GLOBAL_CACHE_DIR})
    set(why "")
    if(DEFINED ENV{XDG_CACHE_HOME})
      set(zig_default "$ENV{XDG_CACHE_HOME}/zig")
    elseif(DEFINED ENV{HOME})
      set(zig_default "$ENV{HOME}/.cache/zig")
    else()
      set(why "HOME is not set")
    endif()
    if(why STREQUAL "")
      execute_process(COMMAND sh -c "mkdir -p \"$1\" 2>/dev/null && [ -w \"$1\" ]" sh "${zig_default}"
                      RESULT_VARIABLE unwritable)
      if(unwritable)
        set(why "${zig_default} cannot be written")
      endif()
    endif()
    if(NOT why STREQUAL "")
      set(zig_cache ${CMAKE_BINARY_DIR}/zig-cache)
      message(STATUS "Zig's cache: ${zig_cache}, as ${why} (ZIG_GLOBAL_CACHE_DIR names another)")
    endif()
  endif()
  set(CASEGEN_ZIG_CACHE "${zig_cache}" CACHE INTERNAL "Zig's cache, where Zig's own cannot be written")
endif()

# CMake wants one program a tool: small scripts that call zig with the
# target, made in the build directory.
set(zig_bin ${CMAKE_BINARY_DIR}/zig-bin)
foreach(tool IN ITEMS cc c++ ar ranlib)
  if(tool STREQUAL "cc" OR tool STREQUAL "c++")
    set(call "${tool} -target ${ZIG_TARGET}")
    if(ZIG_CPU)
      string(APPEND call " -mcpu=${ZIG_CPU}")
    endif()
  else()
    set(call "${tool}")
  endif()
  # The Mach-O linker takes no -v, which CMake's check of the compiler passes.
  set(cache_line "")
  if(CASEGEN_ZIG_CACHE)
    set(cache_line "export ZIG_GLOBAL_CACHE_DIR=\"\${ZIG_GLOBAL_CACHE_DIR:-${CASEGEN_ZIG_CACHE}}\"\n")
  endif()
  file(WRITE ${zig_bin}/${tool}
       "#!/bin/sh\nfor a do shift; [ \"$a\" = -Wl,-v ] || set -- \"$@\" \"$a\"; done\n"
       "${cache_line}exec '${ZIG}' ${call} \"$@\"\n")
  file(CHMOD ${zig_bin}/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
# The first link for a target and an optimisation level builds the target's
# C library and C++ runtime into Zig's own cache, and the toolchain's own
# sources give warnings as they are built. So a program is compiled and
# linked once, quietly, at configure time, as the Release build (the one
# the Zig presets use) compiles and links: the warnings do not show among
# the project's, and a toolchain that cannot link at all says so here.
# (This toolchain crashes linking for 32-bit ARM at -O0, -O2 and -Os, and
# when it compiles and links in one step.)
function(zig_warm)
  execute_process(COMMAND ${zig_bin}/c++ ${ARGN} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/zig-warm
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "${ZIG} cannot build a program for ${ZIG_TARGET} (${failed}):\n${said}")
  endif()
endfunction()
get_property(zig_ready GLOBAL PROPERTY casegen_zig_ready)
if(NOT CMAKE_IN_TRY_COMPILE AND NOT zig_ready)
  set_property(GLOBAL PROPERTY casegen_zig_ready ON)
  file(WRITE ${CMAKE_BINARY_DIR}/zig-warm/main.cpp
       "#include <cstdio>\nint main() { return std::puts(\"\") < 0; }\n")
  zig_warm(-O3 -c main.cpp -o main.o)
  zig_warm(-O3 main.o -o main)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    zig_warm(-O3 -static main.o -o main)
  endif()
endif()
# Where 32-bit x86 programs do not run as they are, qemu-i386-static runs
# the i686 ones.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^i[3-6]86$")
  include(${CMAKE_CURRENT_LIST_DIR}/run-i386.cmake)
  run_i386(${zig_bin}/cc)
endif()

# The link map of a Linux program: Zig passes the linker --print-map but
# not -Map, so the link's standard output is kept as the map
# (RULE_LAUNCH_LINK, CMakeLists.txt).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  file(WRITE ${zig_bin}/map-link "#!/bin/sh\nmap=$1\nshift\nexec \"$@\" -Wl,--print-map >\"$map\"\n")
  file(CHMOD ${zig_bin}/map-link PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
       GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CASEGEN_MAP_LAUNCHER ${zig_bin}/map-link)
endif()
# The release archives' programs are stripped, of the .comment section too
# (the compiler's and linker's names), by LLVM's strip, which knows every
# target's ELF.
find_program(CMAKE_STRIP NAMES llvm-strip llvm-strip-14 PATHS /usr/lib/llvm-14/bin)

set(CMAKE_C_COMPILER ${zig_bin}/cc)
set(CMAKE_CXX_COMPILER ${zig_bin}/c++)
set(CMAKE_AR ${zig_bin}/ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${zig_bin}/ranlib CACHE FILEPATH "")
if(CMAKE_SYSTEM_NAME STREQUAL "Darwin")
  # Only linked here, never installed: nothing to rename.
  set(CMAKE_INSTALL_NAME_TOOL true CACHE FILEPATH "")
endif()

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(CASEGEN_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CASEGEN_EMULATOR})
endif()

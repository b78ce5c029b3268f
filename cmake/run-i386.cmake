# Whether this machine runs 32-bit x86 programs, for the toolchains of
# 32-bit x86 Linux: a kernel without IA-32 emulation refuses them ("Exec
# format error"). A tiny static program that needs no C library, only the
# exit system call, is built with the target's compiler and run; where it
# does not run, qemu-user's qemu-i386-static runs the tests' programs, as
# the emulators of the other machines do. CASEGEN_EMULATOR set by the
# builder names the launcher instead, and no probe is made. Without tests
# nothing is run, and nothing is probed.
#
# run_i386(COMPILER [OPTION...]): the command that compiles and links C.
function(run_i386)
  set(help "Runs the target's programs here, if they do not run as they are")
  set(CASEGEN_EMULATOR "" CACHE STRING "${help}")
  get_property(probed GLOBAL PROPERTY casegen_i386_probed)
  if(CMAKE_IN_TRY_COMPILE
     OR probed
     OR (DEFINED BUILD_TESTING AND NOT BUILD_TESTING))
    return()
  endif()
  set_property(GLOBAL PROPERTY casegen_i386_probed ON)
  # The last probe's choice is the probe's to change; another, the builder's.
  if(CASEGEN_EMULATOR AND NOT CASEGEN_EMULATOR STREQUAL "${CASEGEN_I386_PROBED}")
    return()
  endif()
  set(dir ${CMAKE_BINARY_DIR}/i386-probe)
  file(WRITE ${dir}/exit.c "void _start(void) { __asm__ volatile(\"int $0x80\" : : \"a\"(1), \"b\"(7)); }\n")
  execute_process(COMMAND ${ARGN} -static -nostdlib exit.c -o exit WORKING_DIRECTORY ${dir}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "Cannot build a 32-bit x86 program to see whether one runs here (${failed}):\n${said}")
  endif()
  # It exits with status 7 where it runs.
  execute_process(COMMAND ${dir}/exit RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  set(emulator "")
  if(NOT status STREQUAL "7")
    string(STRIP "${said}" said)
    set(why "${status}")
    if(said)
      set(why "${said}")
    elseif(status MATCHES "^[0-9]+$")
      set(why "it ended with status ${status}")
    endif()
    find_program(qemu qemu-i386-static NO_CACHE)
    set(qemu_status "")
    if(qemu)
      execute_process(COMMAND ${qemu} ${dir}/exit RESULT_VARIABLE qemu_status OUTPUT_QUIET ERROR_QUIET)
    endif()
    if(NOT qemu_status STREQUAL "7")
      message(FATAL_ERROR "32-bit x86 programs do not run here (${why}), and no qemu-i386-static"
                          " runs them (Debian's qemu-user-static): the tests cannot run")
    endif()
    set(emulator ${qemu})
    message(STATUS "32-bit x86 programs do not run here (${why}): the tests run them under ${qemu}")
  endif()
  set(CASEGEN_EMULATOR "${emulator}" CACHE STRING "${help}" FORCE)
  set(CASEGEN_I386_PROBED "${emulator}" CACHE INTERNAL "What the probe chose to run 32-bit x86 programs")
endfunction()

# 32-bit x86 Linux with glibc, built by the machine's own g++ (-m32, from
# g++-multilib): its programs run on an x86_64 kernel as they are, or, on
# one that runs no 32-bit x86 program, under qemu-i386-static
# (run-i386.cmake). glibc's time_t stays 32 bits here, as on Debian's i386
# systems.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)

include(${CMAKE_CURRENT_LIST_DIR}/run-i386.cmake)
run_i386(gcc -m32)
if(CASEGEN_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CASEGEN_EMULATOR})
endif()

# The notices of a released program. Its link map is kept as casegen.map,
# and once the program is linked cmake/write-notices.cmake names each part
# of another work that the map shows inside it, with that work's licence or
# notices copied whole from where its toolchain keeps them. Included by
# CMakeLists.txt for a release build, after the casegen target; sets
#   casegen_notices  the file written into the build directory: "copyright"
#                    (Linux: Debian's machine-readable format, for the
#                    tarball; copyright.debian beside it for the .deb) or
#                    "NOTICES.txt" (Windows)

set(casegen_map ${CMAKE_CURRENT_BINARY_DIR}/casegen.map)
set(notices_args -DMAP=${casegen_map} -DLICENSE=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)

if(WIN32)
  # The Windows toolchain is Debian's: the copyright files of the packages
  # that hold the runtime's startup code and libgcc, and the GCC release,
  # the upstream part of its package's version (12.2.0 of
  # 12.2.0-14+deb12u1+25.2).
  find_program(CASEGEN_DPKG_QUERY dpkg-query)
  function(casegen_package_of var name)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name} OUTPUT_VARIABLE file
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(file "${file}" REALPATH)
    set(owner "")
    if(CASEGEN_DPKG_QUERY)
      execute_process(COMMAND ${CASEGEN_DPKG_QUERY} -S "${file}" OUTPUT_VARIABLE owner ERROR_QUIET)
      string(REGEX REPLACE ":.*" "" owner "${owner}")
    endif()
    if(owner STREQUAL "" OR NOT EXISTS /usr/share/doc/${owner}/copyright)
      message(FATAL_ERROR "No Debian package holds ${file} with its copyright: the Windows notices "
                          "are copied from the copyright files of Debian's mingw-w64 packages")
    endif()
    set(${var} ${owner} PARENT_SCOPE)
  endfunction()
  casegen_package_of(runtime_package crt2.o)
  casegen_package_of(gcc_package libgcc.a)
  foreach(p IN ITEMS runtime gcc)
    execute_process(COMMAND ${CASEGEN_DPKG_QUERY} -W -f=\${Version} ${${p}_package}
                    OUTPUT_VARIABLE version)
    string(REGEX MATCH "^[0-9.]+" ${p}_release "${version}")
  endforeach()
  target_link_options(casegen PRIVATE -Wl,-Map=${casegen_map})
  set(casegen_notices ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt)
  # The runtime's members are read for the sources they were built from.
  list(APPEND notices_args -DAR=${CMAKE_AR} -DOBJDUMP=${CMAKE_OBJDUMP})
  list(APPEND notices_args -DKIND=windows -DRUNTIME_COPYRIGHT=/usr/share/doc/${runtime_package}/copyright
       -DRUNTIME_RELEASE=${runtime_release} -DGCC_COPYRIGHT=/usr/share/doc/${gcc_package}/copyright
       -DGCC_RELEASE=${gcc_release})
else()
  # The Zig toolchain keeps the notices of the libraries it builds beside
  # their sources.
  get_filename_component(zig_home "${ZIG}" DIRECTORY)
  execute_process(COMMAND ${ZIG} version OUTPUT_VARIABLE zig_release OUTPUT_STRIP_TRAILING_WHITESPACE)
  set_property(TARGET casegen PROPERTY RULE_LAUNCH_LINK "${CASEGEN_MAP_LAUNCHER} ${casegen_map}")
  set(casegen_notices ${CMAKE_CURRENT_BINARY_DIR}/copyright)
  list(APPEND notices_args -DKIND=musl -DZIG_HOME=${zig_home} -DZIG_RELEASE=${zig_release})
endif()

set(notices_written ${casegen_notices})
if(NOT WIN32)
  list(APPEND notices_written ${casegen_notices}.debian)
endif()
add_custom_command(
  OUTPUT ${notices_written}
  COMMAND ${CMAKE_COMMAND} ${notices_args} -DOUT=${casegen_notices} -P
          ${CMAKE_CURRENT_SOURCE_DIR}/cmake/write-notices.cmake
  DEPENDS casegen ${CMAKE_CURRENT_SOURCE_DIR}/cmake/write-notices.cmake
  COMMENT "Writing the notices of what casegen is linked with"
  VERBATIM)
add_custom_target(notices ALL DEPENDS ${notices_written})

# The notices of what the release programs are made of, read from the build
# machine when the build is configured: the program is casegen's own code
# linked statically with parts of the C library and of the compiler's
# runtime, and the package that holds each part, with its version, is asked
# of dpkg. Included by CMakeLists.txt; sets
#   casegen_notices    the notices file written into the build directory:
#                      "copyright" (Linux: Debian's machine-readable
#                      format, for the .deb and the tarball) or
#                      "NOTICES.txt" (Windows)
#   casegen_built_using  for the .deb's Built-Using field (Linux): the C
#                      library's source package and version, or empty.

find_program(CASEGEN_DPKG_QUERY dpkg-query)

# The source package and version of the Debian package that holds file,
# as "SOURCE (= VERSION)", into var, and as "SOURCE VERSION" into
# var_shown; empty where dpkg does not know it.
function(casegen_source_of var file)
  set(${var} "" PARENT_SCOPE)
  set(${var}_shown "" PARENT_SCOPE)
  if(NOT CASEGEN_DPKG_QUERY)
    return()
  endif()
  get_filename_component(file "${file}" REALPATH)
  execute_process(COMMAND ${CASEGEN_DPKG_QUERY} -S "${file}" OUTPUT_VARIABLE owner
                  ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    return()
  endif()
  string(REGEX REPLACE ":.*" "" owner "${owner}")
  execute_process(COMMAND ${CASEGEN_DPKG_QUERY} -W "-f=\${source:Package} (= \${source:Version})"
                          "${owner}" OUTPUT_VARIABLE source ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed)
    set(${var} "${source}" PARENT_SCOPE)
    string(REGEX REPLACE " \\(= (.*)\\)$" " \\1" shown "${source}")
    set(${var}_shown "Debian's ${shown}" PARENT_SCOPE)
  endif()
endfunction()

# The file the compiler links for name (libc.a, libgcc.a), into var.
function(casegen_linked var name)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${CMAKE_CXX_COMPILER_ARG1} -print-file-name=${name}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(${var} "${path}" PARENT_SCOPE)
endfunction()

# The MIT licence as the body of a machine-readable paragraph: each line
# indented by one space, an empty line as " .".
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE licence_lines)
set(expat_body "")
foreach(line IN LISTS licence_lines)
  if(line STREQUAL "")
    string(APPEND expat_body " .\n")
  else()
    string(APPEND expat_body " ${line}\n")
  endif()
endforeach()

set(casegen_built_using "")
if(WIN32)
  casegen_linked(crt crt2.o)
  casegen_linked(libgcc libgcc.a)
  casegen_source_of(runtime_source "${crt}")
  casegen_source_of(gcc_source "${libgcc}")
  # Of the mingw-w64 runtime, its startup code and its printf with the
  # gdtoa number formatting are linked in: the notices of those parts, as
  # the runtime's own package states them (Debian's machine-readable
  # format: the paragraph of every file, of the startup code, of gdtoa).
  set(runtime_copyright /usr/share/doc/mingw-w64-common/copyright)
  set(runtime_notices "")
  if(EXISTS ${runtime_copyright})
    file(READ ${runtime_copyright} text)
    string(REPLACE "\n\n" ";" paragraphs "${text}")
    foreach(paragraph IN LISTS paragraphs)
      if(paragraph MATCHES "^Files: (\\*|mingw-w64-crt/crt/\\*|mingw-w64-crt/gdtoa/\\*)\n")
        string(APPEND runtime_notices "${paragraph}\n\n")
      endif()
    endforeach()
  endif()
  if(runtime_notices STREQUAL "")
    set(runtime_notices "(Not found on the machine that built this: see the mingw-w64 project.)\n\n")
  endif()
  set(notices
      "casegen.exe is casegen's own code (LICENSE.txt, the MIT licence) linked
statically with parts of two other works, under their own licences:

- the mingw-w64 runtime (${runtime_source_shown}): the program's startup
  code, and its formatted printing with the gdtoa number conversion;
- libgcc, the GCC runtime library (${gcc_source_shown}): helpers for
  64-bit arithmetic, the stack probe and the constructor list.

The mingw-w64 runtime, as its Debian package states its notices for those
parts:

${runtime_notices}libgcc is under the GNU General Public License, version 3 or later, with
the GCC Runtime Library Exception, version 3.1, which lets a program
compiled with GCC be distributed under terms of its own choosing:
https://www.gnu.org/licenses/gpl-3.0.html and
https://www.gnu.org/licenses/gcc-exception-3.1.html.
")
  set(casegen_notices ${CMAKE_CURRENT_BINARY_DIR}/NOTICES.txt)
  file(WRITE ${casegen_notices}.new "${notices}")
  configure_file(${casegen_notices}.new ${casegen_notices} @ONLY NEWLINE_STYLE CRLF)
else()
  casegen_linked(libc libc.a)
  casegen_linked(libgcc libgcc.a)
  casegen_source_of(libc_source "${libc}")
  casegen_source_of(gcc_source "${libgcc}")
  if(libc_source MATCHES "^glibc ")
    set(casegen_built_using "${libc_source}")
  endif()
  if(libc_source STREQUAL "")
    set(libc_source_shown "the build machine's C library")
  endif()
  string(REGEX REPLACE " .*" "" gcc_package "${gcc_source}")
  if(gcc_source STREQUAL "")
    set(gcc_source_shown "the build machine's compiler")
    set(gcc_package gcc)
  endif()
  set(casegen_notices ${CMAKE_CURRENT_BINARY_DIR}/copyright)
  file(WRITE ${casegen_notices}
       "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: casegen
Upstream-Contact: The casegen developers <casegen@example.org>
Comment: The program, bin/casegen, is linked statically. Besides casegen's
 own code it holds parts of two other works, each under its own licence,
 as the paragraphs below say:
 the GNU C Library, from ${libc_source_shown};
 libgcc, the GCC runtime library, from ${gcc_source_shown}.

Files: *
Copyright: 2026 The casegen developers
License: Expat

Files: usr/bin/casegen bin/casegen
Copyright: 2026 The casegen developers
 Free Software Foundation, Inc. (the GNU C Library, libgcc)
License: Expat and LGPL-2.1+ and GPL-3+ with GCC-exception-3.1 exception
Comment: casegen's own code (Expat), the parts of the GNU C Library it
 calls (LGPL-2.1+) and the parts of libgcc the compiler links in (GPL-3+
 with the GCC Runtime Library Exception).

License: Expat
${expat_body}
License: LGPL-2.1+
 The GNU C Library, linked into the program.
 It is free software: it can be redistributed and modified under the
 terms of the GNU Lesser General Public License as published by the Free
 Software Foundation, version 2.1 or any later version. Its full text is
 in /usr/share/common-licenses/LGPL-2.1 on Debian systems, and at
 https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html.

License: GPL-3+ with GCC-exception-3.1 exception
 libgcc, the GCC runtime library, linked into the program.
 It is under the GNU General Public License as published by the Free
 Software Foundation, version 3 or any later version, with the GCC
 Runtime Library Exception, version 3.1, which lets a program compiled
 with GCC be distributed under terms of its own choosing. The licence is
 in /usr/share/common-licenses/GPL-3 on Debian systems, the exception in
 /usr/share/doc/${gcc_package}-base/copyright; both are at
 https://www.gnu.org/licenses/.
")
endif()

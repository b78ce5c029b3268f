# Writes the notices of a released program from its link map: every input
# that the map shows inside the program is either casegen's own or a part
# of another work in the table below, and each part linked is named, with
# its licence or notices copied whole from its toolchain; an input that no
# part covers stops the build. Run by cmake -P after the link
# (cmake/notices.cmake) with
#   KIND     musl (an LLD map, --print-map) or windows (a GNU ld map)
#   MAP, OUT the link map, and the notices file to write
#   LICENSE  casegen's own licence
#   musl:    ZIG_HOME, ZIG_RELEASE: the Zig toolchain, where it keeps the
#            libraries' notices
#   windows: RUNTIME_COPYRIGHT, RUNTIME_RELEASE, GCC_COPYRIGHT,
#            GCC_RELEASE: Debian's copyright files of the mingw-w64
#            runtime and of GCC for mingw-w64, and their releases; AR,
#            OBJDUMP: the toolchain's, which read the runtime's members

cmake_minimum_required(VERSION 3.25)

# The inputs, by their file names: casegen's own, and each part's.
if(KIND STREQUAL "musl")
  set(own_inputs "^(libcasegen_core\\.a|.*\\.cpp\\.o)$")
  set(parts musl libc++ libc++abi libunwind compiler_rt)
  set(musl_inputs "^(libc\\.a|crt1\\.o|rcrt1\\.o|Scrt1\\.o|crti\\.o|crtn\\.o)$")
  set(libc++_inputs "^libc\\+\\+\\.a$")
  set(libc++abi_inputs "^libc\\+\\+abi\\.a$")
  set(libunwind_inputs "^libunwind\\.a$")
  set(compiler_rt_inputs "^libcompiler_rt\\.a$")
  # What each part is, the name of its licence paragraph, and its text.
  set(musl_what "musl, the C library")
  set(musl_licence MIT-musl)
  set(musl_text ${ZIG_HOME}/lib/libc/musl/COPYRIGHT)
  set(libc++_what "libc++, LLVM's C++ standard library")
  set(libc++_licence Apache-2.0-with-LLVM-exception)
  set(libc++_text ${ZIG_HOME}/lib/libcxx/LICENSE.TXT)
  set(libc++abi_what "libc++abi, LLVM's C++ runtime support")
  set(libc++abi_licence Apache-2.0-with-LLVM-exception-libc++abi)
  set(libc++abi_text ${ZIG_HOME}/lib/libcxxabi/LICENSE.TXT)
  set(libunwind_what "libunwind, LLVM's unwinder")
  set(libunwind_licence Apache-2.0-with-LLVM-exception-libunwind)
  set(libunwind_text ${ZIG_HOME}/lib/libunwind/LICENSE.TXT)
  set(compiler_rt_what "compiler_rt, Zig's compiler runtime")
  set(compiler_rt_licence Expat-Zig)
  set(compiler_rt_text ${ZIG_HOME}/LICENSE)
  # Whose copyright each is, as its licence text says.
  set(musl_copyright "2005-2020 Rich Felker, et al.")
  set(libc++_copyright "2009-2019 the contributors listed in libc++'s CREDITS.TXT")
  set(libc++abi_copyright "2009-2019 the contributors listed in libc++abi's CREDITS.TXT")
  set(libunwind_copyright "2009-2019 the contributors listed in libunwind's CREDITS.TXT")
  set(compiler_rt_copyright "Zig contributors")
  # An LLD map names every input section as FILE:(SECTION) or
  # ARCHIVE(MEMBER):(SECTION).
  file(STRINGS ${MAP} lines REGEX "[^ ]+\\.(a|o)(\\([^)]*\\))?:\\(")
  set(input_regex "([^ (]+\\.(a|o))(\\([^)]*\\))?:\\(")
else()
  set(own_inputs "^(libcasegen_core\\.a|objects\\.a|.*\\.cpp\\.obj)$")
  set(parts mingw-w64 libgcc)
  set(mingw-w64_inputs "^(crt2\\.o|libmingw32\\.a|libmingwex\\.a|libmsvcrt\\.a|libkernel32\\.a|libmoldname\\.a)$")
  set(libgcc_inputs "^(crtbegin\\.o|crtend\\.o|libgcc\\.a|libgcc_eh\\.a)$")
  # A GNU ld map lists the archive members it took, ARCHIVE(MEMBER) at the
  # start of a line, and each object it loaded, LOAD FILE.
  file(STRINGS ${MAP} lines REGEX "^([^ ]+\\.a\\([^)]*\\)|LOAD [^ ]+\\.o$)")
  set(input_regex "^(LOAD )?([^ (]+\\.(a|o))(\\(([^)]*)\\))?")
endif()

set(linked)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "${input_regex}")
    continue()
  endif()
  if(KIND STREQUAL "musl")
    set(input ${CMAKE_MATCH_1})
  else()
    set(input ${CMAKE_MATCH_2})
    # The file, and the archive's member taken (none for an object).
    set(taken "${CMAKE_MATCH_2}|${CMAKE_MATCH_5}")
  endif()
  get_filename_component(input "${input}" NAME)
  if(input MATCHES "${own_inputs}")
    continue()
  endif()
  set(found "")
  foreach(part IN LISTS parts)
    if(input MATCHES "${${part}_inputs}")
      set(found ${part})
    endif()
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "casegen is linked with ${input} (${MAP}), which no part in "
                        "cmake/write-notices.cmake covers: add its part and notices there")
  endif()
  list(APPEND linked ${found})
  if(found STREQUAL "mingw-w64")
    list(APPEND runtime_members "${taken}")
  endif()
endforeach()
# In the table's order, each once.
set(found "${linked}")
set(linked)
foreach(part IN LISTS parts)
  if(part IN_LIST found)
    list(APPEND linked ${part})
  endif()
endforeach()
if(NOT linked)
  message(FATAL_ERROR "${MAP} shows no part of a C library: not a link map of casegen")
endif()

# A text as the body of a machine-readable paragraph: each line indented by
# one space, an empty line as " .". (A line of the text is never read as a
# list: ";" and brackets stand as they are.)
function(indented var text)
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" text "${text}")
  string(REGEX REPLACE "^\n" ".\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${var} " ${text}\n" PARENT_SCOPE)
endfunction()

if(KIND STREQUAL "musl")
  # The Debian package's copyright (OUT.debian) refers to Debian's copy of
  # the Apache License, Version 2.0, in place of its terms: the rest of an
  # LLVM licence file, the LLVM exceptions among it, stands whole.
  set(apache_first "                                 Apache License\n")
  set(apache_last "    limitations under the License.\n\n")
  set(apache_debian "On Debian systems, the full text of the Apache License, Version 2.0 is in
/usr/share/common-licenses/Apache-2.0.\n\n")
  set(comment "")
  set(copyrights "")
  set(licence_names "Expat")
  set(licences "")
  set(licences_debian "")
  foreach(part IN LISTS linked)
    string(APPEND comment "\n ${${part}_what} (${${part}_licence});")
    string(APPEND copyrights "\n           ${${part}_copyright}")
    string(APPEND licence_names " and ${${part}_licence}")
    file(READ ${${part}_text} text)
    indented(body "${text}")
    string(APPEND licences "\nLicense: ${${part}_licence}\n${body}")
    string(FIND "${text}" "${apache_first}" start)
    string(FIND "${text}" "${apache_last}" end)
    if(NOT start EQUAL -1 AND end GREATER start)
      string(LENGTH "${apache_last}" length)
      math(EXPR end "${end} + ${length}")
      string(SUBSTRING "${text}" 0 ${start} before)
      string(SUBSTRING "${text}" ${end} -1 after)
      indented(body "${before}${apache_debian}${after}")
    endif()
    string(APPEND licences_debian "\nLicense: ${${part}_licence}\n${body}")
  endforeach()
  string(REGEX REPLACE ";$" "." comment "${comment}")
  file(READ ${LICENSE} text)
  indented(expat "${text}")
  # Every file is casegen's own but the program, which is also made of the
  # parts linked: its paragraph, the last that matches it, names each
  # licence. Its path is the tarball's (bin/casegen, below the top
  # directory) or the package's (usr/bin/casegen).
  function(write_copyright file program licences)
    file(WRITE ${file}
         "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: casegen
Upstream-Contact: The casegen developers <casegen@example.org>

Files: *
Copyright: 2026 The casegen developers
License: Expat

Files: ${program}
Copyright: 2026 The casegen developers${copyrights}
License: ${licence_names}
Comment: casegen's own code (Expat) linked statically with parts of these
 works, as the Zig ${ZIG_RELEASE} toolchain ships them, each under its own
 licence, whose text, as the work states it, is in the License paragraph
 named:${comment}

License: Expat
${expat}${licences}")
  endfunction()
  write_copyright(${OUT} bin/casegen "${licences}")
  write_copyright(${OUT}.debian usr/bin/casegen "${licences_debian}")
else()
  # The source of each member of the runtime linked, as its debugging
  # information names it (./mingw-w64-crt/stdio/mingw_pformat.c, say); an
  # import stub names none, and is made from its library's .def file.
  set(scratch ${OUT}.members)
  file(REMOVE_RECURSE ${scratch})
  set(sources)
  list(REMOVE_DUPLICATES runtime_members)
  foreach(entry IN LISTS runtime_members)
    string(REGEX REPLACE "\\|.*" "" from "${entry}")
    string(REGEX REPLACE ".*\\|" "" member "${entry}")
    get_filename_component(library "${from}" NAME_WE)
    set(object "${from}")
    if(NOT member STREQUAL "")
      file(MAKE_DIRECTORY ${scratch}/${library})
      execute_process(COMMAND ${AR} x ${from} ${member} WORKING_DIRECTORY ${scratch}/${library}
                      RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${AR} cannot take ${member} out of ${from}")
      endif()
      set(object ${scratch}/${library}/${member})
    endif()
    execute_process(COMMAND ${OBJDUMP} --dwarf=info ${object} OUTPUT_VARIABLE dump ERROR_QUIET)
    if(dump MATCHES "DW_AT_name *: (\\([^)]*\\): )?([^\n]*)")
      string(REGEX REPLACE "^\\./" "" source "${CMAKE_MATCH_2}")
    else()
      string(REGEX REPLACE "^lib" "" source "${library}")
      set(source "mingw-w64-crt/lib32/${source}.def")
    endif()
    list(APPEND sources "${source}")
  endforeach()
  file(REMOVE_RECURSE ${scratch})
  list(REMOVE_DUPLICATES sources)

  # The runtime's notices, as Debian's copyright file of it states them:
  # the paragraph that covers each source linked (of those whose Files
  # match it, the last, as the format reads them). The file is split at
  # its blank lines by position, never as a list, so that no ";" of a text
  # cuts it.
  file(READ ${RUNTIME_COPYRIGHT} text)
  set(count 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n\n" end)
    if(end EQUAL -1)
      set(paragraph "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} paragraph)
      math(EXPR end "${end} + 2")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()
    math(EXPR count "${count} + 1")
    set(paragraph_${count} "${paragraph}")
    # Its Files patterns as regular expressions: "*" any run of characters,
    # "/" among them, "?" one.
    set(patterns_${count})
    if(paragraph MATCHES "^Files:([^\n]*(\n[ \t][^\n]*)*)")
      string(REGEX MATCHALL "[^ \t\n]+" globs "${CMAKE_MATCH_1}")
      foreach(glob IN LISTS globs)
        string(REGEX REPLACE "([][.+^$(){}|\\])" "\\\\\\1" re "${glob}")
        string(REPLACE "*" ".*" re "${re}")
        string(REPLACE "?" "." re "${re}")
        list(APPEND patterns_${count} "^${re}$")
      endforeach()
    endif()
  endwhile()
  set(covering)
  foreach(source IN LISTS sources)
    set(last "")
    foreach(k RANGE 1 ${count})
      foreach(re IN LISTS patterns_${k})
        if(source MATCHES "${re}")
          set(last ${k})
        endif()
      endforeach()
    endforeach()
    if(last STREQUAL "")
      message(FATAL_ERROR "${RUNTIME_COPYRIGHT} has no paragraph for ${source}, linked into casegen")
    endif()
    list(APPEND covering ${last})
  endforeach()
  set(runtime "")
  foreach(k RANGE 1 ${count})
    if(k IN_LIST covering)
      string(APPEND runtime "${paragraph_${k}}\n\n")
    endif()
  endforeach()
  # The GCC Runtime Library Exception, as GCC's copyright file holds it.
  file(READ ${GCC_COPYRIGHT} text)
  string(FIND "${text}" "GCC RUNTIME LIBRARY EXCEPTION\n" start)
  set(last "requirements of the license of GCC.")
  string(FIND "${text}" "${last}\n" end)
  if(start EQUAL -1 OR end LESS start)
    message(FATAL_ERROR "${GCC_COPYRIGHT} holds no GCC Runtime Library Exception")
  endif()
  string(LENGTH "${last}" length)
  math(EXPR length "${end} + ${length} - ${start}")
  string(SUBSTRING "${text}" ${start} ${length} exception)
  set(said "")
  if("libgcc" IN_LIST linked)
    set(said ";\n- libgcc, the GCC runtime library, from GCC ${GCC_RELEASE}: helpers for
  64-bit arithmetic, the stack probe and the constructor list")
  endif()
  string(APPEND said ".")
  set(notices
      "casegen.exe is casegen's own code (LICENSE.txt, the MIT licence) linked
statically with parts of other works, under their own licences:

- the mingw-w64 runtime ${RUNTIME_RELEASE}: the program's startup code, and its
  formatted printing with the gdtoa number conversion${said}

Below, copied whole: the paragraphs of the mingw-w64 runtime's notices that
cover those parts, as Debian's package of it states them; and libgcc's
licence, the GNU General Public License, version 3 or later, with the GCC
Runtime Library Exception, version 3.1, which lets a program compiled with
GCC be distributed under terms of its own choosing: the exception as
Debian's package of GCC for mingw-w64 states it, the licence at
https://www.gnu.org/licenses/gpl-3.0.html.

==== The mingw-w64 runtime

${runtime}==== libgcc: the GCC Runtime Library Exception

${exception}
")
  string(REPLACE "\n" "\r\n" notices "${notices}")
  file(WRITE ${OUT} "${notices}")
endif()

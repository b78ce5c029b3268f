# Run by cpack after each generator has packaged, before SHA256SUMS is
# written: makes the archive again from the files cpack gathered, so that
# it is the same bytes on any builder, whatever its umask, the modes of its
# checkout, its file system's order of entries, its time zone or its clock.
# - Modes: directories and programs (bin/*, *.exe) 0755, other files 0644.
# - Order: members sorted by name, not in the directory's order.
# - Owners: root (0), as numbers; no user's uid or gid.
# - Times: the commit's (SOURCE_DATE_EPOCH, set by cpack-project.cmake):
#   given to tar directly, set on the files for dpkg-deb (which also takes
#   SOURCE_DATE_EPOCH) and zip, whose DOS times are local times, taken in
#   UTC.
# - The .deb: made by dpkg-deb, its control fields in Debian's order and
#   its Installed-Size by dpkg's rule (each file's size rounded up to a KiB,
#   1 for each directory), its md5sums sorted by path.
set(staged ${CPACK_TEMPORARY_DIRECTORY})
list(GET CPACK_PACKAGE_FILES 0 archive)
set(epoch "$ENV{SOURCE_DATE_EPOCH}")

# Runs a command, failing the packaging with what it said.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    string(REPLACE ";" " " shown "${ARGN}")
    message(FATAL_ERROR "${shown} failed (${failed}): ${said}")
  endif()
endfunction()

# Sets the modes of everything below dir, and its time to the commit's
# unless the archiver is given that time itself.
function(fix_modes dir set_times)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${dir}/*")
  foreach(entry IN LISTS entries ITEMS "${dir}")
    if(IS_DIRECTORY "${entry}" OR entry MATCHES "/bin/[^/]+$" OR entry MATCHES "\\.exe$")
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
           WORLD_READ WORLD_EXECUTE)
    else()
      file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    if(set_times)
      run(touch -h -d "@${epoch}" "${entry}")
    endif()
  endforeach()
endfunction()

if(CPACK_GENERATOR STREQUAL "TGZ")
  # The top directory, casegen-VERSION-Linux, and everything in it.
  fix_modes(${staged} OFF)
  get_filename_component(parent ${staged} DIRECTORY)
  get_filename_component(top ${staged} NAME)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C tar --sort=name --format=ustar --owner=0 --group=0
            --numeric-owner --mtime=@${epoch} -C ${parent} -cf - ${top}
    COMMAND gzip -9n
    OUTPUT_FILE ${archive}
    RESULTS_VARIABLE failed ERROR_VARIABLE said)
  if(NOT failed STREQUAL "0;0")
    message(FATAL_ERROR "tar | gzip of ${staged} failed (${failed}): ${said}")
  endif()
elseif(CPACK_GENERATOR STREQUAL "ZIP")
  # The files at the top level, named one by one in sorted order, without
  # the extra fields that hold a user's uid and gid (zip -X).
  fix_modes(${staged} ON)
  file(GLOB_RECURSE files RELATIVE ${staged} "${staged}/*")
  list(SORT files)
  file(REMOVE ${archive})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 zip -X -D -9 -q ${archive} ${files}
                  WORKING_DIRECTORY ${staged} RESULT_VARIABLE failed ERROR_VARIABLE said)
  if(failed)
    message(FATAL_ERROR "zip of ${staged} failed (${failed}): ${said}")
  endif()
elseif(CPACK_GENERATOR STREQUAL "DEB")
  # The package's files (usr/...) in a tree of their own, with cpack's
  # control file and md5sums under DEBIAN.
  set(root ${CPACK_TOPLEVEL_DIRECTORY}/remade)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/DEBIAN)
  file(COPY ${staged}/usr DESTINATION ${root})
  # (md5sums sorted by path, as cpack lists the files as it finds them:
  # each line is DIGEST, two spaces, PATH.)
  file(STRINGS ${staged}/md5sums lines)
  set(paths)
  foreach(line IN LISTS lines)
    string(SUBSTRING "${line}" 34 -1 path)
    list(APPEND paths "${path}")
    set("sum_${path}" "${line}")
  endforeach()
  list(SORT paths COMPARE STRING)
  set(sums "")
  foreach(path IN LISTS paths)
    string(APPEND sums "${sum_${path}}\n")
  endforeach()
  file(WRITE ${root}/DEBIAN/md5sums "${sums}")
  # dpkg's Installed-Size: every directory (the top included) 1, every
  # file its size in KiB, rounded up.
  file(GLOB_RECURSE entries LIST_DIRECTORIES true "${root}/usr/*")
  set(size 2) # the top and usr
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}")
      math(EXPR size "${size} + 1")
    else()
      file(SIZE "${entry}" bytes)
      math(EXPR size "${size} + (${bytes} + 1023) / 1024")
    endif()
  endforeach()
  # cpack's control fields, each with its continuation lines, in the order
  # Debian's own packages give them (Package first), any other at the end.
  file(READ ${staged}/control text)
  string(REGEX REPLACE "Installed-Size: [0-9]+\n" "Installed-Size: ${size}\n" text "${text}")
  string(REGEX MATCHALL "[A-Za-z-]+:[^\n]*(\n [^\n]*)*" fields "${text}")
  set(order Package Source Version Architecture Maintainer Installed-Size Depends Section Priority
            Homepage Description)
  set(control "")
  foreach(name IN LISTS order ITEMS "")
    foreach(field IN LISTS fields)
      string(REGEX MATCH "^[A-Za-z-]+" field_name "${field}")
      if(field_name STREQUAL name OR (name STREQUAL "" AND NOT field_name IN_LIST order))
        string(APPEND control "${field}\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${root}/DEBIAN/control "${control}")
  fix_modes(${root} ON)
  file(REMOVE ${archive})
  run(dpkg-deb --root-owner-group -Zgzip -z9 --build ${root} ${archive})
endif()

# Run by cpack after each generator has packaged: copies the archives into
# the release directory (CPACK_CASEGEN_DIST_DIR) and writes SHA256SUMS beside
# them, in the format that sha256sum -c reads. The lines of the other
# archives are kept, so long as those archives are there, and sorted by
# name; the directory is locked while it changes, so that the release builds
# of several targets may package side by side. The lock is a file beside
# the directory (dist.lock), so that the directory holds the release alone.
# SHA256SUMS is written beside the directory too and renamed into it, so
# that a reader (a check of another target's archive) never meets it half
# written.

cmake_minimum_required(VERSION 3.25)

set(dist ${CPACK_CASEGEN_DIST_DIR})
set(sums_file ${dist}/SHA256SUMS)
file(MAKE_DIRECTORY ${dist})
file(LOCK ${dist}.lock GUARD PROCESS TIMEOUT 600)
set(names)
foreach(made IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${made} NAME)
  set(archive ${dist}/${name})
  file(COPY_FILE ${made} ${archive})
  file(SHA256 ${archive} digest)
  list(APPEND names ${name})
  set("line_${name}" "${digest}  ${name}")
endforeach()
if(EXISTS ${sums_file})
  file(STRINGS ${sums_file} lines)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(NOT name IN_LIST names AND EXISTS ${dist}/${name})
      list(APPEND names ${name})
      set("line_${name}" "${line}")
    endif()
  endforeach()
endif()
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  string(APPEND sums "${line_${name}}\n")
endforeach()
file(WRITE ${dist}.sums "${sums}")
file(RENAME ${dist}.sums ${sums_file})
file(LOCK ${dist}.lock RELEASE)

# Run by cpack for the Debian package, once its files are installed and
# before they are packed: Debian's places and forms for the documentation.
# The manual page and the changelog are compressed with gzip -9n (no name,
# no time: two packagings give the same bytes), the licence is left to the
# package's copyright file, which holds it, the copyright file is the one
# that refers to Debian's copy of the Apache License, and lintian is told
# why the program is static. (cpack-remake.cmake then sets every file's mode.)
set(doc ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/doc/casegen)
set(man ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/man/man1)
file(REMOVE ${doc}/LICENSE)
file(COPY_FILE ${CPACK_CASEGEN_BINARY_DIR}/copyright.debian ${doc}/copyright)
file(MAKE_DIRECTORY ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides)
file(COPY_FILE ${CPACK_CASEGEN_SOURCE_DIR}/packaging/changelog ${doc}/changelog)
foreach(file IN ITEMS ${man}/casegen.1 ${doc}/changelog)
  execute_process(COMMAND gzip -9n ${file} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip -9n ${file} failed")
  endif()
endforeach()
file(COPY_FILE ${CPACK_CASEGEN_SOURCE_DIR}/packaging/lintian-overrides
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/lintian/overrides/casegen)

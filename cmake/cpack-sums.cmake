# Run by cpack after it packaged: writes SHA256SUMS beside the archives, in
# the format that sha256sum -c reads.
set(sums "")
foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 ${archive} digest)
  get_filename_component(name ${archive} NAME)
  string(APPEND sums "${digest}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")

# Run by cpack once the files are staged and before the package is made: a
# package never installs under /usr/local, and its programs look for their
# files under the prefix they were built for, which is the package's.
if(NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "a package installs under /usr, not ${CPACK_PACKAGING_INSTALL_PREFIX}: "
                      "configure with -DCMAKE_INSTALL_PREFIX=/usr (tools/package.sh does)")
endif()

# What `cmake --install` puts in place, and the Debian package of the same
# tree. Every destination is a GNUInstallDirs variable relative to the
# prefix, and the package is laid out under that same prefix, so a staged
# install (DESTDIR) and the package hold the same files. A package belongs
# under /usr: build it from a tree configured with -DCMAKE_INSTALL_PREFIX=/usr
# (tools/package.sh does, with Debian's build flags).
#
#   SUMWELL_PACKAGE_MAINTAINER   "Name <address>" for the package's Maintainer
#                                field and its changelog; by default the
#                                packager's DEBFULLNAME and DEBEMAIL

install(TARGETS sumwell3 sumwell3-pdf RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS sumwell3-verbs RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/sumwell3)
install(FILES data/sumwell3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

if(DEFINED ENV{DEBEMAIL})
  set(packager "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(SUMWELL_PACKAGE_MAINTAINER "${packager}" CACHE STRING
    "Maintainer of the package: Name <address>")

# Compressed as Debian ships them: gzip -9n, no name or time in the header,
# so the same sources give the same bytes.
function(sumwell_gzip source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
endfunction()

set(documents ${CMAKE_BINARY_DIR}/documents)
file(MAKE_DIRECTORY ${documents})
sumwell_gzip(${CMAKE_SOURCE_DIR}/data/sumwell3.1 ${documents}/sumwell3.1.gz)
sumwell_gzip(${CMAKE_SOURCE_DIR}/data/sumwell3-pdf.1 ${documents}/sumwell3-pdf.1.gz)
set(compressed ${documents}/sumwell3.1.gz ${documents}/sumwell3-pdf.1.gz)
install(FILES ${documents}/sumwell3.1.gz ${documents}/sumwell3-pdf.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog's entry for this version is signed by the maintainer, on the
# date of the sources (SOURCE_DATE_EPOCH, which tools/package.sh takes from
# the last commit) or else today. Without a maintainer there is no package,
# and no changelog to install.
if(SUMWELL_PACKAGE_MAINTAINER)
  string(TIMESTAMP SUMWELL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(packaging/changelog.in ${documents}/changelog @ONLY)
  sumwell_gzip(${documents}/changelog ${documents}/changelog.gz)
  list(APPEND compressed ${documents}/changelog.gz)
  install(FILES ${documents}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
add_custom_target(sumwell_documents ALL DEPENDS ${compressed})

set(CPACK_PACKAGE_NAME sumwell3)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SUMWELL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic worksheets of decimal numbers for teachers")
set(CPACK_PACKAGE_DESCRIPTION
    "A menu-driven text-mode program that builds and prints worksheets of
addition, subtraction, multiplication and division problems with decimal
numbers, and their answer sheets. It keeps saved worksheet settings, page
headings and printer codes in the folder it is started in, prints to the
system's print spooler as PDF, to a file or to a raw printer device, and
has command-line verbs to print, reprint and list without the menus.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The renderer's font, and the spooler's client for the default print route.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Packed relocations need a loader that knows them, which the symbols the
# programs use do not tell dpkg-shlibdeps.
if(SUMWELL_HAVE_PACKED_RELOCATIONS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libc6 (>= 2.36)")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/PackageRules.cmake)
include(CPack)

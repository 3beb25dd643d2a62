# Files that come with the program: the help file, built at build time from
# its readable source by a small host tool, and the printer database. Both are
# placed beside the executable (where the program looks for them after the
# current directory) and installed into the data directory. They are part of
# the program's own target, so building only sumwell3 gives a program whose
# Help and printer list work.

add_executable(sumwell_make_help
  ${CMAKE_SOURCE_DIR}/tools/make_help.cpp
  ${CMAKE_SOURCE_DIR}/src/utilities/help_book.cpp)
target_include_directories(sumwell_make_help PRIVATE ${CMAKE_SOURCE_DIR}/src)

set(SUMWELL_HELP_SOURCE ${CMAKE_SOURCE_DIR}/data/help/sumwell3_help.txt)
set(SUMWELL_HELP_FILE ${CMAKE_BINARY_DIR}/SUMWELL3.HLP)
add_custom_command(
  OUTPUT ${SUMWELL_HELP_FILE}
  COMMAND sumwell_make_help ${SUMWELL_HELP_SOURCE} ${SUMWELL_HELP_FILE}
  DEPENDS sumwell_make_help ${SUMWELL_HELP_SOURCE}
  COMMENT "Building the help file SUMWELL3.HLP"
  VERBATIM)

set(SUMWELL_PRINTER_DATABASE_SOURCE ${CMAKE_SOURCE_DIR}/data/SUMWELL3.PDB)
set(SUMWELL_PRINTER_DATABASE ${CMAKE_BINARY_DIR}/SUMWELL3.PDB)
add_custom_command(
  OUTPUT ${SUMWELL_PRINTER_DATABASE}
  COMMAND ${CMAKE_COMMAND} -E copy ${SUMWELL_PRINTER_DATABASE_SOURCE} ${SUMWELL_PRINTER_DATABASE}
  DEPENDS ${SUMWELL_PRINTER_DATABASE_SOURCE}
  COMMENT "Copying the printer database SUMWELL3.PDB"
  VERBATIM)

add_custom_target(sumwell_data_files ALL
  DEPENDS ${SUMWELL_HELP_FILE} ${SUMWELL_PRINTER_DATABASE})
add_dependencies(sumwell3 sumwell_data_files)

install(FILES ${SUMWELL_HELP_FILE} ${SUMWELL_PRINTER_DATABASE}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/sumwell3)

# Debian's hardening (what dpkg-buildflags gives with hardening=+all) for
# everything built here, so that the programs the tests and the benchmarks
# run are the ones the package ships: position independent executables
# (address randomisation), the strong stack protector, glibc's fortified
# calls, format strings checked, and relocations made read-only and bound
# at start. Flags a packager passes in (CXXFLAGS, LDFLAGS) come first and
# stay; a _FORTIFY_SOURCE level given there is kept. The sanitizer and fuzz
# builds bring their own instrumentation and go without.
option(SUMWELL_HARDEN "Build hardened programs (PIE, stack protector, fortify, full RELRO)" ON)

if(SUMWELL_HARDEN AND NOT SUMWELL_SANITIZE AND NOT SUMWELL_FUZZ)
  set(is_program $<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>)
  set(is_archive $<STREQUAL:$<TARGET_PROPERTY:TYPE>,STATIC_LIBRARY>)
  # With the layer check the archives are position independent code already.
  if(NOT SUMWELL_LAYER_CHECK)
    add_compile_options($<$<OR:${is_program},${is_archive}>:-fPIE>)
  endif()
  add_link_options($<${is_program}:-pie>)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    # glibc checks only what the optimiser sees: not in a Debug build.
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  # A position independent program carries a relocation for every pointer
  # in its data, which the loader reads at each start: in the packed form
  # (DT_RELR, glibc 2.36) the 23 kB table of sumwell3 takes a few hundred
  # bytes, and the pages PIE added to the start are read no more.
  include(CheckLinkerFlag)
  check_linker_flag(CXX LINKER:-z,pack-relative-relocs SUMWELL_HAVE_PACKED_RELOCATIONS)
  if(SUMWELL_HAVE_PACKED_RELOCATIONS)
    add_link_options($<${is_program}:LINKER:-z,pack-relative-relocs>)
  endif()
endif()

# Fuzz targets for every reader of data from outside the program: fuzz/*_fuzz.cpp.
#
# With SUMWELL_FUZZ (clang only) each becomes a libFuzzer program with
# AddressSanitizer and UndefinedBehaviorSanitizer, and the core library gets the
# coverage instrumentation libFuzzer steers by; tools/fuzz.sh builds and runs
# them. Without it, and with the tests on, each target is linked to a small
# driver that replays its seed corpus in fuzz/corpus/<target>/ as a ctest test,
# so that every input that once failed keeps being checked.

option(SUMWELL_FUZZ "Build the libFuzzer targets (needs clang)" OFF)

file(GLOB SUMWELL_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)

if(SUMWELL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SUMWELL_FUZZ needs clang (e.g. CXX=clang++-14)")
  endif()
  set(SUMWELL_FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined
      -fno-omit-frame-pointer)
  get_property(layers GLOBAL PROPERTY SUMWELL_LAYERS)
  list(TRANSFORM layers PREPEND sumwell_)
  foreach(library ${layers} sumwell_test_support)
    target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link ${SUMWELL_FUZZ_SANITIZERS})
  endforeach()
  foreach(src ${SUMWELL_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${SUMWELL_FUZZ_SANITIZERS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer ${SUMWELL_FUZZ_SANITIZERS})
    target_link_libraries(${name} PRIVATE sumwell_test_support sumwell_render)
  endforeach()
elseif(SUMWELL_BUILD_TESTS)
  enable_testing()
  foreach(src ${SUMWELL_FUZZ_SOURCES})
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name}_replay ${src} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE sumwell_test_support sumwell_render)
    add_test(NAME ${name}_corpus
             COMMAND ${name}_replay ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  endforeach()
endif()

# The real sumwell3 binary in a real terminal (tmux); the tests skip themselves
# where tmux is missing. The paths come in as compile definitions: a list in a
# discovered test's ENVIRONMENT is split at its ';' and takes the properties
# after it (TIMEOUT) with it.
file(GLOB E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
add_executable(tests_e2e ${E2E_SOURCES})
target_include_directories(tests_e2e PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/e2e)
target_link_libraries(tests_e2e PRIVATE sumwell_test_support GTest::gtest GTest::gtest_main)
target_compile_definitions(tests_e2e PRIVATE
  SUMWELL_BINARY_PATH="$<TARGET_FILE:sumwell3>"
  SUMWELL_SOURCE_PATH="${CMAKE_SOURCE_DIR}")
add_dependencies(tests_e2e sumwell3)
# The installed package's test runs where the package is installed
# (tools/check_package.sh). Label e2e: `ctest -LE e2e` runs the unit tests alone.
gtest_discover_tests(tests_e2e DISCOVERY_TIMEOUT 60 TEST_FILTER "-FreshClone.*:InstalledPackage.*"
  PROPERTIES TIMEOUT 300 LABELS e2e)
# The fresh clone is a whole build of its own, always without sanitizers: it
# gets the time a build takes, and a sanitizer build leaves it to the plain one.
if(NOT SUMWELL_SANITIZE)
  gtest_discover_tests(tests_e2e DISCOVERY_TIMEOUT 60 TEST_FILTER "FreshClone.*"
    PROPERTIES TIMEOUT 1200 LABELS e2e)
endif()

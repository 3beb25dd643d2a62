# The reliability drive of tools/reliability.sh: a fault shim preloaded into
# the real program and the program that drives it in tmux. Built with the
# tests so that it keeps compiling; run by the script, not by ctest.
add_library(sumwell_fault_shim MODULE ${CMAKE_SOURCE_DIR}/tools/reliability/fault_shim.cpp)
target_link_libraries(sumwell_fault_shim PRIVATE dl)
# Preloaded ahead of everything, so it carries no sanitizer runtime of its own.
target_compile_options(sumwell_fault_shim PRIVATE -fno-sanitize=all)
target_link_options(sumwell_fault_shim PRIVATE -fno-sanitize=all)
add_executable(reliability_drive ${CMAKE_SOURCE_DIR}/tools/reliability/reliability_drive.cpp
               ${CMAKE_SOURCE_DIR}/tests/e2e/tmux_session.cpp
               ${CMAKE_SOURCE_DIR}/tests/e2e/teacher_steps.cpp)
target_include_directories(reliability_drive PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/e2e)
target_compile_definitions(reliability_drive PRIVATE
  SUMWELL_BINARY_PATH="$<TARGET_FILE:sumwell3>"
  SUMWELL_SOURCE_PATH="${CMAKE_SOURCE_DIR}")
add_dependencies(reliability_drive sumwell3 sumwell_fault_shim)

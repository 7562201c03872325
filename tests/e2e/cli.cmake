# corvane-cli: its command line and output helpers, and the executable end to end against the
# simulated instrument (corvane-sim or a simulator in the test), with scikit-rf reading its
# Touchstone files.
if(TARGET corvane-cli)
  corvane_gtest(cli_e2e_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/cli_e2e_test.cpp)
  add_dependencies(cli_e2e_test corvane-cli corvane-sim)
  target_compile_definitions(cli_e2e_test PRIVATE
    CORVANE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}"
    CORVANE_SKRF_SCRIPT="${CMAKE_SOURCE_DIR}/tests/files/skrf_dump.py")
endif()

# The programs as processes against bad input: values in the settings file that no control writes.
if(TARGET corvane-cli)
  corvane_gtest(e2e_bad_input_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bad_input_e2e_test.cpp)
  add_dependencies(e2e_bad_input_test corvane-cli)
  target_compile_definitions(e2e_bad_input_test PRIVATE CORVANE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endif()

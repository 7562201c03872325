# The programs as processes against bad settings values, names that are not UTF-8, devices that are
# not physical and the simulator's noise from run to run.
if(TARGET corvane-cli AND TARGET corvane AND TARGET corvane-sim)
  corvane_gtest(e2e_bad_input_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/bad_input_e2e_test.cpp)
  add_dependencies(e2e_bad_input_test corvane corvane-cli corvane-sim)
  target_compile_definitions(e2e_bad_input_test PRIVATE CORVANE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endif()

# The simulated instrument: device names and models, the protocol engine, the physical model.
corvane_gtest(sim_dut_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dut_model_test.cpp)
corvane_gtest(sim_instrument_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_instrument_test.cpp)
corvane_gtest(sim_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_model_test.cpp)

# The pseudo-terminal server with a real QSerialPort client, and the corvane-sim process.
corvane_gtest(sim_pty_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/pty_simulator_test.cpp)
if(TARGET corvane-sim)
  target_compile_definitions(sim_pty_test PRIVATE CORVANE_SIM_EXECUTABLE="$<TARGET_FILE:corvane-sim>")
  add_dependencies(sim_pty_test corvane-sim)
endif()

# The program's own command encoders and answer decoder against the simulated instrument.
corvane_gtest(sim_protocol_interop_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_interop_test.cpp)

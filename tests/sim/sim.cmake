# The simulated instrument: device names and models, the protocol engine, the physical model.
corvane_gtest(sim_dut_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/dut_model_test.cpp)
corvane_gtest(sim_instrument_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_instrument_test.cpp)
corvane_gtest(sim_model_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_model_test.cpp)

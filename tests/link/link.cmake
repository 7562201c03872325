# Instrument link: protocol encoders and decoders, serial transport, sweep cycle, device watcher.
corvane_gtest(link_protocol_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_test.cpp)
corvane_gtest(link_sweep_cycle_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/sweep_cycle_test.cpp LIBS Qt6::Test)
corvane_gtest(link_serial_transport_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/serial_transport_test.cpp LIBS Qt6::Test)
corvane_gtest(link_port_choice_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/port_choice_test.cpp)

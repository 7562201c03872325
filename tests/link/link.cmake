# Instrument link: protocol encoders and decoders, serial transport, sweep cycle.
corvane_gtest(link_protocol_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/protocol_test.cpp)

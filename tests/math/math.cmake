# Complex and measurement math, checked against scikit-rf's one-port correction as an independent oracle.
corvane_gtest(math_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/measurement_math_test.cpp)
corvane_gtest(math_skrf_interop_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/skrf_interop_test.cpp)
target_compile_definitions(math_skrf_interop_test PRIVATE
  CORVANE_SKRF_ONE_PORT_SCRIPT="${CMAKE_CURRENT_LIST_DIR}/skrf_one_port.py")

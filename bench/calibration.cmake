corvane_bench(bench_correction SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_correction.cpp)

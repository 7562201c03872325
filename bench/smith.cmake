corvane_bench(bench_smith SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_smith.cpp LIBS corvane_gui)

# Writing and reading the export files (Touchstone, CSV, Zplot) of an 8001-point sweep.
corvane_bench(bench_files SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_files.cpp)

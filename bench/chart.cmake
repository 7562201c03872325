# Repainting the cartesian chart offscreen.
corvane_bench(bench_chart SOURCES bench_chart.cpp LIBS corvane_gui)

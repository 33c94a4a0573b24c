# The state analysis of a full image.
zel_add_bench(bench_analysis SOURCES ${CMAKE_CURRENT_LIST_DIR}/analysis_bench.cpp LIBS zel_analysis)

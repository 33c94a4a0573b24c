zel_add_bench(bench_scales SOURCES bench_scales.cpp LIBS zel_scales)

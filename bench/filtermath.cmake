zel_add_bench(bench_filtermath SOURCES filtermath_bench.cpp LIBS zel_eqmath)

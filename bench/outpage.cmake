# One output ball drag step (snap, store, commands, curve and ball redraw)
# against the bare copy of the output graph.
zel_add_bench(bench_outpage SOURCES outpage_bench.cpp LIBS zel_bench_window)

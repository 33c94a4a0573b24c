# One ball drag step on the EQ graph, from the mouse event to the queued
# command and the repainted graph, against the bare command and curve.
zel_add_bench(bench_eqdrag SOURCES bench_eqdrag.cpp LIBS zel_bench_window)

# Skin: building both picture stores at start-up, repainting one knob.
zel_add_bench(bench_skin SOURCES bench_skin.cpp LIBS zel_skin)

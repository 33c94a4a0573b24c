# A million parameter commands through the queue, the port thread and the
# simulator's socket: none lost or reordered, memory flat, latency.
zel_add_bench(soak_bench
  SOURCES soak_bench.cpp
  LIBS zel_link zel_store zel_record zel_bench_sim)

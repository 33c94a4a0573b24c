# The ON-LINE load against the device simulator.
zel_add_bench(link_bench
  SOURCES link_bench.cpp
  LIBS zel_link zel_bench_sim)

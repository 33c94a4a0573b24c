# A whole firmware image transferred to the device simulator, against the
# protocol's floor of 7 ms per block.
zel_add_bench(upgrade_bench
  SOURCES upgrade_bench.cpp
  LIBS zel_upgrade zel_bench_sim)

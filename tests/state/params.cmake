# The parameter table against the device simulator's own register table,
# and the edit road.
zel_add_gtest(paramtable_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/paramtable_test.cpp
  LIBS zel_store zel_devsim)

# Port thread and connection lifecycle, over a scripted transport.
add_library(zel_link_testdoubles STATIC link/fakelink.cpp link/fakelink.h)
target_link_libraries(zel_link_testdoubles PUBLIC zel_link)
target_include_directories(zel_link_testdoubles PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/link)

zel_add_gtest(link_tests
  SOURCES link/portthread_test.cpp link/connection_test.cpp
  LIBS zel_link zel_link_testdoubles)

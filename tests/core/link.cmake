# Port thread and connection lifecycle, over a scripted transport.
add_library(zel_link_testdoubles STATIC link/fakelink.cpp link/fakelink.h)
target_link_libraries(zel_link_testdoubles PUBLIC zel_link)
target_include_directories(zel_link_testdoubles PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/link)

zel_add_gtest(link_tests
  SOURCES link/portthread_test.cpp link/connection_test.cpp
  LIBS zel_link zel_link_testdoubles)

# The same against the device simulator, through the driver library.
zel_add_gtest(link_sim_tests
  SOURCES link/link_sim_test.cpp link/simdevice.cpp link/simdevice.h
  LIBS zel_link zel_link_testdoubles Qt6::Network
  QT_APP
  TIMEOUT 180)
zel_use_devsim(link_sim_tests)

# The window-thread side: X_Sleep and the queued interface calls.
zel_add_gtest(link_window_tests
  SOURCES link/windowthread_test.cpp
  LIBS zel_link zel_link_testdoubles
  QT_APP)

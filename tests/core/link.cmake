# Port thread and connection lifecycle, over a scripted transport.
add_library(zel_link_testdoubles STATIC link/fakelink.cpp link/fakelink.h)
target_link_libraries(zel_link_testdoubles PUBLIC zel_link)
target_include_directories(zel_link_testdoubles PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/link)

zel_add_gtest(link_tests
  SOURCES link/portthread_test.cpp link/connection_test.cpp
  LIBS zel_link zel_link_testdoubles)

# The device simulator started by a test as a child process (simdevice.h):
# linking it brings its header, the simulator's path and the simulator
# built first.
add_library(zel_simdevice STATIC link/simdevice.cpp link/simdevice.h)
target_link_libraries(zel_simdevice PUBLIC Qt6::Core Qt6::Network)
target_include_directories(zel_simdevice PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/link)
target_compile_definitions(zel_simdevice PRIVATE ZEL_DEVSIM_EXE="$<TARGET_FILE:zel100-devsim>")
add_dependencies(zel_simdevice zel100-devsim)

# The same against the device simulator, through the driver library.
zel_add_gtest(link_sim_tests
  SOURCES link/link_sim_test.cpp
  LIBS zel_link zel_link_testdoubles zel_simdevice
  QT_APP
  TIMEOUT 180)

# The window-thread side: X_Sleep and the queued interface calls.
zel_add_gtest(link_window_tests
  SOURCES link/windowthread_test.cpp
  LIBS zel_link zel_link_testdoubles
  QT_APP)

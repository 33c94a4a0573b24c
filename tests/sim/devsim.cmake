zel_add_gtest(devsim_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/registers_test.cpp ${CMAKE_CURRENT_LIST_DIR}/devicemodel_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/editorstatus_test.cpp
  LIBS zel_devsim zel_link)

# End to end through the driver library's "sim" backend, against the program.
zel_add_gtest(devsim_e2e_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/devsim_e2e_test.cpp
  LIBS ZEL100_WINUSB zel_record zel_core Qt6::Network
  QT_APP SIM)
add_dependencies(devsim_e2e_tests zel100-devsim)
target_compile_definitions(devsim_e2e_tests PRIVATE ZEL_DEVSIM_PATH="$<TARGET_FILE:zel100-devsim>")

# The same device model behind the libusb backend, through the emulated usbfs
# device (the test restarts itself under libumockdev-preload).
zel_add_gtest(devsim_usbfs_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/devsim_usbfs_test.cpp ${CMAKE_CURRENT_LIST_DIR}/usbfsdevice.h
  LIBS ZEL100_WINUSB zel_usbfs_mock zel_devsim
  ENV "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/core/usbfs_lsan.supp:print_suppressions=0")

# A stop that comes the moment the simulator's first socket appears.
zel_add_gtest(devsim_signal_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/devsim_signal_test.cpp
  LIBS Qt6::Core
  QT_APP SIM)
add_dependencies(devsim_signal_tests zel100-devsim)
target_compile_definitions(devsim_signal_tests PRIVATE ZEL_DEVSIM_PATH="$<TARGET_FILE:zel100-devsim>")

zel_add_gtest(ini_tests SOURCES ini_test.cpp LIBS zel_ini)
zel_add_gtest(usb_sim_tests SOURCES usb_sim_test.cpp usbsettings_test.cpp LIBS ZEL100_WINUSB)

# Emulated usbfs device for tests of the libusb backend and, later, the
# device model behind it.
pkg_check_modules(UMOCKDEV REQUIRED IMPORTED_TARGET umockdev-1.0)
add_library(zel_usbfs_mock STATIC
  ${CMAKE_SOURCE_DIR}/tests/support/usbfs/usbfsmock.cpp ${CMAKE_SOURCE_DIR}/tests/support/usbfs/usbfsmock.h)
target_include_directories(zel_usbfs_mock PUBLIC ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(zel_usbfs_mock PUBLIC Qt6::Core PRIVATE PkgConfig::UMOCKDEV)
# glib's headers use "signals" as a field name.
target_compile_definitions(zel_usbfs_mock PRIVATE QT_NO_KEYWORDS)

# The test restarts itself under libumockdev-preload; glib and umockdev keep
# type data and worker threads alive to the end, hence the extra suppressions.
zel_add_gtest(usb_libusb_tests SOURCES usb_libusb_test.cpp LIBS ZEL100_WINUSB zel_usbfs_mock
  ENV "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/usbfs_lsan.supp:print_suppressions=0")

zel_add_gtest(ini_tests SOURCES ini_test.cpp LIBS zel_ini)
zel_add_gtest(usb_sim_tests SOURCES usb_sim_test.cpp usbsettings_test.cpp LIBS ZEL100_WINUSB)

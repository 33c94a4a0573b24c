# INI reading and writing shared by the editor, the updater and the driver.
add_library(zel_ini STATIC ${CMAKE_CURRENT_LIST_DIR}/ini.cpp ${CMAKE_CURRENT_LIST_DIR}/ini.h)
set_target_properties(zel_ini PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(zel_ini PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_ini PUBLIC Qt6::Core)

# The driver library: a shared library of its own, as the editor expects.
add_library(ZEL100_WINUSB SHARED
  ${CMAKE_CURRENT_LIST_DIR}/usb/zel100_winusb.cpp ${CMAKE_CURRENT_LIST_DIR}/usb/zel100_winusb.h
  ${CMAKE_CURRENT_LIST_DIR}/usb/backend.h
  ${CMAKE_CURRENT_LIST_DIR}/usb/simbackend.cpp ${CMAKE_CURRENT_LIST_DIR}/usb/simwatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usb/libusbbackend.cpp ${CMAKE_CURRENT_LIST_DIR}/usb/libusbwatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/usb/usbsettings.cpp ${CMAKE_CURRENT_LIST_DIR}/usb/usbsettings.h
  ${CMAKE_CURRENT_LIST_DIR}/usb/simsocketpath.h)
set_target_properties(ZEL100_WINUSB PROPERTIES OUTPUT_NAME ZEL100_WINUSB)
target_include_directories(ZEL100_WINUSB PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(ZEL100_WINUSB PUBLIC Qt6::Core PRIVATE zel_ini PkgConfig::LIBUSB)

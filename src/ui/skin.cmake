# The image button control and the skin pictures.
add_library(zel_imagebutton STATIC
  multiimagebutton.cpp multiimagebutton.h
  keyaccessible.cpp keyaccessible.h
  skinfonts.cpp skinfonts.h
  fontwarmup.cpp fontwarmup.h
)
target_include_directories(zel_imagebutton PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_imagebutton PUBLIC Qt6::Widgets)

# Every source that decides how a picture looks names the kept pictures'
# folder (picturecache.cpp).
set(zel_skin_drawing imagestore.cpp skinpaint.cpp skinpaint.h skinpictures.h skincontrols.cpp skinpanels.cpp
  skinfonts.cpp)
list(TRANSFORM zel_skin_drawing PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
string(REPLACE ";" "|" zel_skin_drawing_arg "${zel_skin_drawing}")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/skinfingerprint/skinfingerprint.h
  COMMAND ${CMAKE_COMMAND} -DOUT=${CMAKE_CURRENT_BINARY_DIR}/skinfingerprint/skinfingerprint.h
          -DFILES=${zel_skin_drawing_arg} -DQT_VERSION=${Qt6_VERSION}
          -P ${CMAKE_SOURCE_DIR}/cmake/skinfingerprint.cmake
  DEPENDS ${zel_skin_drawing} ${CMAKE_SOURCE_DIR}/cmake/skinfingerprint.cmake
  VERBATIM)

add_library(zel_skin STATIC
  imagestore.cpp imagestore.h
  picturecache.cpp picturecache.h
  skinpaint.cpp skinpaint.h
  skinpictures.h skincontrols.cpp skinpanels.cpp
  ${CMAKE_CURRENT_BINARY_DIR}/skinfingerprint/skinfingerprint.h
)
target_include_directories(zel_skin PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/skinfingerprint)
target_link_libraries(zel_skin PUBLIC zel_imagebutton Qt6::Gui)

# Writes a contact sheet of every picture and a screenshot of sample
# controls (scripts/skin_sheet.sh).
add_executable(zel_skin_sheet skinsheet_main.cpp)
target_link_libraries(zel_skin_sheet PRIVATE zel_skin)

# Draws the menu icon from the knob pictures (installed with the programs).
add_executable(zel_app_icon appicon_main.cpp)
target_link_libraries(zel_app_icon PRIVATE zel_skin)

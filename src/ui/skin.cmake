# The image button control and the skin pictures.
add_library(zel_imagebutton STATIC
  multiimagebutton.cpp multiimagebutton.h
  skinfonts.cpp skinfonts.h
)
target_include_directories(zel_imagebutton PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zel_imagebutton PUBLIC Qt6::Widgets)

add_library(zel_skin STATIC
  imagestore.cpp imagestore.h
  skinpaint.cpp skinpaint.h
  skinpictures.h skincontrols.cpp skinpanels.cpp
)
target_link_libraries(zel_skin PUBLIC zel_imagebutton Qt6::Gui)

# Writes a contact sheet of every picture and a screenshot of sample
# controls (scripts/skin_sheet.sh).
add_executable(zel_skin_sheet skinsheet_main.cpp)
target_link_libraries(zel_skin_sheet PRIVATE zel_skin)

# Draws the menu icon from the knob pictures (installed with the programs).
add_executable(zel_app_icon appicon_main.cpp)
target_link_libraries(zel_app_icon PRIVATE zel_skin)

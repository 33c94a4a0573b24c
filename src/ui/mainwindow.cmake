# The main window and the program ZEL100 (built into src/ui of the build tree,
# where scripts/run.sh starts it).
add_library(zel_mainwindow STATIC
  mainwindow/analysisui.cpp mainwindow/analysisui.h
  mainwindow/clickcheck.cpp mainwindow/clickcheck.h
  mainwindow/closequestion.cpp mainwindow/closequestion.h
  mainwindow/documentcontroller.cpp mainwindow/documentcontroller.h
  mainwindow/dynamicspanel.cpp mainwindow/dynamicspanel.h
  mainwindow/editorstart.cpp mainwindow/editorstart.h
  mainwindow/faderdesk.cpp mainwindow/faderdesk.h
  mainwindow/firstshow.cpp mainwindow/firstshow.h
  mainwindow/effectpage.cpp mainwindow/effectpage.h
  mainwindow/eqpage.cpp mainwindow/eqpage.h mainwindow/eqpagebuild.cpp mainwindow/eqpagedisplay.cpp
  mainwindow/frontstrip.cpp mainwindow/frontstrip.h
  mainwindow/heldsend.cpp mainwindow/heldsend.h
  mainwindow/knobdesk.cpp mainwindow/knobdesk.h
  mainwindow/knobpages.cpp mainwindow/knobpages.h
  mainwindow/placedknob.cpp mainwindow/placedknob.h
  mainwindow/knobaccessible.cpp mainwindow/knobaccessible.h
  mainwindow/faderaccessible.cpp mainwindow/faderaccessible.h
  mainwindow/stepkeys.cpp mainwindow/stepkeys.h
  mainwindow/linkkeys.cpp mainwindow/linkkeys.h
  mainwindow/mainwindowkeys.cpp mainwindow/mainwindowkeys.h
  mainwindow/mainwindowui.cpp mainwindow/mainwindowui.h
  mainwindow/modeswitch.cpp mainwindow/modeswitch.h
  mainwindow/outpage.cpp mainwindow/outpage.h mainwindow/outpage_panels.cpp
  mainwindow/pages.cpp mainwindow/pages.h
  mainwindow/panelstack.cpp mainwindow/panelstack.h
  mainwindow/presetpanel.cpp mainwindow/presetpanel.h
  mainwindow/remotesurface.cpp mainwindow/remotesurface.h
  mainwindow/settingpanel.cpp mainwindow/settingpanel.h
  mainwindow/sidecolumn.cpp mainwindow/sidecolumn.h
  mainwindow/skinimage.cpp mainwindow/skinimage.h
  mainwindow/skinwidgets.cpp mainwindow/skinwidgets.h
  mainwindow/switchkeys.cpp mainwindow/switchkeys.h
  mainwindow/tfmain.cpp mainwindow/tfmain.h
  mainwindow/volumelimitpanel.cpp mainwindow/volumelimitpanel.h
  mainwindow/waitpanel.cpp mainwindow/waitpanel.h
  mainwindow/wheelsteps.cpp mainwindow/wheelsteps.h
  mainwindow/windowplacement.cpp mainwindow/windowplacement.h
)
target_link_libraries(zel_mainwindow PUBLIC
  zel_sections zel_compballs zel_presets zel_remocon zel_presetfile zel_presetdocument zel_analysis zel_actions zel_uicontrols zel_upgrade_ui zel_link zel_app zel_dialogs zel_logwindow zel_skin zel_store zel_eqtables zel_scales zel_ini zel_report zel_remote Qt6::Widgets)

add_executable(ZEL100 mainwindow/main.cpp)
target_link_libraries(ZEL100 PRIVATE zel_mainwindow zel_widgetmap)

# Renders the window before and after ON-LINE (scripts/screenshot.sh); it
# presses keys through QTest, which only test and benchmark builds look for.
if(TARGET Qt6::Test)
  add_executable(zel_main_screenshot mainwindow/screenshot_main.cpp)
  target_link_libraries(zel_main_screenshot PRIVATE zel_mainwindow Qt6::Test)
endif()

# The program's message dialogs and its diagnostic log window.
add_library(zel_dialogs STATIC
  dialogs/dialogkey.cpp dialogs/dialogkey.h
  dialogs/dialoglook.cpp dialogs/dialoglook.h
  dialogs/dialogservice.cpp dialogs/dialogservice.h
  dialogs/tepmoveform.cpp dialogs/tepmoveform.h
  dialogs/tfchoice_msg.cpp dialogs/tfchoice_msg.h
  dialogs/tfedit_msg.cpp dialogs/tfedit_msg.h
  dialogs/tfetc_msg.cpp dialogs/tfetc_msg.h
  dialogs/tfmsg.cpp dialogs/tfmsg.h
  dialogs/tfnum_msg.cpp dialogs/tfnum_msg.h
  dialogs/tfpass_msg.cpp dialogs/tfpass_msg.h
  dialogs/zeldialog.cpp dialogs/zeldialog.h
)
target_link_libraries(zel_dialogs PUBLIC zel_core zel_skin Qt6::Widgets)

add_library(zel_logwindow STATIC
  logwindow/logfile.cpp logwindow/logfile.h
  logwindow/logview.cpp logwindow/logview.h
  logwindow/tflog.cpp logwindow/tflog.h
)
target_link_libraries(zel_logwindow PUBLIC zel_core zel_ini zel_tracedecode zel_actions Qt6::Widgets)

# Pictures of the dialogs with the skin's backgrounds and keys
# (scripts/skin_sheet.sh).
add_executable(zel_dialog_sheet dialogs/dialogsheet_main.cpp)
target_link_libraries(zel_dialog_sheet PRIVATE zel_dialogs zel_skin)

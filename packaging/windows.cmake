# Installation for Windows: the program and its data folder side by side, in an NSIS installer (64-bit) and a portable zip.
# SPDX-License-Identifier: GPL-3.0-or-later
set(KIPOLO_ABOUT_URL "" CACHE STRING
    "Address of the Windows uninstall entry's About link; the entry has none while it is empty")

install(TARGETS kipolo RUNTIME DESTINATION .)
install(DIRECTORY ${PROJECT_BINARY_DIR}/data DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING DESTINATION . RENAME COPYING.txt)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME kipolo-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Kipolo)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kipolo)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGE_EXECUTABLES kipolo Kipolo)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_EXECUTABLE ${CMAKE_CURRENT_SOURCE_DIR}/makensis-amd64)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Kipolo)
set(CPACK_NSIS_DISPLAY_NAME Kipolo)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)

# What a parent sees: Kipolo's own pictures (drawn by the asset generator), its name
# where the toolkit would name itself, and a finish page that offers to start the game.
set(resources ${PROJECT_BINARY_DIR}/resources)
set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${resources}/installer-sidebar.bmp)
set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${resources}/installer-sidebar.bmp)
set(CPACK_NSIS_MUI_HEADERIMAGE ${resources}/installer-header.bmp)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN kipolo.exe)

# The uninstall entry: icon, About link (only a real one), install folder and size.
set(CPACK_NSIS_INSTALLED_ICON_NAME kipolo.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${KIPOLO_ABOUT_URL})
set(uninstall_key [=[Software\Microsoft\Windows\CurrentVersion\Uninstall\Kipolo]=])
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  IntFmt $0 \"0x%08X\" $0
  WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" \"$0\"
  WriteRegStr SHCTX \"${uninstall_key}\" \"SwitchesShortcut\" \"$(KipoloWithSwitches).lnk\"
")
# Beside Kipolo's own shortcut in its Start-menu folder, one that starts it with two
# switches, named in the installer's language. The uninstall entry keeps that name: the
# uninstaller speaks the system's language of its day, which may be another.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  Delete \"$DESKTOP\\Kipolo.lnk\"
  ReadRegStr $SwitchesShortcut SHCTX \"${uninstall_key}\" \"SwitchesShortcut\"
  StrCmp $SwitchesShortcut \"\" 0 +2
    StrCpy $SwitchesShortcut \"$(KipoloWithSwitches).lnk\"
")
set(CPACK_NSIS_CREATE_ICONS_EXTRA [=[
  CreateShortCut "$SMPROGRAMS\$STARTMENU_FOLDER\$(KipoloWithSwitches).lnk" "$INSTDIR\kipolo.exe" "--switches=2"
]=])
set(CPACK_NSIS_DELETE_ICONS_EXTRA [=[
  Delete "$SMPROGRAMS\$MUI_TEMP\$SwitchesShortcut"
]=])

# Script-level settings: the installer's icons, its branding line (CPack's own setting
# asks for a trimmed line, which makensis builds only on Windows) and its own version
# information, the finish page's texts in the language NSIS chose for its pages (a silent
# install makes no desktop shortcut and starts nothing), and the size function above.
set(ico ${PROJECT_BINARY_DIR}/platform/windows/kipolo.ico)
set(CPACK_NSIS_INSTALLER_MUI_ICON_CODE "
  !include FileFunc.nsh
  Var SwitchesShortcut
  !define MUI_ICON \"${ico}\"
  !define MUI_UNICON \"${ico}\"
  !define MUI_HEADERIMAGE_RIGHT
  BrandingText \"Kipolo\"

  VIProductVersion ${PROJECT_VERSION}.0
  VIFileVersion ${PROJECT_VERSION}.0
  VIAddVersionKey /LANG=1033 ProductName \"Kipolo\"
  VIAddVersionKey /LANG=1033 ProductVersion \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=1033 FileVersion \"${PROJECT_VERSION}\"
  VIAddVersionKey /LANG=1033 FileDescription \"Kipolo installer\"
  VIAddVersionKey /LANG=1033 CompanyName \"${CPACK_PACKAGE_VENDOR}\"
  VIAddVersionKey /LANG=1033 LegalCopyright \"${KIPOLO_COPYRIGHT}\"

  !include \"${KIPOLO_INSTALLER_WORDS}\"
  !define MUI_FINISHPAGE_RUN_TEXT \"$(KipoloStart)\"
  !define MUI_FINISHPAGE_SHOWREADME
  !define MUI_FINISHPAGE_SHOWREADME_TEXT \"$(KipoloDesktop)\"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION KipoloDesktopShortcut
  Function KipoloDesktopShortcut
    CreateShortCut \"$DESKTOP\\Kipolo.lnk\" \"$INSTDIR\\kipolo.exe\"
  FunctionEnd
")
# CPack's installer script as this CMake has it, with two changes: NSIS's Hindi pages
# among its languages, and the question whether to remove an installed Kipolo in the
# installer's language (the words above). The build stops when the script no longer has
# the lines changed.
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_script)
set(english_line [[  !insertmacro MUI_LANGUAGE "English" ;first language is the default language]])
set(question [["@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\n$\nDo you want to uninstall the old version before installing the new one?"]])
foreach(line english_line question)
  string(FIND "${nsis_script}" "${${line}}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "CPack's NSIS script has no line ${${line}}: the installer's Hindi pages and translated question need a new place")
  endif()
endforeach()
string(REPLACE "${english_line}" "${english_line}\n  !insertmacro MUI_LANGUAGE \"Hindi\"" nsis_script "${nsis_script}")
string(REPLACE "${question}" [["$(KipoloAlreadyInstalled)"]] nsis_script "${nsis_script}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/nsis/NSIS.template.in "${nsis_script}")
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_BINARY_DIR}/nsis)

# The NSIS code above reaches CPack with its quotes as they stand.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

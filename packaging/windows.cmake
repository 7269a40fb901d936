# Installation for Windows: the program and its data folder side by side, in an NSIS installer (64-bit) and a portable zip.
# SPDX-License-Identifier: GPL-3.0-or-later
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
set(CPACK_NSIS_INSTALLED_ICON_NAME kipolo.exe)
set(CPACK_NSIS_URL_INFO_ABOUT ${KIPOLO_HOMEPAGE})
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
# The installer's icons, and a finish page that offers the desktop shortcut, ticked; a
# silent install makes none.
set(ico ${PROJECT_BINARY_DIR}/platform/windows/kipolo.ico)
set(CPACK_NSIS_INSTALLER_MUI_ICON_CODE "
  !define MUI_ICON \"${ico}\"
  !define MUI_UNICON \"${ico}\"
  !define MUI_FINISHPAGE_SHOWREADME
  !define MUI_FINISHPAGE_SHOWREADME_TEXT \"Put Kipolo on the desktop\"
  !define MUI_FINISHPAGE_SHOWREADME_FUNCTION KipoloDesktopShortcut
  Function KipoloDesktopShortcut
    CreateShortCut \"$DESKTOP\\Kipolo.lnk\" \"$INSTDIR\\kipolo.exe\"
  FunctionEnd
")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[Delete "$DESKTOP\Kipolo.lnk"]=])
# The NSIS code above reaches CPack with its quotes as they stand.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)

; The installer of the Windows folder: a Start menu entry with the program's icon, an entry in
; Windows' list of installed programs, and an uninstaller that takes all of it away again. /S
; installs or uninstalls without asking (and /D=folder, last, names the folder).
;
; makensis -DVERSION=1.0.0 -DSTAGE=folder -DFILES=files.nsh -DICON=monthchart.ico
;          -DLICENSE_PAGE=licence.txt -DOUTFILE=setup.exe monthchart.nsi
; FILES lists what the uninstaller deletes: every file and folder of STAGE, deepest first, so that
; it removes what it installed and nothing else that may share the folder.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define APP_ID "io.github.monthchart.monthchart"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"

Name "$(ProductName)"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Month Chart"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Month Chart"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Month Chart setup"
VIAddVersionKey /LANG=0 "CompanyName" "Month chart developers"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 Month chart developers. MIT License."

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The licence page shows the program's licence and every third-party notice of the folder.
!insertmacro MUI_PAGE_LICENSE "${LICENSE_PAGE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Korean"

; The entry's name in the Start menu and in the list of programs, as the desktop entry names it.
LangString ProductName ${LANG_ENGLISH} "Month Chart"
LangString ProductName ${LANG_KOREAN} "월별 차트"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\$(ProductName).lnk" "$INSTDIR\monthchart.exe" "" \
        "$INSTDIR\monthchart.exe" 0
    ; The uninstaller deletes the entry by the name it was made with, whatever its own language.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "StartMenuEntry" "$SMPROGRAMS\$(ProductName).lnk"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "$(ProductName)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\monthchart.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Month chart developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "StartMenuEntry"
    StrCmp $0 "" +2
    Delete "$0"
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

; The installer of the Windows folder: a Start menu entry with the program's icon, an entry in
; Windows' list of installed programs, and an uninstaller that takes all of it away again. /S
; installs or uninstalls without asking (and /D=folder, last, names the folder).
;
; makensis -DVERSION=1.0.0 -DSTAGE=folder -DFILES=files.nsh -DICON=monthchart.ico
;          -DFOLDERS=folders.nsh -DLICENSE_PAGE=licence.txt -DOUTFILE=setup.exe monthchart.nsi
; FILES and FOLDERS list what the uninstaller deletes: every file of STAGE, then every folder of
; it, deepest first, so that it removes what it installed and nothing else that may share the folder.
;
; Neither installs nor uninstalls over a running copy of the program, whose files Windows keeps:
; asked, the user may close it and try again; silent, the exit code is 2 and nothing is changed.
; An uninstall that could not delete a file of its own keeps its entry, so that it can be run
; again, and does not report success.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"
!include "FileFunc.nsh"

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
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseWhileRunning
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The last page offers to start the program, checked.
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(RunProgram)"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used where the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Korean"

; The entry's name in the Start menu and in the list of programs, as the desktop entry names it.
LangString ProductName ${LANG_ENGLISH} "Month Chart"
LangString ProductName ${LANG_KOREAN} "월별 차트"
LangString RunProgram ${LANG_ENGLISH} "Run Month Chart"
LangString RunProgram ${LANG_KOREAN} "월별 차트 실행"
LangString ProgramRunning ${LANG_ENGLISH} \
    "Month Chart is running from $INSTDIR.$\r$\nClose it, then choose Retry."
LangString ProgramRunning ${LANG_KOREAN} \
    "월별 차트가 $INSTDIR 에서 실행 중입니다.$\r$\n프로그램을 닫은 뒤 다시 시도를 누르십시오."
LangString FilesLeft ${LANG_ENGLISH} \
    "Some files in $INSTDIR could not be removed. Close every program that uses them and \
    uninstall again."
LangString FilesLeft ${LANG_KOREAN} \
    "$INSTDIR 의 파일 일부를 지우지 못했습니다. 그 파일을 쓰는 프로그램을 모두 닫고 다시 \
    제거하십시오."

; Windows lets no one write to the file of a running program: if the program's file is there and
; cannot be opened for writing, a copy of it is running.
!macro REFUSE_WHILE_RUNNING un
Function ${un}RefuseWhileRunning
    retry:
    IfFileExists "$INSTDIR\monthchart.exe" 0 free
    ClearErrors
    FileOpen $0 "$INSTDIR\monthchart.exe" a
    IfErrors running
    FileClose $0
    Goto free
    running:
    IfSilent refuse
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(ProgramRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 1
    Quit
    refuse:
    SetErrorLevel 2
    Quit
    free:
FunctionEnd
!macroend
!insertmacro REFUSE_WHILE_RUNNING ""
!insertmacro REFUSE_WHILE_RUNNING "un."

; Started by Explorer, the program runs with the rights of the user who is signed in, not with
; the installer's, which are an administrator's.
Function RunAsTheUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\monthchart.exe"'
FunctionEnd

Function .onInit
    SetRegView 64
    SetShellVarContext all
    Call RefuseWhileRunning
FunctionEnd

; A running program's file cannot be deleted: the uninstaller's own file, and the folder it is
; in, go once it has ended, by a command that tries again until the folder is gone (on Windows a
; second apart; Wine has no such wait; at most two minutes, as the user may have left files of
; their own there). Neither it nor the uninstaller stays in that folder: a program's current
; folder cannot be removed. Run where it is, that folder is the installed one; started without
; _?=, it is the copy the uninstaller makes of itself in the temporary folder.
Function un.onUninstSuccess
    SetOutPath "$SYSDIR"
    ExecShell "" "$SYSDIR\cmd.exe" '/d /q /c cd /d "$SYSDIR" & for /l %i in (1,1,120) do \
        (del /f /q "$EXEPATH" 2>nul & rmdir "$EXEDIR" 2>nul & \
        if exist "$EXEDIR\" (ping -n 2 127.0.0.1 >nul) else (exit))' SW_HIDE
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    Call un.RefuseWhileRunning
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
    ; The uninstaller runs where it is (_?=), so that whoever starts it gets its exit code, and
    ; nothing is copied to the temporary folder.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" _?=$INSTDIR'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /S _?=$INSTDIR'
    ; The size the list of installed programs shows, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "StartMenuEntry"
    StrCmp $0 "" +2
    Delete "$0"
    ClearErrors
    !include "${FILES}"
    IfErrors 0 removed
    IfSilent +2
    MessageBox MB_ICONSTOP "$(FilesLeft)"
    SetErrorLevel 2
    Abort
    removed:
    !include "${FOLDERS}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

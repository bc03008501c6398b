; The suite's installer: puts the programs of a Windows build into one
; folder the way the programs expect to find them, with the suite's
; registry values, the note database made from its template, shortcuts and
; the uninstall list UnInstall.exe reads. scripts/package builds it; the
; shipped files come from the list scripts/lib/stage.sh keeps, through the
; generated Files.nsh.
;
;   OrvanaSetup.exe [/S] [/D=folder]       /D= last and unquoted, as NSIS wants

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
; ORV_BUILD, ORV_OUTPUT, ORV_VERSION, ORV_LIST_ENTRIES (the uninstall list's
; --file and --dir arguments but the folder's own) and the InstallPrograms
; macro, from scripts/package.
!include "${ORV_FILES}"

!define SUITE_KEY "SOFTWARE\Velkor\Orvana"
!define RUN_KEY "SOFTWARE\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Velkor_Orvana_Dorvel"
; The start-menu group and the names the uninstaller removes: the group
; "Orvana tools" holds a folder named after the project; the desktop
; shortcut is named after the program's window title.
!define GROUP_NAME "Orvana tools"
!define PROJECT_NAME "Dorvel"
!define WINDOW_TITLE "Dorvel"
; The tips counter of a new install.
!define DEFAULT_TIPS 3

Name "Orvana Dorvel"
Caption "Orvana Dorvel 安裝程式"
BrandingText "Velkor Orvana"
OutFile "${ORV_OUTPUT}"
!define DEFAULT_FOLDER "$PROGRAMFILES64\Velkor\Orvana\Dorvel"
InstallDir "${DEFAULT_FOLDER}"
VIProductVersion "${ORV_VERSION}"
VIAddVersionKey /LANG=1028 "ProductName" "Orvana Dorvel"
VIAddVersionKey /LANG=1028 "CompanyName" "Velkor"
VIAddVersionKey /LANG=1028 "FileDescription" "Orvana Dorvel 安裝程式"
VIAddVersionKey /LANG=1028 "FileVersion" "${ORV_VERSION}"
VIAddVersionKey /LANG=1028 "LegalCopyright" "Velkor"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "這個精靈會在您的電腦上安裝 Dorvel 桌面記事，以及它的農曆程式庫、訊息檢視器、更新程式與移除程式。$\r$\n$\r$\n已安裝過時，您的記事會保留下來。$\r$\n$\r$\n$_CLICK"
!define MUI_FINISHPAGE_RUN "$INSTDIR\Dorvel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "執行 Dorvel"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_LANGUAGE "TradChinese"

Function .onInit
  SetRegView 32
  ; A reinstall goes where the programs are now, unless /D= names a folder.
  ReadRegStr $0 HKLM "${SUITE_KEY}\Common\Quenta" "Path"
  ${If} $0 != ""
  ${AndIf} $INSTDIR == "${DEFAULT_FOLDER}"
  ${AndIf} ${FileExists} "$0"
    ${GetParent} "$0" $INSTDIR
  ${EndIf}
FunctionEnd

; Refuses a folder the uninstaller could never remove safely: the list it
; writes is checked the same way when it is read.
Function .onVerifyInstDir
  StrLen $0 $INSTDIR
  ${If} $0 < 4
    Abort
  ${EndIf}
FunctionEnd

Section "Dorvel" SecMain
  SectionIn RO
  SetShellVarContext current
  SetRegView 32

  SetOverwrite on
  SetOutPath "$INSTDIR"
  !insertmacro InstallPrograms

  ; The notes of an earlier install stay; a new install starts from the
  ; template.
  ${IfNot} ${FileExists} "$INSTDIR\Pick.mdb"
    CopyFiles /SILENT "$INSTDIR\mirtal.obenso" "$INSTDIR\Pick.mdb"
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\Pick.mdb"
    Abort "無法建立記事資料庫 Pick.mdb"
  ${EndIf}

  ; The suite's values. The install's identifier is made once and survives
  ; a reinstall, as does the tips counter.
  ClearErrors
  ReadRegStr $0 HKLM "${SUITE_KEY}\Info" "Key"
  ${If} $0 == ""
    System::Call 'ole32::CoCreateGuid(g .r1)'
    StrCpy $2 $1 8 1
    StrCpy $3 $1 4 10
    StrCpy $4 $1 4 15
    WriteRegStr HKLM "${SUITE_KEY}\Info" "Key" "VK$2$3$4"
  ${EndIf}
  WriteRegStr HKLM "${SUITE_KEY}\Common\Quenta" "Path" "$INSTDIR\Quenta.exe"
  WriteRegStr HKLM "${SUITE_KEY}\Common\Update\Tools" "Path" "$INSTDIR\OVTupdate.exe"
  WriteRegStr HKLM "${SUITE_KEY}\Common\Update\Services" "" ""
  DeleteRegValue HKLM "${SUITE_KEY}\Common\Update\Services" ""
  WriteRegStr HKLM "${SUITE_KEY}\Services" "" ""
  DeleteRegValue HKLM "${SUITE_KEY}\Services" ""
  ClearErrors
  ReadRegDWORD $0 HKLM "${SUITE_KEY}\Tools\Dorvel" "Init"
  ${If} ${Errors}
    WriteRegDWORD HKLM "${SUITE_KEY}\Tools\Dorvel" "Init" ${DEFAULT_TIPS}
  ${EndIf}

  ; Starting at log-on, as the main program sets it at its first start: the
  ; program's path, unless the user switched it off ("*").
  SetRegView 64
  ReadRegStr $0 HKLM "${RUN_KEY}" "${RUN_VALUE}"
  ${If} $0 != "*"
    WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" "$INSTDIR\Dorvel.exe"
  ${EndIf}
  SetRegView 32

  ; Shortcuts where the uninstaller looks for them.
  CreateDirectory "$SMPROGRAMS\${GROUP_NAME}\${PROJECT_NAME}"
  CreateShortcut "$SMPROGRAMS\${GROUP_NAME}\${PROJECT_NAME}\Dorvel.lnk" "$INSTDIR\Dorvel.exe"
  CreateShortcut "$SMPROGRAMS\${GROUP_NAME}\${PROJECT_NAME}\移除 Dorvel.lnk" "$INSTDIR\UnInstall.exe"
  CreateShortcut "$DESKTOP\${WINDOW_TITLE}.lnk" "$INSTDIR\Dorvel.exe"

  ; The uninstall list, written by the uninstaller's own writer so that the
  ; two never disagree on its form. A list written afresh: entries of an
  ; earlier, longer list would stay.
  Delete "$INSTDIR\UnInstall.ini"
  DeleteRegKey HKLM "${SUITE_KEY}\Install\${PROJECT_NAME}"
  InitPluginsDir
  File "/oname=$PLUGINSDIR\write_install_list.exe" "${ORV_BUILD}\tools\installlist\write_install_list.exe"
  ExecWait '"$PLUGINSDIR\write_install_list.exe" "$INSTDIR\\" --group "${GROUP_NAME}" --project "${PROJECT_NAME}" --title "${WINDOW_TITLE}" ${ORV_LIST_ENTRIES} --dir "$INSTDIR"' $0
  ${If} $0 != 0
    Abort "無法寫入移除清單 (UnInstall.ini)"
  ${EndIf}
SectionEnd

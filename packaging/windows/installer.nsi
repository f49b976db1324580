; Kandrel-<version>-setup.exe: puts the package's tree into the simulator's main folder (kandrel.exe
; beside Omsi.exe, everything else in Kandrel\), adds the firewall rules kandrel.exe would add,
; a Start-menu entry and an entry in Windows' list of programs for that folder, whose uninstaller
; removes exactly that again. Made by scripts/package-windows.sh:
;   makensis -DVERSION=<version> -DFILES=<kandrel-files.nsh> -DTEXTS=<installer-texts.nsh>
;            -DPORTS=<kandrel-ports.nsh> -DICON=<kandrel.ico> -DOUTFILE=<setup.exe> installer.nsi
; kandrel-files.nsh lists the tree's files (packaging/windows/installer-files.sh); the build makes
; installer-texts.nsh, the installer's own texts, from src/i18n/texts.json, and kandrel-ports.nsh,
; the ports Kandrel serves, from src/common/service_ports.h.
; Silent: /S installs into the folder it finds, or into the one /D= names. Exit code 2: nothing was
; changed (no simulator there, or a Kandrel that did not end or another program holds its files).
; The uninstaller, registered with "_?=" so that it runs where it lies and its exit code counts,
; removes itself a moment after it ended.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin
; A file that cannot be written ends the installation, never skipped on the way to success.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

; The rules kandrel.exe itself looks for at its start: one per port, named so and naming kandrel.exe.
!define FIREWALL_RULE "Kandrel Plugin"
!define STEAM_APP 252530

Name "Kandrel ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "Kandrel ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

Var FolderPageText  ; what the folder page says, whether the simulator was found or not
Var FirewallNote    ; what the finish page says about the firewall rules

!define MUI_PAGE_HEADER_SUBTEXT "$(FolderPageSubtitle)"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$FolderPageText"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "$(FolderPageLabel)"
!define MUI_PAGE_CUSTOMFUNCTION_PRE ChooseFolderPageText
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE CheckChosenFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)$\r$\n$\r$\n$FirewallNote$\r$\n$\r$\n$(FinishRemoveText)"
!insertmacro MUI_PAGE_FINISH
!define MUI_UNCONFIRMPAGE_TEXT_TOP "$(UninstallPageText)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.AskToEndKandrel
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!include /CHARSET=UTF8 "${TEXTS}"

!include "${FILES}"
!include "${PORTS}"
!include "simulator-search.nsh"
!include "kandrel-in-use.nsh"
!include "program-entries.nsh"

Var SimulatorFound  ; 1 when Setup found the simulator's folder by itself (or /D= named one)

Function .onInit
  ; /D= has set $INSTDIR already.
  ${IfThen} $INSTDIR == "" ${|} Call FindSimulator ${|}
  StrCpy $SimulatorFound 0
  ${IfThen} ${FileExists} "$INSTDIR\Omsi.exe" ${|} StrCpy $SimulatorFound 1 ${|}
  ${If} ${Silent}
  ${AndIf} $SimulatorFound != 1
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

; The texts are known once the language is chosen, after .onInit.
Function ChooseFolderPageText
  ${If} $SimulatorFound == 1
    StrCpy $FolderPageText "$(FolderPageText)"
  ${Else}
    StrCpy $FolderPageText "$(FolderNotFoundText)"
  ${EndIf}
FunctionEnd

Function CheckChosenFolder
  ${IfNot} ${FileExists} "$INSTDIR\Omsi.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(NoSimulatorText)"
    Abort
  ${EndIf}
  Call AskToEndKandrel
FunctionEnd

; Wine has no Windows firewall; kandrel.exe registers nothing there either.
!macro IfWine label
  System::Call 'kernel32::GetModuleHandle(w "ntdll.dll") p .r0'
  System::Call 'kernel32::GetProcAddress(p r0, m "wine_get_version") p .r0'
  StrCmp $0 0 +2
  Goto ${label}
!macroend

; The rule of one port, $1; when netsh fails, $FirewallNote says what it answered and no further
; rule is added.
!macro AddFirewallRule PORT
  StrCpy $1 ${PORT}
  nsExec::ExecToStack '"$SYSDIR\netsh.exe" advfirewall firewall add rule name="${FIREWALL_RULE}" description="${FIREWALL_RULE}" dir=in action=allow program="$INSTDIR\kandrel.exe" protocol=TCP localport=$1 remoteip=localsubnet profile=private,public enable=yes'
  Pop $0
  Pop $2
  ${If} $0 != 0
    ; netsh's first line says why; the page has room for one.
    ${WordFind} $2 "$\r$\n" "+1" $2
    StrCpy $2 $2 200
    StrCpy $FirewallNote "$(FirewallFailedText)"
    DetailPrint $FirewallNote
    Goto firewall_rules_done
  ${EndIf}
!macroend

; The rules kandrel.exe looks for, one per port it serves, accepting connections from the local
; subnet only; $FirewallNote := what happened, with what netsh said when it failed.
Function AddFirewallRules
  StrCpy $FirewallNote "$(FirewallAddedText)"
  !insertmacro IfWine on_wine
  nsExec::ExecToStack '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\kandrel.exe"'
  Pop $0
  Pop $0
  !insertmacro ForEachServicePort AddFirewallRule
  firewall_rules_done:
  Return
  on_wine:
  StrCpy $FirewallNote "$(FirewallOnWineText)"
  DetailPrint $FirewallNote
FunctionEnd

Section
  Call FreeKandrelsFiles
  ${If} $R0 != ""
    DetailPrint $R0
    MessageBox MB_OK|MB_ICONSTOP $R0 /SD IDOK
    Abort $R0
  ${EndIf}
  !insertmacro InstallKandrelFiles
  WriteUninstaller "$INSTDIR\Kandrel\uninstall.exe"

  SetShellVarContext all
  SetOutPath "$INSTDIR"
  Call KandrelShortcut
  CreateShortCut $R2 "$INSTDIR\kandrel.exe" "" "$INSTDIR\kandrel.exe" 0 SW_SHOWNORMAL "" "Kandrel ($INSTDIR)"

  Call AddFirewallRules

  Call KandrelEntry
  ; An earlier Kandrel had one entry, "Kandrel", and one shortcut without its folder.
  ${IfThen} $R1 == "${UNINSTALL_KEYS}\Kandrel" ${|} Delete "$SMPROGRAMS\Kandrel.lnk" ${|}
  WriteRegStr HKLM $R1 "DisplayName" "Kandrel ($INSTDIR)"
  WriteRegStr HKLM $R1 "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM $R1 "Publisher" "Kandrel"
  WriteRegStr HKLM $R1 "DisplayIcon" "$INSTDIR\kandrel.exe"
  WriteRegStr HKLM $R1 "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM $R1 "UninstallString" '"$INSTDIR\Kandrel\uninstall.exe" _?=$INSTDIR\Kandrel'
  WriteRegStr HKLM $R1 "QuietUninstallString" '"$INSTDIR\Kandrel\uninstall.exe" /S _?=$INSTDIR\Kandrel'
  WriteRegDWORD HKLM $R1 "NoModify" 1
  WriteRegDWORD HKLM $R1 "NoRepair" 1
  ; In KB, as the folder page counts: kandrel.exe and everything in Kandrel\.
  ${GetSize} "$INSTDIR\Kandrel" "/S=0B" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=kandrel.exe /S=0B /G=0" $1 $2 $3
  IntOp $0 $0 + $1
  IntOp $0 $0 + 1023
  IntOp $0 $0 / 1024
  WriteRegDWORD HKLM $R1 "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The uninstaller lies in Kandrel\ below the simulator's folder; its pages and work are about that.
  ${GetParent} "$INSTDIR" $INSTDIR
FunctionEnd

; Removes one of Kandrel's files; $BusyFile := the first that stays.
!macro RemoveKandrelFile FILE
  Delete "${FILE}"
  ${If} ${FileExists} "${FILE}"
  ${AndIf} $BusyFile == ""
    StrCpy $BusyFile "${FILE}"
  ${EndIf}
!macroend

; Only what the installer put there goes: the driver's files (kandrel.log, the settings, reports,
; the career application's files) stay, and so does anything else in the simulator's folder. The
; entry, the shortcut and the firewall rules go only once Kandrel's files have gone.
Section "Uninstall"
  Call un.FreeKandrelsFiles
  ${If} $R0 != ""
    DetailPrint $R0
    MessageBox MB_OK|MB_ICONSTOP $R0 /SD IDOK
    Abort $R0
  ${EndIf}
  StrCpy $BusyFile ""
  !insertmacro ForEachKandrelFile RemoveKandrelFile
  ${If} $BusyFile != ""
    StrCpy $R0 "$(FileNotRemovedText)"
    DetailPrint $R0
    MessageBox MB_OK|MB_ICONSTOP $R0 /SD IDOK
    Abort $R0
  ${EndIf}
  ; The uninstaller that runs from Kandrel\ goes after it ended (un.onUninstSuccess).
  ${If} "$EXEDIR" != "$INSTDIR\Kandrel"
    Delete "$INSTDIR\Kandrel\uninstall.exe"
  ${EndIf}
  !insertmacro RemoveKandrelFolders

  !insertmacro IfWine no_firewall
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\kandrel.exe"'
  Pop $0
  no_firewall:

  SetShellVarContext all
  Call un.KandrelShortcut
  Delete $R2
  Call un.KandrelEntry
  DeleteRegKey HKLM $R1
SectionEnd

; The running uninstaller cannot delete itself: a hidden command deletes it, and its folder when
; that is empty then, once it has ended (Kandrel\uninstall.exe, or the copy of itself that it runs
; from in the temporary folder when started without "_?=").
Function un.onUninstSuccess
  ; Not from within the folder it is to remove.
  SetOutPath "$TEMP"
  ExecShell "" "$SYSDIR\cmd.exe" '/c for /l %i in (1,1,60) do @(ping -n 2 127.0.0.1 >nul & del /f /q "$EXEPATH" 2>nul & if not exist "$EXEPATH" (rmdir "$EXEDIR" 2>nul & exit))' SW_HIDE
FunctionEnd

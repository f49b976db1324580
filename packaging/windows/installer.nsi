; Kandrel-<version>-setup.exe: puts the package's tree into the simulator's main folder (kandrel.exe
; beside Omsi.exe, everything else in Kandrel\), adds the firewall rules kandrel.exe would add,
; a Start-menu entry and an entry in Windows' list of programs whose uninstaller removes exactly
; that again. Made by scripts/package-windows.sh:
;   makensis -DVERSION=<version> -DFILES=<installed.nsh>
;            -DREMOVALS=<removed.nsh> -DICON=<kandrel.ico> -DOUTFILE=<setup.exe> installer.nsi
; installed.nsh and removed.nsh list the tree's files (packaging/windows/installer-files.sh).
; Silent: /S installs into the folder it finds, or into the one /D= names.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
RequestExecutionLevel admin

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kandrel"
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

!define MUI_PAGE_HEADER_SUBTEXT "$(FolderPageSubtitle)"
!define MUI_DIRECTORYPAGE_TEXT_TOP "$(FolderPageText)"
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "$(FolderPageLabel)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseFolderWithoutSimulator
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!include "installer-texts.nsh"

Var Simulator  ; the uninstaller's simulator folder, the one above its own

; $R9 := the N-th ($R7) quoted text of the line $R8, as a Steam .vdf or .acf file writes
; "key"  "value" with backslashes doubled; empty when the line has no such text.
Function QuotedText
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $0 0   ; position in the line
  StrCpy $2 0   ; quotes passed
  IntOp $3 $R7 * 2
  IntOp $3 $3 - 1  ; quotes passed inside the wanted text
  StrCpy $R9 ""
  ${Do}
    StrCpy $1 $R8 1 $0
    ${If} $1 == ""
      StrCpy $R9 ""
      ${Break}
    ${EndIf}
    IntOp $0 $0 + 1
    ${If} $1 == '"'
      IntOp $2 $2 + 1
      ${IfThen} $2 > $3 ${|} ${Break} ${|}
    ${ElseIf} $2 == $3
      StrCpy $R9 "$R9$1"
    ${EndIf}
  ${Loop}
  ${WordReplace} $R9 "\\" "\" "+" $R9
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The simulator's folder in the Steam library $R0, if it is there: $R1 := that folder or "".
; The app's manifest names its folder below steamapps\common; without one, Steam's usual name.
Function SimulatorInLibrary
  Push $0
  Push $1
  Push $R7
  Push $R8
  Push $R9
  StrCpy $1 $R0
  StrCpy $0 $1 "" -1
  ${IfThen} $0 == "\" ${|} StrCpy $1 $1 -1 ${|}
  StrCpy $R1 "OMSI 2"
  ClearErrors
  FileOpen $0 "$1\steamapps\appmanifest_${STEAM_APP}.acf" r
  ${IfNot} ${Errors}
    ${Do}
      FileRead $0 $R8
      ${IfThen} ${Errors} ${|} ${Break} ${|}
      StrCpy $R7 1
      Call QuotedText
      ${If} $R9 == "installdir"
        StrCpy $R7 2
        Call QuotedText
        ${IfThen} $R9 != "" ${|} StrCpy $R1 $R9 ${|}
        ${Break}
      ${EndIf}
    ${Loop}
    FileClose $0
  ${EndIf}
  StrCpy $R1 "$1\steamapps\common\$R1"
  ${IfNot} ${FileExists} "$R1\Omsi.exe"
    StrCpy $R1 ""
  ${EndIf}
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $1
  Pop $0
FunctionEnd

; The simulator's folder among the library folders of the Steam installation $R0 (its own folder
; first, then those steamapps\libraryfolders.vdf lists): $R1 := that folder or "".
Function SimulatorInSteam
  Push $0
  Push $R0
  Push $R7
  Push $R8
  Push $R9
  ${WordReplace} $R0 "/" "\" "+" $R0
  Call SimulatorInLibrary
  ${If} $R1 == ""
    ClearErrors
    FileOpen $0 "$R0\steamapps\libraryfolders.vdf" r
    ${IfNot} ${Errors}
      ${Do}
        FileRead $0 $R8
        ${IfThen} ${Errors} ${|} ${Break} ${|}
        ; "path" "<folder>" in today's file, "<number>" "<folder>" in older ones
        StrCpy $R7 2
        Call QuotedText
        StrCpy $R0 $R9 1 1
        ${If} $R0 == ":"
          StrCpy $R0 $R9
          Call SimulatorInLibrary
          ${IfThen} $R1 != "" ${|} ${Break} ${|}
        ${EndIf}
      ${Loop}
      FileClose $0
    ${EndIf}
  ${EndIf}
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R0
  Pop $0
FunctionEnd

; The simulator's folder from the uninstall entries below the key $R2 of HKLM: a boxed copy's own,
; or Steam's for the app. $R1 := that folder or "".
Function SimulatorInUninstallEntries
  Push $0
  Push $1
  Push $2
  StrCpy $R1 ""
  StrCpy $0 0
  ${Do}
    EnumRegKey $1 HKLM $R2 $0
    ${IfThen} $1 == "" ${|} ${Break} ${|}
    IntOp $0 $0 + 1
    ReadRegStr $2 HKLM "$R2\$1" "DisplayName"
    ClearErrors
    ${WordFind} $2 "OMSI" "E*" $2
    ${IfThen} ${Errors} ${|} ${Continue} ${|}
    ReadRegStr $2 HKLM "$R2\$1" "InstallLocation"
    ${If} $2 != ""
    ${AndIf} ${FileExists} "$2\Omsi.exe"
      StrCpy $R1 $2
      ${Break}
    ${EndIf}
  ${Loop}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $INSTDIR := the simulator's folder, looked for in Steam (the user's Steam, then the machine's,
; both registry views), then in the uninstall entries. Left empty when none is found.
Function FindSimulator
  Push $R0
  Push $R1
  Push $R2
  StrCpy $R1 ""
  ReadRegStr $R0 HKCU "Software\Valve\Steam" "SteamPath"
  ${IfThen} $R0 != "" ${|} Call SimulatorInSteam ${|}
  ${If} $R1 == ""
    ReadRegStr $R0 HKLM "Software\Wow6432Node\Valve\Steam" "InstallPath"
    ${IfThen} $R0 != "" ${|} Call SimulatorInSteam ${|}
  ${EndIf}
  ${If} $R1 == ""
    ReadRegStr $R0 HKLM "Software\Valve\Steam" "InstallPath"
    ${IfThen} $R0 != "" ${|} Call SimulatorInSteam ${|}
  ${EndIf}
  ${If} $R1 == ""
    StrCpy $R2 "Software\Microsoft\Windows\CurrentVersion\Uninstall"
    Call SimulatorInUninstallEntries
  ${EndIf}
  ${If} $R1 == ""
    StrCpy $R2 "Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall"
    Call SimulatorInUninstallEntries
  ${EndIf}
  StrCpy $INSTDIR $R1
  Pop $R2
  Pop $R1
  Pop $R0
FunctionEnd

Function .onInit
  ; /D= has set $INSTDIR already.
  ${IfThen} $INSTDIR == "" ${|} Call FindSimulator ${|}
  ${If} ${Silent}
  ${AndIfNot} ${FileExists} "$INSTDIR\Omsi.exe"
    SetErrorLevel 2
    Quit
  ${EndIf}
FunctionEnd

Function RefuseFolderWithoutSimulator
  ${IfNot} ${FileExists} "$INSTDIR\Omsi.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(NoSimulatorText)"
    Abort
  ${EndIf}
FunctionEnd

; Wine has no Windows firewall; kandrel.exe registers nothing there either.
!macro IfWine label
  System::Call 'kernel32::GetModuleHandle(w "ntdll.dll") p .r0'
  System::Call 'kernel32::GetProcAddress(p r0, m "wine_get_version") p .r0'
  StrCmp $0 0 +2
  Goto ${label}
!macroend

Section
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\Kandrel\uninstall.exe"

  SetShellVarContext all
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Kandrel.lnk" "$INSTDIR\kandrel.exe" "" "$INSTDIR\kandrel.exe" 0

  !insertmacro IfWine no_firewall
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$INSTDIR\kandrel.exe"'
  Pop $0
  ${ForEach} $1 4040 4043 + 1
    nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall add rule name="${FIREWALL_RULE}" description="${FIREWALL_RULE}" dir=in action=allow program="$INSTDIR\kandrel.exe" protocol=TCP localport=$1 profile=private,public enable=yes'
    Pop $0
    ${IfThen} $0 != 0 ${|} DetailPrint "$(FirewallFailedText)" ${|}
  ${Next}
  Goto firewall_done
  no_firewall:
  DetailPrint "$(FirewallOnWineText)"
  firewall_done:

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Kandrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kandrel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kandrel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Kandrel\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Kandrel\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR\Kandrel" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Function un.onInit
  ; The uninstaller lies in Kandrel\ below the simulator's folder.
  ${GetParent} "$INSTDIR" $Simulator
FunctionEnd

; Only what the installer put there goes: the driver's files (kandrel.log, the settings, reports,
; the career application's files) stay, and so does anything else in the simulator's folder.
Section "Uninstall"
  !insertmacro IfWine no_firewall
  nsExec::ExecToLog '"$SYSDIR\netsh.exe" advfirewall firewall delete rule name="${FIREWALL_RULE}" program="$Simulator\kandrel.exe"'
  Pop $0
  no_firewall:

  SetShellVarContext all
  Delete "$SMPROGRAMS\Kandrel.lnk"
  StrCpy $INSTDIR $Simulator
  !include "${REMOVALS}"
  Delete "$INSTDIR\Kandrel\uninstall.exe"
  RMDir "$INSTDIR\Kandrel"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

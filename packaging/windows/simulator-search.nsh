; Where the simulator is: Steam's libraries (its registry entries, libraryfolders.vdf and the app's
; manifest) and the uninstall entries. FindSimulator is what the installer calls.

; Steam writes its .vdf and .acf files in UTF-8, which FileRead would take for the ANSI code page:
; $R9 := a UTF-16LE copy of the file $R9 in the plug-ins folder, for FileReadUTF16LE, or "" when
; it cannot be read. A file that is no UTF-8 is taken as ANSI, as earlier Steams wrote it.
Function WideCopy
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  InitPluginsDir
  System::Call 'kernel32::CreateFileW(w "$R9", i 0x80000000, i 1, p 0, i 3, i 0, p 0) p .r0'
  ${If} $0 == -1
    StrCpy $R9 ""
  ${Else}
    System::Call 'kernel32::GetFileSize(p r0, p 0) i .r1'
    IntOp $2 $1 + 1
    System::Alloc $2
    Pop $2
    System::Call 'kernel32::ReadFile(p r0, p r2, i r1, *i .r1, p 0)'
    System::Call 'kernel32::CloseHandle(p r0)'
    StrCpy $5 65001  ; UTF-8, refusing bytes that are none
    System::Call 'kernel32::MultiByteToWideChar(i r5, i 8, p r2, i r1, p 0, i 0) i .r3'
    ${If} $3 == 0
      StrCpy $5 0  ; the ANSI code page
      System::Call 'kernel32::MultiByteToWideChar(i r5, i 0, p r2, i r1, p 0, i 0) i .r3'
    ${EndIf}
    IntOp $4 $3 * 2
    IntOp $4 $4 + 2
    System::Alloc $4
    Pop $4
    System::Call 'kernel32::MultiByteToWideChar(i r5, i 0, p r2, i r1, p r4, i r3) i .r3'
    IntOp $3 $3 * 2
    StrCpy $R9 "$PLUGINSDIR\steam-file.txt"
    System::Call 'kernel32::CreateFileW(w "$R9", i 0x40000000, i 0, p 0, i 2, i 0, p 0) p .r0'
    ${If} $0 == -1
      StrCpy $R9 ""
    ${Else}
      System::Call 'kernel32::WriteFile(p r0, p r4, i r3, *i .r1, p 0)'
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
    System::Free $4
    System::Free $2
  ${EndIf}
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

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
  StrCpy $R9 "$1\steamapps\appmanifest_${STEAM_APP}.acf"
  Call WideCopy
  ClearErrors
  FileOpen $0 $R9 r
  ${IfNot} ${Errors}
    ${Do}
      FileReadUTF16LE $0 $R8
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
    StrCpy $R9 "$R0\steamapps\libraryfolders.vdf"
    Call WideCopy
    ClearErrors
    FileOpen $0 $R9 r
    ${IfNot} ${Errors}
      ${Do}
        FileReadUTF16LE $0 $R8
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

; Kandrel's entries in Windows' list of programs and its Start-menu shortcuts: one of each per
; simulator folder, so that every installed copy can be started and removed. The entries are the
; keys "Kandrel", "Kandrel 2", ... below UNINSTALL_KEYS, each naming its folder in
; InstallLocation; a shortcut's name holds its folder. For the installer and the uninstaller.

!define UNINSTALL_KEYS "Software\Microsoft\Windows\CurrentVersion\Uninstall"

!macro ProgramEntryFunctions UN
; $R1 := the key of the entry for the simulator folder $INSTDIR: its own when there is one, else
; the first free one.
Function ${UN}KandrelEntry
  Push $0
  Push $1
  Push $2
  StrCpy $R1 ""
  ${For} $0 1 1000
    StrCpy $1 "${UNINSTALL_KEYS}\Kandrel"
    ${IfThen} $0 > 1 ${|} StrCpy $1 "$1 $0" ${|}
    ClearErrors
    EnumRegValue $2 HKLM $1 0
    ${If} ${Errors}
      ; No such key: free, unless a later one is this folder's.
      ${IfThen} $R1 == "" ${|} StrCpy $R1 $1 ${|}
    ${Else}
      ReadRegStr $2 HKLM $1 "InstallLocation"
      ${If} $2 == $INSTDIR
        StrCpy $R1 $1
        ${Break}
      ${EndIf}
    ${EndIf}
    ${If} $0 > 20
    ${AndIf} $R1 != ""
      ${Break}
    ${EndIf}
  ${Next}
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $R2 := the Start-menu shortcut for the simulator folder $INSTDIR, named after the folder
; ("Kandrel (D › Spiele › OMSI 2)"): a file name cannot hold ":" or "\".
Function ${UN}KandrelShortcut
  ${WordReplace} $INSTDIR ":\" "\" "+" $R2
  ${WordReplace} $R2 ":" "" "+" $R2
  ${WordReplace} $R2 "\" " › " "+" $R2
  StrCpy $R2 "$SMPROGRAMS\Kandrel ($R2).lnk"
FunctionEnd
!macroend
!insertmacro ProgramEntryFunctions ""
!insertmacro ProgramEntryFunctions "un."

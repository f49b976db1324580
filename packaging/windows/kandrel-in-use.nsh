; Nothing of Kandrel is replaced or removed while a file of it is in use: a Kandrel running from
; the simulator's folder ($INSTDIR) is asked to end, as the career application asks it, by the
; file "beenden.anfrage" (Kandrel writes the drive's report and ends), and then every one of its
; files must be free. For the installer and, with the prefix "un.", the uninstaller.

!define KANDREL_END_MARKER "beenden.anfrage"
; Kandrel takes the marker within a second and ends a second later; it may still be starting.
!define KANDREL_END_WAIT_STEPS 40  ; of half a second

Var EndKandrelAgreed  ; 1 once the driver let Setup end Kandrel
Var BusyFile          ; the first of Kandrel's files found in use

; $BusyFile := FILE when it is there and cannot be opened to be written and deleted (a running
; program holds it), unless an earlier file was found so.
!macro KeepFirstBusyFile FILE
  ${If} $BusyFile == ""
    ; GENERIC_WRITE | DELETE, shared with no one, the file as it is
    System::Call 'kernel32::CreateFileW(w "${FILE}", i 0x40010000, i 0, p 0, i 3, i 0, p 0) p .r0 ?e'
    Pop $1
    ${If} $0 == -1
      ${If} $1 != 2      ; not found
      ${AndIf} $1 != 3   ; no such folder
        StrCpy $BusyFile "${FILE}"
      ${EndIf}
    ${Else}
      System::Call 'kernel32::CloseHandle(p r0)'
    ${EndIf}
  ${EndIf}
!macroend

!macro KandrelInUseFunctions UN
; $R0 := 1 when kandrel.exe in the simulator's folder is in use, else 0.
Function ${UN}KandrelRuns
  Push $0
  Push $1
  StrCpy $BusyFile ""
  !insertmacro KeepFirstBusyFile "$INSTDIR\kandrel.exe"
  ${If} $BusyFile == ""
    StrCpy $R0 0
  ${Else}
    StrCpy $R0 1
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; The leave function of the page before the work: a running Kandrel is ended only when the driver
; lets Setup do so; else the page stays.
Function ${UN}AskToEndKandrel
  Push $R0
  Call ${UN}KandrelRuns
  ${If} $R0 == 1
    MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(KandrelRunsText)" IDOK end_agreed
    Pop $R0
    Abort
    end_agreed:
    StrCpy $EndKandrelAgreed 1
  ${EndIf}
  Pop $R0
FunctionEnd

; $R0 := "" when all of Kandrel's files are free, Kandrel ended if it ran; else why not, for the
; driver. Silent, Kandrel is ended without asking.
Function ${UN}FreeKandrelsFiles
  Push $0
  Push $1
  StrCpy $R0 ""
  Call ${UN}KandrelRuns
  ${If} $R0 == 1
  ${AndIf} $EndKandrelAgreed != 1
    MessageBox MB_OKCANCEL|MB_ICONQUESTION "$(KandrelRunsText)" /SD IDOK IDOK end_agreed
    StrCpy $R0 "$(KandrelKeptText)"
    Goto done
    end_agreed:
  ${EndIf}
  ${If} $R0 == 1
    DetailPrint "$(EndingKandrelText)"
    FileOpen $0 "$INSTDIR\${KANDREL_END_MARKER}" w
    FileClose $0
    ${For} $1 1 ${KANDREL_END_WAIT_STEPS}
      Sleep 500
      Call ${UN}KandrelRuns
      ${IfThen} $R0 == 0 ${|} ${Break} ${|}
    ${Next}
    ; A marker Kandrel did not take would end it at its next start.
    Delete "$INSTDIR\${KANDREL_END_MARKER}"
    ${If} $R0 == 1
      StrCpy $R0 "$(KandrelDidNotEndText)"
      Goto done
    ${EndIf}
  ${EndIf}
  StrCpy $BusyFile ""
  !insertmacro ForEachKandrelFile KeepFirstBusyFile
  StrCpy $R0 ""
  ${IfThen} $BusyFile != "" ${|} StrCpy $R0 "$(FileInUseText)" ${|}
  done:
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro KandrelInUseFunctions ""
!insertmacro KandrelInUseFunctions "un."

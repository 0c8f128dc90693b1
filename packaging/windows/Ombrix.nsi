; Installer of the Explorer context-menu extension.
;
; On 64-bit Windows the 64-bit DLL (for Explorer) goes to "Program Files" and
; the 32-bit DLL (for 32-bit programs' file dialogs) to "Program Files (x86)";
; on 32-bit Windows only the 32-bit DLL is installed. Each DLL is registered
; by its own DllRegisterServer, so the key table lives in one place (the DLL)
; and each lands in its own registry view: the 32-bit DLL in this 32-bit
; process (RegDLL), the 64-bit one by the 64-bit regsvr32.
;
; Defines from the build: VERSION, FILE_VERSION (four numbers), DLL32, DLL64, LICENSE_FILE, OUTFILE.

Unicode true
!include LogicLib.nsh
!include x64.nsh
!include FileFunc.nsh

!define PRODUCT "Ombrix"
!define PUBLISHER "The Extractor developers"
!define FOLDER_NAME "Lumavex"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrix"
!define UNINSTALLER "Uninstall Ombrix.exe"

Name "${PRODUCT} ${VERSION}"
Caption "${PRODUCT} ${VERSION}: burn commands in the Explorer context menu"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ShowInstDetails show
ShowUninstDetails show
LicenseData "${LICENSE_FILE}"

VIProductVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT licence, ${PUBLISHER}"

Page license
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var Folder64  ; the 64-bit DLL's folder, empty on 32-bit Windows
Var Folder32  ; the 32-bit DLL's folder

; The folders, the uninstaller's place ($INSTDIR) and the registry view of
; the Apps & features entry: the system's native ones.
!macro FindFolders
    ${If} ${RunningX64}
        StrCpy $Folder64 "$PROGRAMFILES64\${FOLDER_NAME}"
        StrCpy $Folder32 "$PROGRAMFILES32\${FOLDER_NAME}"
        StrCpy $INSTDIR $Folder64
        SetRegView 64
    ${Else}
        StrCpy $Folder64 ""
        StrCpy $Folder32 "$PROGRAMFILES\${FOLDER_NAME}"
        StrCpy $INSTDIR $Folder32
    ${EndIf}
!macroend

; Registration writes below HKEY_LOCAL_MACHINE: without administrator rights
; it would fail half-way.
!macro RequireAdministrator
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "admin"
        MessageBox MB_ICONSTOP "${PRODUCT} can be installed or removed only by an administrator." /SD IDOK
        SetErrorLevel 740  ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
!macroend

Function .onInit
    !insertmacro RequireAdministrator
    !insertmacro FindFolders
FunctionEnd

Function un.onInit
    !insertmacro RequireAdministrator
    !insertmacro FindFolders
FunctionEnd

; $R0: a DLL that is about to be replaced. A running Explorer keeps its DLL
; open, and Windows refuses to overwrite it but lets it be renamed: the old
; file moves aside within its folder and is deleted at the next restart,
; while Explorer goes on using it until then.
Function MoveLoadedDllAside
    IfFileExists $R0 0 done
    ClearErrors
    FileOpen $0 $R0 a
    ${IfNot} ${Errors}
        FileClose $0
        Goto done
    ${EndIf}
    GetTempFileName $1 $OUTDIR
    Delete $1
    ClearErrors
    Rename $R0 $1
    ${If} ${Errors}
        MessageBox MB_ICONSTOP "$R0 is in use and cannot be replaced. Close the programs that use it (sign out and in again to restart Explorer), then run the setup again." /SD IDOK
        SetErrorLevel 32  ; ERROR_SHARING_VIOLATION
        Quit
    ${EndIf}
    Delete /REBOOTOK $1
    DetailPrint "$R0 is in use: the earlier copy stays in use until Windows restarts."
done:
FunctionEnd

!macro PlaceDll SOURCE FOLDER
    SetOutPath "${FOLDER}"
    StrCpy $R0 "${FOLDER}\Ombrix.dll"
    Call MoveLoadedDllAside
    File "/oname=Ombrix.dll" "${SOURCE}"
!macroend

!macro RegistrationFailed DLL
    MessageBox MB_ICONSTOP "${DLL} could not be registered. ${PRODUCT} stays installed; remove it from Apps & features." /SD IDOK
    SetErrorLevel 5
    Abort
!macroend

; regsvr32 of the system's own bitness: a 32-bit process sees the 64-bit
; System32 only with the file system redirection off.
!macro Regsvr32x64 ARGUMENTS RESULT
    ${DisableX64FSRedirection}
    ExecWait '"$WINDIR\System32\regsvr32.exe" /s ${ARGUMENTS}' ${RESULT}
    ${EnableX64FSRedirection}
!macroend

Section "${PRODUCT}"
    SetOutPath $INSTDIR
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (burn commands in the Explorer context menu)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1

    ${If} $Folder64 != ""
        !insertmacro PlaceDll "${DLL64}" $Folder64
        !insertmacro Regsvr32x64 '"$Folder64\Ombrix.dll"' $0
        ${If} $0 != 0
            !insertmacro RegistrationFailed "$Folder64\Ombrix.dll"
        ${EndIf}
    ${EndIf}
    !insertmacro PlaceDll "${DLL32}" $Folder32
    ClearErrors
    RegDLL "$Folder32\Ombrix.dll"
    ${If} ${Errors}
        !insertmacro RegistrationFailed "$Folder32\Ombrix.dll"
    ${EndIf}

    ; Apps & features shows the size in KiB.
    ${GetSize} $Folder32 "/S=0K" $1 $2 $3
    ${If} $Folder64 != ""
        ${GetSize} $Folder64 "/S=0K" $4 $2 $3
        IntOp $1 $1 + $4
    ${EndIf}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1

    ${If} ${RebootFlag}
        MessageBox MB_ICONINFORMATION "Restart Windows to finish: Explorer still uses the earlier Ombrix.dll until then." /SD IDOK
    ${EndIf}
SectionEnd

Section "Uninstall"
    ; Unregistration goes on when one DLL is missing or refuses: the files and
    ; the entry go all the same.
    ${If} $Folder64 != ""
        !insertmacro Regsvr32x64 '/u "$Folder64\Ombrix.dll"' $0
        Delete /REBOOTOK "$Folder64\Ombrix.dll"
    ${EndIf}
    UnRegDLL "$Folder32\Ombrix.dll"
    Delete /REBOOTOK "$Folder32\Ombrix.dll"
    Delete "$INSTDIR\${UNINSTALLER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    ; The folders go only when empty: the burning application may share them.
    ${If} $Folder64 != ""
        RMDir /REBOOTOK $Folder64
    ${EndIf}
    RMDir /REBOOTOK $Folder32
    ${If} ${RebootFlag}
        MessageBox MB_ICONINFORMATION "Restart Windows to finish: a program still uses Ombrix.dll, which is deleted at the restart." /SD IDOK
    ${EndIf}
SectionEnd

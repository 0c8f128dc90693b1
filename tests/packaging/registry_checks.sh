# Sourced by the installer test: the registry entries of Ombrix.dll and of its
# Apps & features entry, read back in either registry view with Wine's reg of
# that bitness (the 64-bit reg's /reg:32 misses the keys that both views share).
# Needs wine_run and fail.
clsid='{46cc93aa-c322-42dd-aa3a-cf9fc71d9871}'
approval='HKLM\Software\Microsoft\Windows\CurrentVersion\Shell Extensions\Approved'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrix'

reg() {  # reg VIEW ARGS...
    local view=$1
    shift
    if [ "$view" = 32 ]; then
        "$wine_run" --machine i386 'C:\windows\syswow64\reg.exe' "$@" /reg:32
    else
        "$wine_run" reg "$@" /reg:64
    fi
}

# reg_value VIEW KEY [NAME]: the value's data (the unnamed one without NAME); status 1 when absent.
reg_value() {
    local view=$1 key=$2 output
    local which=(/ve)
    [ $# -gt 2 ] && which=(/v "$3")
    output=$(reg "$view" query "$key" "${which[@]}" 2>/dev/null </dev/null | tr -d '\r') || return 1
    printf '%s\n' "$output" | sed -n 's/.*    REG_[A-Z_]*    //p'
}
reg_key_exists() { reg "$1" query "$2" >/dev/null 2>&1 </dev/null; }

expect_value() {  # expect_value VIEW WANT KEY [NAME]
    local view=$1 want=$2 got
    shift 2
    got=$(reg_value "$view" "$@") || fail "missing in the $view-bit view: $*"
    [ "$got" = "$want" ] || fail "$* in the $view-bit view: '$got', expected '$want'"
}

expect_registered() {  # expect_registered VIEW DLL_PATH
    local view=$1
    expect_value "$view" "$2" "HKCR\\CLSID\\$clsid\\InprocServer32"
    expect_value "$view" Apartment "HKCR\\CLSID\\$clsid\\InprocServer32" ThreadingModel
    expect_value "$view" Ombrix.CoLumavexContextMenu "HKCR\\CLSID\\$clsid"
    expect_value "$view" "$clsid" 'HKCR\Ombrix.CoLumavexContextMenu\CLSID'
    expect_value "$view" "$clsid" 'HKCR\*\shellex\ContextMenuHandlers\Lumavex'
    expect_value "$view" "$clsid" 'HKCR\Directory\shellex\ContextMenuHandlers\Lumavex'
    expect_value "$view" "Lumavex shell extension" "$approval" "$clsid"
}

expect_unregistered() {  # expect_unregistered VIEW
    local view=$1 key
    for key in "HKCR\\CLSID\\$clsid" 'HKCR\Ombrix.CoLumavexContextMenu' \
        'HKCR\*\shellex\ContextMenuHandlers\Lumavex' 'HKCR\Directory\shellex\ContextMenuHandlers\Lumavex'; do
        ! reg_key_exists "$view" "$key" || fail "left in the $view-bit view: $key"
    done
    ! reg_value "$view" "$approval" "$clsid" >/dev/null || fail "left in the $view-bit view: $approval, $clsid"
}

# The entry lives in the system's native view.
expect_uninstall_entry() {
    expect_value 64 '"C:\Program Files\Lumavex\Uninstall Ombrix.exe" /S' "$uninstall_key" QuietUninstallString
    reg_value 64 "$uninstall_key" DisplayName | grep -q '^Ombrix ' || fail "no DisplayName in $uninstall_key"
    local kib
    kib=$(reg_value 64 "$uninstall_key" EstimatedSize) || fail "no EstimatedSize in $uninstall_key"
    [ $((kib)) -gt 100 ] || fail "EstimatedSize $kib KiB in $uninstall_key: not the two DLLs"
}
expect_no_uninstall_entry() {
    local view
    for view in 64 32; do
        ! reg_key_exists "$view" "$uninstall_key" || fail "left in the $view-bit view: $uninstall_key"
    done
}

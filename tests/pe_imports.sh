#!/usr/bin/env bash
# Checks that the Windows program is a 32-bit console executable that
# imports no DLL but KERNEL32.dll and msvcrt.dll.
# usage: pe_imports.sh OBJDUMP EXE
set -u
headers=$("$1" -p "$2") || exit 1
status=0
grep -q 'file format pei-i386' <<<"$headers" || { echo "not a PE32 file for i386"; status=1; }
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || { echo "not a console program"; status=1; }
dlls=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers" | sort -u | tr '\n' ' ')
echo "imports: $dlls"
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || { echo "imports other DLLs than KERNEL32.dll and msvcrt.dll"; status=1; }
[ "$status" = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"

#!/usr/bin/env bash
# Checks that the Windows program is a 32-bit console executable for
# Windows XP and later: it declares Windows 5.1, imports no DLL but
# KERNEL32.dll and msvcrt.dll, and from them only functions that Windows XP
# has (a newer one, GetTickCount64 say, would keep it from starting there).
# usage: pe_imports.sh OBJDUMP EXE
set -u
headers=$("$1" -p "$2") || exit 1
status=0
problem() {
    echo "$1"
    status=1
}
grep -q 'file format pei-i386' <<<"$headers" || problem "not a PE32 file for i386"
grep -q 'Subsystem.*(Windows CUI)' <<<"$headers" || problem "not a console program"
for field in OSystem Subsystem; do
    version=$(awk -v f="$field" '$1 == "Major" f "Version" { M = $2 } $1 == "Minor" f "Version" { m = $2 } END { print M "." m }' <<<"$headers")
    [ "$version" = 5.1 ] || problem "declares $field version $version, not 5.1 (Windows XP)"
done

# DLL and function, one import a line.
imports=$(awk '/DLL Name:/ { dll = $3; next }
    dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ && $2 ~ /^[0-9]+$/ { print dll, $3 }
    dll != "" && NF == 0 { dll = "" }' <<<"$headers")
[ -n "$imports" ] || problem "no imports found: the objdump output was not understood"
dlls=$(cut -d' ' -f1 <<<"$imports" | sort -u | tr '\n' ' ')
echo "imports from: $dlls"
[ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || problem "imports other DLLs than KERNEL32.dll and msvcrt.dll"

# Functions that the KERNEL32.dll and msvcrt.dll of Windows XP export, of
# those a program built by mingw-w64 may import.
xp=$(sort <<'EOF_XP'
KERNEL32.dll AddVectoredExceptionHandler
KERNEL32.dll CloseHandle
KERNEL32.dll CreateEventA
KERNEL32.dll CreateFileA
KERNEL32.dll CreateSemaphoreA
KERNEL32.dll DeleteCriticalSection
KERNEL32.dll DuplicateHandle
KERNEL32.dll EnterCriticalSection
KERNEL32.dll ExitProcess
KERNEL32.dll FreeLibrary
KERNEL32.dll GetCurrentProcess
KERNEL32.dll GetCurrentProcessId
KERNEL32.dll GetCurrentThread
KERNEL32.dll GetCurrentThreadId
KERNEL32.dll GetFileAttributesA
KERNEL32.dll GetFileType
KERNEL32.dll GetHandleInformation
KERNEL32.dll GetLastError
KERNEL32.dll GetModuleHandleA
KERNEL32.dll GetModuleHandleW
KERNEL32.dll GetProcAddress
KERNEL32.dll GetStartupInfoA
KERNEL32.dll GetStdHandle
KERNEL32.dll GetSystemTimeAsFileTime
KERNEL32.dll GetTickCount
KERNEL32.dll InitializeCriticalSection
KERNEL32.dll IsDBCSLeadByteEx
KERNEL32.dll IsDebuggerPresent
KERNEL32.dll LeaveCriticalSection
KERNEL32.dll LoadLibraryA
KERNEL32.dll LoadLibraryW
KERNEL32.dll MultiByteToWideChar
KERNEL32.dll QueryPerformanceCounter
KERNEL32.dll RaiseException
KERNEL32.dll SetConsoleCtrlHandler
KERNEL32.dll SetLastError
KERNEL32.dll SetUnhandledExceptionFilter
KERNEL32.dll Sleep
KERNEL32.dll TlsAlloc
KERNEL32.dll TlsFree
KERNEL32.dll TlsGetValue
KERNEL32.dll TlsSetValue
KERNEL32.dll VirtualProtect
KERNEL32.dll VirtualQuery
KERNEL32.dll WaitForSingleObject
KERNEL32.dll WideCharToMultiByte
msvcrt.dll __getmainargs
msvcrt.dll __initenv
msvcrt.dll __mb_cur_max
msvcrt.dll __p__acmdln
msvcrt.dll __p__commode
msvcrt.dll __p__fmode
msvcrt.dll __set_app_type
msvcrt.dll __setusermatherr
msvcrt.dll _amsg_exit
msvcrt.dll _cexit
msvcrt.dll _close
msvcrt.dll _errno
msvcrt.dll _exit
msvcrt.dll _fstat
msvcrt.dll _initterm
msvcrt.dll _iob
msvcrt.dll _lock
msvcrt.dll _onexit
msvcrt.dll _open
msvcrt.dll _read
msvcrt.dll _unlock
msvcrt.dll abort
msvcrt.dll atoi
msvcrt.dll calloc
msvcrt.dll exit
msvcrt.dll fclose
msvcrt.dll ferror
msvcrt.dll fflush
msvcrt.dll fprintf
msvcrt.dll fputc
msvcrt.dll fputs
msvcrt.dll free
msvcrt.dll freopen
msvcrt.dll fwrite
msvcrt.dll getc
msvcrt.dll localeconv
msvcrt.dll malloc
msvcrt.dll memcmp
msvcrt.dll memcpy
msvcrt.dll memmove
msvcrt.dll memset
msvcrt.dll printf
msvcrt.dll raise
msvcrt.dll realloc
msvcrt.dll remove
msvcrt.dll setlocale
msvcrt.dll setvbuf
msvcrt.dll signal
msvcrt.dll strchr
msvcrt.dll strcmp
msvcrt.dll strerror
msvcrt.dll strlen
msvcrt.dll strncmp
msvcrt.dll vfprintf
msvcrt.dll wcslen
EOF_XP
)
newer=$(comm -23 <(sort -u <<<"$imports") <(echo "$xp"))
[ -z "$newer" ] || problem "imports what is not on the list of Windows XP's functions above (add one only once Windows XP is known to have it): $(tr '\n' ' ' <<<"$newer")"
echo "$(wc -l <<<"$imports") functions imported"
[ "$status" = 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit "$status"

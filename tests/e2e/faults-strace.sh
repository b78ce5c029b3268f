#!/usr/bin/env bash
# System calls made to fail with strace's fault injection (Linux only).
. "$(dirname "$0")/lib.sh"
every_row=(linux_only 'strace cannot inject faults into the Windows runtime under Wine')

# A sanitizer build's leak check cannot run under a tracer.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}:detect_leaks=0

row 'failed close of .2.in'
needs_strace
with_wrapper strace -o /dev/null -P "$dir/.2.in" -e trace=close -e inject=close:error=EIO
run_casegen <<<3
expect_status 1
expect_stderr 'casegen: .2.in: Input/output error'
expect_files $(cases 1)
expect_cases_whole 1

finish

#!/usr/bin/env bash
# Starts or stops a lasting Wine server for the tests' prefix.
# Without one, every program start sets up a server of its own, and that
# server holds the caller's output pipes open for seconds after the program
# has ended. This one has its output away from the caller's and gives up by
# itself ten minutes after its last program.
# usage: wine_server.sh start|stop LAUNCHER...
#   LAUNCHER is the tests' launcher: env VAR=VALUE... .../wine
set -eu
action=$1
shift
launcher=("$@")
wine=${launcher[-1]}
unset 'launcher[-1]'
server=("${launcher[@]}" "$(dirname "$wine")/wineserver")
case $action in
start)
    "${launcher[@]}" sh -c 'mkdir -p "$WINEPREFIX"'
    # A server left running for this prefix serves as well.
    "${server[@]}" -p600 </dev/null >/dev/null 2>&1 || true
    "${launcher[@]}" "$wine" wineboot --init </dev/null >/dev/null 2>&1
    echo "Wine prefix ready"
    ;;
stop) "${server[@]}" -k || true ;;
esac

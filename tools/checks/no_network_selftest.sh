#!/usr/bin/env bash
# Shows that no_network.sh catches what it must and lets through what it may.
set -uo pipefail
here=$(dirname "$0")
check="$here/no_network.sh"
failures=0

expect() {  # expect STATUS DESCRIPTION COMMAND...
  local want=$1 what=$2; shift 2
  "$check" "$@" >/dev/null 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAIL: $what: status $got, expected $want"
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

expect 0 "a command without sockets passes" true
expect 7 "the command's own status is kept" bash -c 'exit 7'
expect 3 "a TCP connect to an IPv4 address fails, even refused" bash -c 'exec 3<>/dev/tcp/127.0.0.1/9'
expect 3 "a child process is traced too" bash -c 'bash -c "exec 3<>/dev/tcp/127.0.0.1/9"; true'
if command -v python3 >/dev/null; then
  expect 3 "an unconnected UDP send to IPv6 fails" python3 -c \
    'import socket; socket.socket(socket.AF_INET6, socket.SOCK_DGRAM).sendto(b"x", ("::1", 9))'
  expect 0 "a local socket passes" python3 -c \
    'import socket
try: socket.socket(socket.AF_UNIX).connect("/nonexistent.sock")
except OSError: pass'
fi
[ "$failures" -eq 0 ]

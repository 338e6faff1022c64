#!/usr/bin/env bash
# Runs a command and fails if it, or any process it starts, tries to reach an IP address.
#
#   tools/checks/no_network.sh COMMAND [ARGS...]
#
# Every connect() is traced (and sendto/sendmsg/sendmmsg, which can reach an address without one, as an
# unconnected UDP socket does). A call naming an AF_INET or AF_INET6 address fails the check, whether
# or not the call succeeded: the attempt is the fault. Local sockets (AF_UNIX: the X server, the sound
# server, the session bus) are fine. Exit status: 3 when the network was touched (the offending calls
# are printed), otherwise the command's own status. Needs strace (Debian package "strace") and permission to ptrace.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 COMMAND [ARGS...]" >&2
  exit 2
fi
if ! command -v strace >/dev/null; then
  echo "no_network: strace is not installed (Debian package strace)" >&2
  exit 2
fi

trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

status=0
strace -f -qq -e trace=connect,sendto,sendmsg,sendmmsg -o "$trace" -- "$@" || status=$?

if hits=$(grep -E 'sa_family=AF_INET6?[,}]' "$trace"); then
  echo "no_network: the command tried to reach the network:" >&2
  printf '%s\n' "$hits" | head -20 >&2
  exit 3
fi
exit "$status"

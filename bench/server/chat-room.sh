#!/usr/bin/env bash
# A public room under load: starts hokm-server on two cores (two network threads, loopback
# only, fresh data folder) and runs hokm-load's chat-room scenario on four others: 1,000 sockets
# join one room and 10 of them write one message a second each; every socket times every
# message it hears. Prints delivery p50/p99/max and lost deliveries.
# Usage: chat-room.sh PATH/TO/hokm-server PATH/TO/hokm-load [SECONDS] [SOCKETS] [SENDERS]
set -euo pipefail

server=${1:?path to hokm-server}
load=${2:?path to hokm-load}
seconds=${3:-30}
sockets=${4:-1000}
senders=${5:-10}
data=$(mktemp -d /tmp/hokm-bench-XXXXXX)
log=$data/server.out
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$pid" ] && wait "$pid" 2>/dev/null; rm -rf "$data"' EXIT

[ "$(nproc)" -ge 3 ] || { echo "needs at least 3 cores" >&2; exit 1; }
taskset -c 0,1 "$server" --listen 127.0.0.1:0 --data "$data" --threads 2 >"$log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q '^listening on' "$log" && break
  sleep 0.1
done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
[ -n "$port" ] || { echo "server did not start" >&2; cat "$log" >&2; exit 1; }
last=$(( $(nproc) - 1 ))
taskset -c "2-$(( last < 5 ? last : 5 ))" "$load" --server "127.0.0.1:$port" --data "$data" --server-pid "$pid" \
  --scenario chat-room --players "$sockets" --senders "$senders" --seconds "$seconds" --threads 4 --ramp-ms 2000 | tail -n 1

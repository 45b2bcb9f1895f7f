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
. "$(dirname "$0")/start-server.sh"

[ "$(nproc)" -ge 3 ] || { echo "needs at least 3 cores" >&2; exit 1; }
start_server "$server" 0,1 2
last=$(( $(nproc) - 1 ))
taskset -c "2-$(( last < 5 ? last : 5 ))" "$load" --server "127.0.0.1:$port" --data "$data" --server-pid "$pid" \
  --scenario chat-room --players "$sockets" --senders "$senders" --seconds "$seconds" --threads 4 --ramp-ms 2000 | tail -n 1

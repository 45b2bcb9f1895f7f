#!/usr/bin/env bash
# 1,000 accounts claim their daily reward in the same instant: starts hokm-server
# with two network threads on two cores and a fresh data folder (loopback only),
# then hokm-load fires every account's claim at once and reads every wallet back.
# Prints how many accounts were paid exactly once and the claims' p50/p99.
# Usage: daily-claims.sh PATH/TO/hokm-server PATH/TO/hokm-load [ACCOUNTS] [CLAIMS_PER_ACCOUNT]
set -euo pipefail

server=${1:?path to hokm-server}
load=${2:?path to hokm-load}
accounts=${3:-1000}
copies=${4:-1}
data=$(mktemp -d /tmp/hokm-bench-XXXXXX)
log=$data/server.out
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

cores=$(nproc)
server_cores=0; load_cores=0
if [ "$cores" -ge 4 ]; then server_cores=0,1; load_cores=2-$((cores - 1)); fi
taskset -c "$server_cores" "$server" --listen 127.0.0.1:0 --data "$data" --threads 2 >"$log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q '^listening on' "$log" && break
  sleep 0.1
done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
[ -n "$port" ] || { echo "server did not start" >&2; cat "$log" >&2; exit 1; }

taskset -c "$load_cores" "$load" --server "127.0.0.1:$port" --data "$data" --players "$accounts" \
  --daily-claims "$copies" --threads 2

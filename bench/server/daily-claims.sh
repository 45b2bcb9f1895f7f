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
. "$(dirname "$0")/start-server.sh"
split_cores
start_server "$server" "$server_cores" 2

taskset -c "$load_cores" "$load" --server "127.0.0.1:$port" --data "$data" --players "$accounts" \
  --daily-claims "$copies" --threads 2

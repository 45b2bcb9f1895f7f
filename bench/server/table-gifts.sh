#!/usr/bin/env bash
# TABLES custom tables of four players, started and joined as the lobby does it; every player
# then sends an emoji or a gift about once a second for SECONDS. Prints the p50/p99 of one
# relay reaching each of the other three players. hokm-server: two network threads, two cores.
# Usage: table-gifts.sh PATH/TO/hokm-server PATH/TO/hokm-load [TABLES] [SECONDS]
set -euo pipefail

server=${1:?path to hokm-server}
load=${2:?path to hokm-load}
tables=${3:-250}
seconds=${4:-20}
. "$(dirname "$0")/start-server.sh"
split_cores
start_server "$server" "$server_cores" 2

taskset -c "$load_cores" "$load" --server "127.0.0.1:$port" --data "$data" --gift-tables "$tables" \
  --seconds "$seconds" --threads 2

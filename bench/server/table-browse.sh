#!/usr/bin/env bash
# list_tables with TABLES open tables (one to four players each) while B players browse, each
# refreshing every 3 s as the table browser does, for B in BROWSERS (a fresh server each):
# hokm-server with two network threads on two cores, hokm-load on the others. Prints, per B, the
# p50/p99 of a list, its bytes on the wire and the server's CPU per list and in all.
# Usage: table-browse.sh PATH/TO/hokm-server PATH/TO/hokm-load [TABLES] [SECONDS] [BROWSERS...]
set -euo pipefail

server=${1:?path to hokm-server}
load=${2:?path to hokm-load}
tables=${3:-1000}
seconds=${4:-15}
shift $(( $# < 4 ? $# : 4 ))
browsers=("$@")
[ ${#browsers[@]} -gt 0 ] || browsers=(10 100 300)
. "$(dirname "$0")/start-server.sh"
split_cores
# Nobody holds a socket for the tables: they must not be closed as abandoned during the run.
settings='{"tables": {"away_close_ms": 86400000, "max_open_tables": 100000}}'

for b in "${browsers[@]}"; do
  (
    start_server "$server" "$server_cores" 2 "$settings"
    taskset -c "$load_cores" "$load" --server "127.0.0.1:$port" --data "$data" --server-pid "$pid" \
      --tables "$tables" --browsers "$b" --seconds "$seconds" --threads 2
  )
done

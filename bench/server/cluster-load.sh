#!/usr/bin/env bash
# Matches under load on a cluster: one PostgreSQL and one Redis (scripts/cluster services), N
# hokm-server nodes each pinned to two cores with two network threads, and hokm-load on the
# remaining cores spreading the players over every node (one tool process per 15,000 players,
# each under its descriptor limit). With DB=sqlite and one node the same load runs on SQLite
# alone. Prints each tool's summary, each node's RSS, and what PostgreSQL and Redis spent per
# finished match (CPU, transactions, rows written, Redis commands).
# Usage: cluster-load.sh PATH/TO/hokm-server PATH/TO/hokm-load [PLAYERS] [SECONDS] [NODES] [postgres|sqlite]
# CORES=FIRST-LAST keeps the whole run on those cores (default: all of them): the nodes take the
# first two each; PostgreSQL, Redis and the tools share the rest, or all of the range when fewer
# than two are left. ROUNDS=N plays the first stake's matches to N rounds (shorter matches, more
# of them done in a short run).
set -euo pipefail

server=${1:?path to hokm-server}
load=${2:?path to hokm-load}
players=${3:-30000}
seconds=${4:-90}
nodes=${5:-3}
db=${6:-postgres}
root=$(cd "$(dirname "$0")/../.." && pwd)
[ "$db" = postgres ] || [ "$nodes" -eq 1 ] || { echo "sqlite serves one node only" >&2; exit 2; }
if [ -n "${CORES:-}" ]; then
  core_first=${CORES%-*} core_last=${CORES#*-}
  rest_first=$(( core_first + 2 * nodes ))  # two cores a node; the services share the tools' cores
  [ $(( core_last - rest_first + 1 )) -ge 2 ] || rest_first=$core_first
else
  core_first=0 core_last=$(( $(nproc) - 1 ))
  rest_first=$(( 2 * nodes + 2 ))  # two cores a node, two for PostgreSQL and Redis
fi
[ "$core_last" -ge "$rest_first" ] && [ "$core_last" -ge $(( core_first + 2 * nodes - 1 )) ] ||
  { echo "needs more cores than $core_first-$core_last" >&2; exit 1; }
tools_cores="$rest_first-$core_last"
services_cores=${CORES:+$tools_cores}
services_cores=${services_cores:-$core_first-$core_last}

dir=$(mktemp -d /tmp/hokm-cluster-load.XXXXXX)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  # LOG_DIR=DIR keeps the tools', the nodes', Redis's and PostgreSQL's logs.
  if [ -n "${LOG_DIR:-}" ]; then
    cp "$dir"/load*.log "$LOG_DIR" 2>/dev/null || true
    for n in "$dir"/node*; do cp "$n/server.log" "$LOG_DIR/$(basename "$n").log" 2>/dev/null || true; done
    cp "$dir/redis/redis.log" "$LOG_DIR" 2>/dev/null || true
    cp "${PG_DATA:-/nonexistent}/postgres.log" "$LOG_DIR" 2>/dev/null || true
  fi
  # A run on SQLite starts no services: its folder goes all the same.
  "$root/scripts/cluster" stop "$dir" >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT
ulimit -n "$(ulimit -Hn)"

redis_flag=() database_flag=()
if [ "$db" = postgres ]; then
  taskset -c "$services_cores" "$root/scripts/cluster" services "$dir" >/dev/null
  # shellcheck disable=SC1091
  . "$dir/services.env"
  database_flag=(--database "$PG_ADDRESS")
  [ "$nodes" -gt 1 ] && redis_flag=(--redis "$REDIS_URL")
fi
key=$(head -c 18 /dev/urandom | od -An -tx1 | tr -d ' \n')
secret=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')

ports=() node_pids=()
for n in $(seq "$nodes"); do
  mkdir -p "$dir/node$n"
  # The nodes of one cluster share the server key and the token secret.
  stakes=""
  [ -z "${ROUNDS:-}" ] || stakes=", \"table_configs\": [{\"round\": $ROUNDS}, {}, {}, {}]"
  (umask 077; printf '{"server_key": "%s", "token_secret": "%s"%s}\n' "$key" "$secret" "$stakes" >"$dir/node$n/config.json")
  PGPASSWORD="${PG_PASSWORD:-}" taskset -c "$(( core_first + 2 * n - 2 )),$(( core_first + 2 * n - 1 ))" "$server" --listen 127.0.0.1:0 \
    --data "$dir/node$n" --threads 2 "${database_flag[@]}" "${redis_flag[@]}" \
    >"$dir/node$n/out.log" 2>"$dir/node$n/server.log" &
  pids+=($!) node_pids+=($!)
done
for n in $(seq "$nodes"); do
  for _ in $(seq 100); do
    grep -q '^listening on' "$dir/node$n/out.log" && break
    sleep 0.1
  done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$dir/node$n/out.log")
  [ -n "$port" ] || { echo "node $n did not start" >&2; cat "$dir/node$n/server.log" >&2; exit 1; }
  ports+=("$port")
done

# What the services have spent so far: PostgreSQL's CPU (its processes' ticks), transactions and
# rows written; Redis's CPU and commands.
service_figures() {
  [ "$db" = postgres ] || { echo "0 0 0 0 0"; return; }
  local pg_ticks pg_counts redis_cpu redis_cmds
  local master
  master=$(head -1 "$PG_DATA/db/postmaster.pid")
  # The server and its live backends, and what its ended children spent.
  pg_ticks=$( { awk '{print $16 + $17}' "/proc/$master/stat"
    for p in "$master" $(pgrep -P "$master"); do awk '{print $14 + $15}' "/proc/$p/stat" 2>/dev/null || true; done
  } | awk '{s += $1} END {print s + 0}')
  pg_counts=$(PGPASSWORD="$PG_PASSWORD" psql -qtA -F' ' -h 127.0.0.1 -p "$PG_PORT" -U hokm postgres -c \
    "SELECT sum(xact_commit), sum(tup_inserted + tup_updated + tup_deleted) FROM pg_stat_database")
  redis_cpu=$(redis-cli -p "$REDIS_PORT" info cpu | awk -F: '/^used_cpu_(sys|user):/ {s += $2} END {print s}')
  redis_cmds=$(redis-cli -p "$REDIS_PORT" info stats | awk -F: '/^total_commands_processed:/ {print $2 + 0}')
  echo "$pg_ticks $pg_counts $redis_cpu $redis_cmds"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
servers=()
for port in "${ports[@]}"; do servers+=(--server "127.0.0.1:$port"); done
per_tool=15000
tools=$(( (players + per_tool - 1) / per_tool ))
tool_pids=()
for t in $(seq 0 $(( tools - 1 ))); do
  first=$(( t * per_tool ))
  count=$(( players - first < per_tool ? players - first : per_tool ))
  taskset -c "$tools_cores" "$load" "${servers[@]}" --server-key "$key" \
    --server-pid "${node_pids[0]}" --players "$count" --first-player "$first" --seconds "$seconds" --threads 3 \
    --think-ms 500:1500 --ramp-ms 30000 >"$dir/load$t.log" 2>&1 &
  tool_pids+=($!)
done
# The cost per match is taken over the steady part: from 10 s after the ramp to the end.
steady=40
sleep "$steady"
echo "load average at ${steady} s: $(cut -d' ' -f1-3 /proc/loadavg)"
read -r pg0 tx0 rows0 rcpu0 rcmd0 <<<"$(service_figures)"
for p in "${tool_pids[@]}"; do wait "$p" || true; done
read -r pg1 tx1 rows1 rcpu1 rcmd1 <<<"$(service_figures)"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

matches=0 steady_matches=0
for t in $(seq 0 $(( tools - 1 ))); do
  grep '^players=' "$dir/load$t.log" || { echo "tool $t:"; tail -5 "$dir/load$t.log"; }
  done_here=$(sed -n 's/^players=.* matches_done=\([0-9]*\) .*/\1/p' "$dir/load$t.log")
  done_before=$(sed -n "s/^  t=${steady}s .* matches_done=\([0-9]*\) .*/\1/p" "$dir/load$t.log")
  matches=$(( matches + ${done_here:-0} ))
  steady_matches=$(( steady_matches + ${done_here:-0} - ${done_before:-0} ))
done
for n in $(seq "$nodes"); do
  echo "node $n rss_mb=$(awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/${node_pids[$((n - 1))]}/status")"
done
echo "matches=$matches (after ${steady} s: $steady_matches)"
if [ "$db" = postgres ] && [ "$steady_matches" -gt 0 ]; then
  hz=$(getconf CLK_TCK)
  awk -v m="$steady_matches" -v pg="$(( pg1 - pg0 ))" -v hz="$hz" -v tx="$(( tx1 - tx0 ))" -v rows="$(( rows1 - rows0 ))" \
      -v rc="$rcpu0" -v rc1="$rcpu1" -v cmds="$(( rcmd1 - rcmd0 ))" 'BEGIN {
    printf "per match: postgres_cpu_ms=%.2f transactions=%.1f rows_written=%.1f redis_cpu_ms=%.2f redis_commands=%.1f\n",
      pg * 1000 / hz / m, tx / m, rows / m, (rc1 - rc) * 1000 / m, cmds / m }'
fi

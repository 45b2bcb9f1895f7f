#!/usr/bin/env bash
# Social reads on one server core: seeds a fresh data folder (100,000 players ranked on every
# leaderboard, one player with 50 friends), starts hokm-server with one network thread on core 0
# (loopback only) and drives two reads with wrk from the other cores:
#   GET /v2/leaderboard/Month?limit=50&owner_ids=RANDOM  (top 50 and a random player's own record)
#   GET /v2/friend?limit=100                             (the 50 friends of one player)
# Each read is timed at one connection (latency: the server's time plus loopback) and at 16
# (throughput). Usage: social-read.sh PATH/TO/hokm-server PATH/TO/hokm-social-seed [SECONDS]
set -euo pipefail

server=${1:?path to hokm-server}
seed=${2:?path to hokm-social-seed}
seconds=${3:-10}
ranked=100000
. "$(dirname "$0")/start-server.sh"

data=$(mktemp -d /tmp/hokm-bench-XXXXXX)
trap 'rm -rf "$data"' EXIT
"$seed" "$data/hokm.db" "$ranked" 50 >/dev/null
start_server "$server" 0 1
key=$(sed -n 's/^ *"server_key": "\([A-Za-z0-9]*\)".*/\1/p' "$data/config.json")
token=$(curl -s -u "$key:" -X POST "http://127.0.0.1:$port/v2/account/authenticate/custom?create=false" \
  -d '{"id":"bench-owner"}' | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
[ -n "$token" ] || { echo "authentication failed" >&2; exit 1; }
records=$(curl -s -H "Authorization: Bearer $token" "http://127.0.0.1:$port/v2/leaderboard/Month?limit=50&owner_ids=seed-000001" \
  | grep -o '"rank":' | wc -l)
friends=$(curl -s -H "Authorization: Bearer $token" "http://127.0.0.1:$port/v2/friend?limit=100" | grep -o '"state":0' | wc -l)
[ "$records" -eq 51 ] && [ "$friends" -eq 50 ] || { echo "seeded data not served ($records records, $friends friends)" >&2; exit 1; }

others=$(( $(nproc) > 1 ? 1 : 0 ))-$(( $(nproc) - 1 ))
# measure NAME PATH_EXPRESSION: the Lua expression gives each request's path.
measure() {
  local name=$1 path=$2 script=$data/read.lua
  cat >"$script" <<LUA
math.randomseed(7)
wrk.headers["Authorization"] = "Bearer $token"
request = function() return wrk.format("GET", $path) end
done = function(summary, latency, requests)
  io.write(string.format("%.0f %.3f %.3f %d\n", summary.requests / (summary.duration / 1e6),
    latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
LUA
  read -r _ p50 p99 e1 < <(taskset -c "$others" wrk -t1 -c1 -d"${seconds}s" -s "$script" "http://127.0.0.1:$port" | tail -n 1)
  read -r rps _ _ e2 < <(taskset -c "$others" wrk -t2 -c16 -d"${seconds}s" -s "$script" "http://127.0.0.1:$port" | tail -n 1)
  echo "$name: p50 $p50 ms, p99 $p99 ms at 1 connection; $rps requests/s at 16 connections on 1 server core; errors $((e1 + e2))"
}
measure "leaderboard Month, top 50 + own record among $ranked ranked" \
  "string.format('/v2/leaderboard/Month?limit=50&owner_ids=seed-%06d', math.random(1, $ranked))"
measure "friends list of a player with 50 friends" "'/v2/friend?limit=100'"

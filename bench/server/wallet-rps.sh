#!/usr/bin/env bash
# get_wallet_balance requests per second on one server core: starts hokm-server
# with one network thread on a fresh data folder (loopback only), opens a session
# and drives POST /v2/rpc/get_wallet_balance with wrk over kept-alive connections.
# Usage: wallet-rps.sh PATH/TO/hokm-server [SECONDS] [CONNECTIONS]
set -euo pipefail

server=${1:?path to hokm-server}
seconds=${2:-10}
connections=${3:-32}
# The server on core 0, the load generator on the others.
. "$(dirname "$0")/start-server.sh"
start_server "$server" 0 1

key=$(sed -n 's/^ *"server_key": "\([A-Za-z0-9]*\)".*/\1/p' "$data/config.json")
token=$(curl -s -u "$key:" -X POST "http://127.0.0.1:$port/v2/account/authenticate/custom?create=true" \
  -d '{"id":"bench-device"}' | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
[ -n "$token" ] || { echo "authentication failed" >&2; exit 1; }

script=$data/wallet.lua
cat >"$script" <<LUA
wrk.method = "POST"
wrk.headers["Authorization"] = "Bearer $token"
wrk.headers["Content-Type"] = "application/json"
done = function(summary, latency, requests)
  io.write(string.format("get_wallet_balance: %.0f requests/s on 1 server core, p50 %.2f ms, p99 %.2f ms, errors %d\n",
    summary.requests / (summary.duration / 1e6), latency:percentile(50) / 1000, latency:percentile(99) / 1000,
    summary.errors.status + summary.errors.connect + summary.errors.read + summary.errors.write + summary.errors.timeout))
end
LUA
others=$(( $(nproc) > 1 ? 1 : 0 ))-$(( $(nproc) - 1 ))
taskset -c "$others" wrk -t2 -c"$connections" -d"${seconds}s" -s "$script" \
  "http://127.0.0.1:$port/v2/rpc/get_wallet_balance" | tail -n 1

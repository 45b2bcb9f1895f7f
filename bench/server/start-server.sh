# Sourced by the server benchmarks: start_server SERVER DATA CORES THREADS starts hokm-server on
# those cores with a fresh loopback port and sets `pid` and `port`; server_key DATA prints its key.
# The caller's EXIT trap stops `pid`.

start_server() {
  local server=$1 data=$2 cores=$3 threads=$4 log=$2/server.out
  taskset -c "$cores" "$server" --listen 127.0.0.1:0 --data "$data" --threads "$threads" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    grep -q '^listening on' "$log" && break
    sleep 0.1
  done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
  [ -n "$port" ] || { echo "server did not start" >&2; cat "$log" >&2; exit 1; }
}

server_key() {
  sed -n 's/^ *"server_key": "\([A-Za-z0-9]*\)".*/\1/p' "$1/config.json"
}

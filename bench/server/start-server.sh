# Sourced by the server benchmarks. start_server BINARY CORES THREADS [SETTINGS] starts hokm-server
# on a fresh data folder (loopback, a free port) pinned to CORES with THREADS network threads, with
# SETTINGS (JSON) as its config.json when given, waits for it to listen and sets data, pid and port;
# the server and the folder go when the script (or subshell) exits. A caller that prepares the
# folder first (a seeded database) sets `data` before the call.
start_server() {
  data=${data:-$(mktemp -d /tmp/hokm-bench-XXXXXX)}
  local log=$data/server.out
  trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT
  if [ -n "${4:-}" ]; then printf '%s\n' "$4" >"$data/config.json"; chmod 600 "$data/config.json"; fi
  taskset -c "$2" "$1" --listen 127.0.0.1:0 --data "$data" --threads "$3" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    grep -q '^listening on' "$log" && break
    sleep 0.1
  done
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
  [ -n "$port" ] || { echo "server did not start" >&2; cat "$log" >&2; exit 1; }
}

# split_cores sets server_cores (0,1) and load_cores (the rest) on four cores or more; on fewer
# both share core 0.
split_cores() {
  local cores
  cores=$(nproc)
  server_cores=0; load_cores=0
  if [ "$cores" -ge 4 ]; then server_cores=0,1; load_cores=2-$((cores - 1)); fi
}

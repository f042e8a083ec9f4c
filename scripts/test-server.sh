# Sourced by test.sh: a Firebird server on loopback for the tests of two
# desktops, with an account of its own whose password is made for this run.
# The server is the Firebird the machine's release installs (3.0 on Debian
# 12, 4.0 on Debian 13), each with its own security database.
if [ -d /etc/firebird/4.0 ]; then
  firebird_version=4.0 security_db=/var/lib/firebird/4.0/system/security4.fdb
else
  firebird_version=3.0 security_db=/var/lib/firebird/3.0/system/security3.fdb
fi
server_pid=""

start_test_server() {
  export VX_TEST_DB_USER=VXTEST
  export VX_TEST_DB_PASSWORD
  VX_TEST_DB_PASSWORD=$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
  local statement="CREATE OR ALTER USER VXTEST PASSWORD '$VX_TEST_DB_PASSWORD' USING PLUGIN Srp;"
  # Straight into the security database; when a server already holds it (the
  # machine's own service), through that server with the machine's SYSDBA.
  if ! echo "$statement" | isql-fb -q -bail -user SYSDBA "$security_db" >/dev/null 2>&1; then
    local ISC_PASSWORD=""
    # shellcheck disable=SC1091
    [ -r "/etc/firebird/$firebird_version/SYSDBA.password" ] &&
      source "/etc/firebird/$firebird_version/SYSDBA.password"
    local scratch
    scratch=$(mktemp -u /tmp/vx-users-XXXXXX.fdb)
    echo "CREATE DATABASE 'localhost:$scratch' USER 'SYSDBA' PASSWORD '$ISC_PASSWORD';
          $statement COMMIT; DROP DATABASE;" | isql-fb -q -bail >/dev/null
  fi
  if ! (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null; then
    /usr/sbin/firebird >/dev/null 2>&1 &
    server_pid=$!
    for _ in $(seq 50); do
      (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null && break
      sleep 0.1
    done
  fi
  export VX_TEST_SERVER=localhost
}

# Seconds the server started here gets to end on SIGTERM before it is killed:
# a server that ignored SIGTERM once kept a whole CI run waiting.
stop_grace_seconds=10

# True while the process runs (a zombie waiting to be reaped has ended).
process_running() {
  local stat
  read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ] && [ "${stat%% *}" != X ]
}

stop_test_server() {
  [ -n "$server_pid" ] || return 0
  kill -TERM "$server_pid" 2>/dev/null || true
  local deadline=$((SECONDS + stop_grace_seconds))
  while [ "$SECONDS" -lt "$deadline" ] && process_running "$server_pid"; do
    sleep 0.1
  done
  if process_running "$server_pid"; then
    echo "The test server (process $server_pid) did not end on SIGTERM; killing it." >&2
    kill -KILL "$server_pid" 2>/dev/null || true
  fi
  wait "$server_pid" 2>/dev/null || true
  server_pid=""
}

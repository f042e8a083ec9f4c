#!/usr/bin/env bash
# check-fresh-machine.sh [12|13]: run by hand, as root, whenever a dependency
# changes (never by CI). A machine that has run earlier builds passes where a
# fresh one fails, so this makes a clean root of Debian 12 (bookworm, the
# default) or 13 (trixie) with debootstrap --variant=minbase in a temporary
# folder, copies this checkout into it, runs the README's test command
# (scripts/test.sh) inside it through chroot, then the build a person makes
# first (cmake -S . -B build: Release, with the tests, and the benchmarks too)
# with warnings as errors, since the optimiser warns of things the test build
# (-O0) never sees, then the same build with the release's own Clang and with
# the newest Clang the release's main archive packages (the root has no
# security updates), and removes the root whatever happened. The root gets
# a mount namespace of its own, so nothing it mounts outlives it. Its
# packages are installed first (scripts/install-deps.sh, the first step of
# the test command) with the machine's network; the test
# command then runs in a network namespace of its own, so that its test
# server listens on its own loopback and not on a server this machine may
# run.
#
# The Debian mirror is the one this machine's own apt sources name for
# bookworm or trixie (one-line sources in /etc/apt/sources.list and
# sources.list.d/*.list, or deb822 stanzas in sources.list.d/*.sources); a
# mirror carries both releases.
#
# Environment: VX_DEBIAN_MIRROR (another mirror than the machine's),
# VX_CHECK_CPUS (for example 0-2: the processors the build and the tests may
# use, which also sets their job count), VX_CHECK_KEEP=1 keeps the root for a
# look after a failure.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

case "${1:-12}" in
  12 | bookworm) release=12 suite=bookworm ;;
  13 | trixie) release=13 suite=trixie ;;
  *)
    echo "Usage: $0 [12|13]: the Debian release of the clean root (12, bookworm, by default)." >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "Run $0 as root: it makes a Debian root with debootstrap and enters it with chroot." >&2
  exit 1
fi
if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

# The first "deb" source of this machine for the suite bookworm or trixie: its
# address.
machine_mirror() {
  local lists=() stanzas=() file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && lists+=("$file")
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && stanzas+=("$file")
  done
  {
    # deb [option=value ...] address suite components
    [ ${#lists[@]} -eq 0 ] || awk '
      $1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        if ($(i + 1) == "bookworm" || $(i + 1) == "trixie") print $i
      }' "${lists[@]}"
    # Types: deb / URIs: address ... / Suites: bookworm ... (Enabled: no skipped)
    [ ${#stanzas[@]} -eq 0 ] || awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && suites ~ /(^| )(bookworm|trixie)( |$)/ && enabled != "no")
          print uri
        types = suites = uri = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { flush(); next }
      tolower($1) == "types:" { $1 = ""; types = $0 }
      tolower($1) == "suites:" { $1 = ""; suites = $0 }
      tolower($1) == "uris:" { uri = $2 }
      tolower($1) == "enabled:" { enabled = tolower($2) }
      END { flush() }' "${stanzas[@]}"
  } | head -n 1
}

mirror=${VX_DEBIAN_MIRROR:-$(machine_mirror)}
if [ -z "$mirror" ]; then
  echo "No Debian bookworm or trixie mirror in this machine's apt sources; set VX_DEBIAN_MIRROR." >&2
  exit 1
fi
root=$(mktemp -d /var/tmp/vx-fresh-machine-XXXXXX)
# The root's "/" is every user's, as on a machine: a package's scripts run
# programs as its own account (Firebird 4's server package does).
chmod 755 "$root"
log=$root.log

remove_root() {
  local status=$?
  if [ "${VX_CHECK_KEEP:-0}" = 1 ] && [ "$status" -ne 0 ]; then
    echo "The root stays in $root, its log in $log (VX_CHECK_KEEP=1)." >&2
    return
  fi
  # Mounts made inside the namespaces are already gone; this only guards a
  # root whose namespace did not start.
  umount -R "$root/dev" "$root/proc" "$root/sys" 2>/dev/null || true
  rm -rf --one-file-system "$root"
  rm -f "$log"
}
trap remove_root EXIT

echo "Making a Debian $release ($suite, minbase) root in $root from $mirror; log in $log"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$log" 2>&1 ||
  { tail -20 "$log" >&2; exit 1; }
cp /etc/resolv.conf "$root/etc/resolv.conf"
# What every installed machine has and a bare root lacks: the tests reach
# their server as "localhost".
printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
# The root shares this machine's processes: a package's scripts must start or
# stop no service, or installing the database server inside would stop the one
# this machine runs.
printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
chmod 755 "$root/usr/sbin/policy-rc.d"

# The checkout as it stands: tracked files and new ones not ignored, without
# any build folder.
mkdir -p "$root/src/vertexa"
git -C "$here" ls-files -z --cached --others --exclude-standard |
  (cd "$here" && tar --null -T - -cf - --ignore-failed-read) | tar -xf - -C "$root/src/vertexa"

cpus=()
[ -n "${VX_CHECK_CPUS:-}" ] && cpus=(taskset -c "$VX_CHECK_CPUS")

# Inside a new mount namespace (and a network one with --net, whose loopback
# is brought up): the kernel's file systems mounted into the root, then a
# command as root in a clean environment.
in_root() {
  local command=$1 loopback=:
  shift
  [ "$*" = --net ] && loopback='ip link set lo up'
  unshare --mount --propagation private "$@" bash -euo pipefail -c "
    $loopback
    mount -t proc proc '$root/proc'
    mount -t sysfs sysfs '$root/sys'
    mount --rbind /dev '$root/dev'
    mount -t tmpfs tmpfs '$root/dev/shm'
    ${cpus[*]} chroot '$root' /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      bash -c 'cd /src/vertexa && $command'
  "
}

# The build a person makes first, in the folder given, with the compiler the
# environment names.
release_build() {
  echo "cmake -S . -B $1 -DVX_BENCH=ON -DVX_WARNINGS_AS_ERRORS=ON >/dev/null &&
    cmake --build $1 --parallel \$(nproc)"
}

# The same with a Clang: clang (the release's own) or clang-N. The compiler,
# and its runtime, are installed as the README says: by install-deps.sh,
# naming it in CXX.
clang_build() {
  local suffix=${1#clang}
  echo "export CC=clang$suffix CXX=clang++$suffix && scripts/install-deps.sh &&
    $(release_build "build-clang$suffix")"
}

# The newest Clang the root's release packages: clang-N, N the highest.
newest_clang() {
  in_root 'apt-cache pkgnames clang- | grep -E "^clang-[0-9]+$" | cut -d- -f2 | sort -n | tail -n 1'
}

# Runs a step in the root and says how it went and how long it took.
step() {
  local name=$1 started=$SECONDS status=0
  shift
  in_root "$@" || status=$?
  local took="$(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s"
  if [ "$status" -eq 0 ]; then
    echo "Fresh machine: $name passed ($took)."
  else
    echo "Fresh machine: $name failed (exit status $status, $took)." >&2
  fi
  return "$status"
}

status=0
step "scripts/install-deps.sh" scripts/install-deps.sh || status=$?
[ "$status" -eq 0 ] && { step "scripts/test.sh" scripts/test.sh --net || status=$?; }
[ "$status" -eq 0 ] && { step "the Release build" "$(release_build build)" || status=$?; }
[ "$status" -eq 0 ] && { step "the Release build with clang" "$(clang_build clang)" || status=$?; }
if [ "$status" -eq 0 ]; then
  newest=clang-$(newest_clang)
  step "the Release build with $newest" "$(clang_build "$newest")" || status=$?
fi
exit "$status"

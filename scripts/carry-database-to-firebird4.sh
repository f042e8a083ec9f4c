#!/usr/bin/env bash
# carry-database-to-firebird4.sh <database file>...: on Debian 13, carries the
# databases Debian 12's Firebird 3 wrote (on-disk structure 12, which Firebird
# 4 does not open) across to Firebird 4's structure (13), with every row.
#
# Each file is backed up by Firebird 3's engine and restored by Firebird 4's
# into a new file beside it; once every table of the new file holds as many
# rows as the old one's, the new file takes the old one's name, owner and
# owner-only permissions, and the old file stays beside it as
# <file>.firebird3. A file already of Firebird 4 is left as it is. Nothing is
# changed in a file that fails.
#
# Run it with the system closed, as the user the files belong to, or as
# root. Firebird 3's tools and engine, which Debian 13 packages beside
# Firebird 4's and runs through its version wrapper (gbak --fb-ver 3.0), are
# installed when missing, which needs root once.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "Usage: $0 <database file>... (for example build/bin/MERIVOX.GDB build/bin/CONFIG.GDB)" >&2
  exit 2
fi

firebird3_packages=(firebird3.0-utils firebird3.0-server-core)

# The on-disk structure's major version of a database file: the header page's
# type (1) first, then the version, the engine's flag bit set, at byte 18.
structure_of() {
  local bytes
  read -ra bytes <<<"$(od -An -tu1 -w20 -N20 "$1")"
  if [ "${#bytes[@]}" -ne 20 ] || [ "${bytes[0]}" -ne 1 ] || [ $((bytes[19] & 128)) -eq 0 ]; then
    echo 0
  else
    echo "${bytes[18]}"
  fi
}

install_firebird3() {
  local missing=() p
  for p in "${firebird3_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  if [ "$(id -u)" -ne 0 ]; then
    echo "Firebird 3's tools are missing (${missing[*]}): run this script once as root." >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Every table of a database with its count of rows, one "TABLE count" a line,
# in the order of their names, read by the Firebird version given.
row_counts() {
  isql_of "$1" "$2" <<'SQL'
set heading off;
set term ^;
execute block returns (line varchar(100)) as
  declare name varchar(63);
  declare counted bigint;
begin
  for select trim(rdb$relation_name) from rdb$relations
      where coalesce(rdb$system_flag, 0) = 0 and rdb$view_blr is null
        and coalesce(rdb$relation_type, 0) = 0
      order by 1 into :name do
  begin
    execute statement 'select count(*) from "' || replace(name, '"', '""') || '"' into :counted;
    line = name || ' ' || counted;
    suspend;
  end
end^
SQL
}

# isql of the Firebird version given on the database file, embedded; the
# lines it prints without their trailing blanks, and no empty line.
isql_of() {
  isql-fb --fb-ver "$1" -q -bail -user SYSDBA "$2" | sed -e 's/[[:space:]]*$//' -e '/^$/d'
}

carry() {
  local file=$1
  if [ ! -f "$file" ] || [ ! -r "$file" ]; then
    echo "$file: no such file, or it cannot be read." >&2
    return 1
  fi
  local structure
  structure=$(structure_of "$file")
  case "$structure" in
    13)
      echo "$file: already a database of Firebird 4; left as it is."
      return 0
      ;;
    12) ;;
    0)
      echo "$file: not a Firebird database file." >&2
      return 1
      ;;
    *)
      echo "$file: a database of on-disk structure $structure, which this script does not carry." >&2
      return 1
      ;;
  esac
  if [ -e "$file.firebird3" ]; then
    echo "$file: $file.firebird3 is there already; move it away first." >&2
    return 1
  fi

  local work
  work=$(mktemp -d "$(dirname "$file")/.carry-XXXXXX") || return 1
  if carry_into "$file" "$work"; then
    rm -rf "$work"
  else
    rm -rf "$work"
    echo "$file: nothing was changed." >&2
    return 1
  fi
}

# The steps of carry, in the folder `work` beside the file; the first that
# fails ends them.
carry_into() {
  local file=$1 work=$2 kept=$1.firebird3
  echo "$file: backing up with Firebird 3..."
  gbak --fb-ver 3.0 -b -g -user SYSDBA "$file" "$work/backup.fbk" || return 1
  echo "$file: restoring with Firebird 4..."
  gbak --fb-ver 4.0 -c -user SYSDBA "$work/backup.fbk" "$work/database" || return 1
  row_counts 3.0 "$file" >"$work/counts-3" || return 1
  row_counts 4.0 "$work/database" >"$work/counts-4" || return 1
  if ! diff "$work/counts-3" "$work/counts-4" >&2; then
    echo "$file: the restored database does not hold the same rows." >&2
    return 1
  fi
  chmod 600 "$work/database" || return 1
  if [ "$(id -u)" -eq 0 ]; then
    chown --reference="$file" "$work/database" || return 1
  fi
  mv "$file" "$kept" || return 1
  if ! mv "$work/database" "$file"; then
    mv "$kept" "$file"
    return 1
  fi
  echo "$file: carried to Firebird 4, $(wc -l <"$work/counts-4") tables with all their rows;" \
    "the Firebird 3 file stays as $kept."
}

install_firebird3
status=0
for file in "$@"; do
  carry "$file" || status=1
done
exit "$status"

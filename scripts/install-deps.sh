#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need,
# under the names of the Debian release the machine runs (12, bookworm, or
# 13, trixie). Idempotent: installs only what is missing, with one
# `apt-get update`.
set -euo pipefail

# shellcheck disable=SC1091
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "$release" in
  bookworm)
    # Firebird 3, the engine and client Debian 12 ships; Qt's OpenGL
    # headers, which Qt Charts' CMake files ask for, in a package of their own.
    firebird=3.0
    release_packages=(libqt6opengl6-dev)
    release_clang=14
    ;;
  trixie)
    # Firebird 4: Debian 13's client library is Firebird 4's, made for its
    # engine (see the README). Qt's OpenGL headers come with qt6-base-dev;
    # libxlsxwriter's pkg-config file asks for minizip's.
    firebird=4.0
    release_packages=(libminizip-dev)
    release_clang=19
    ;;
  *)
    echo "This machine runs '${release:-an unknown release}': the project installs its" \
      "packages on Debian 12 (bookworm) and Debian 13 (trixie)." >&2
    exit 1
    ;;
esac

packages=(
  # make: CMake's default generator, for a build made by hand (cmake -S . -B
  # build); the scripts build with ninja.
  cmake g++ make ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-charts-dev
  qt6-translations-l10n
  "firebird$firebird-server" "firebird$firebird-server-core" "firebird$firebird-utils"
  firebird-dev libfbclient2
  "${release_packages[@]}"
  libzint-dev libxlsxwriter-dev libsodium-dev libcurl4-openssl-dev zlib1g-dev
  libgtest-dev googletest libbenchmark-dev libzbar-dev
  poppler-utils unzip xvfb xauth openssl cups-client
  # The real desktops the placement test runs the windows on: Xvfb under the
  # window managers of LXDE (openbox), Xfce (xfwm4), the X11 one nearest
  # GNOME's (metacity) and KDE Plasma's (KWin, with its Breeze decoration),
  # each with a session bus of its own; Qt's gtk3 platform theme, through
  # which a GNOME desktop gives the programs its font (a Plasma desktop gives
  # it through Qt's own KDE theme); and the X library the test reads the
  # window frames with and its panel reserves its strip with.
  openbox xfwm4 metacity kwin-x11 kwin-style-breeze dbus-daemon dbus-session-bus-common
  qt6-gtk-platformtheme libxcb1-dev
  # The proportional sans the windows are laid out in (with only the
  # Liberation fonts, fontconfig answers "sans-serif" with Liberation Mono),
  # the fonts the reports name, and the desktops' fonts the on-screen test
  # lays every window out in (GNOME's Cantarell, Plasma's Noto Sans, which
  # fontconfig then also gives where a desktop gives none).
  fonts-dejavu-core fonts-liberation fonts-cantarell fonts-noto-core
)

# A build with Clang (CXX=clang++, the release's own, or clang++-N) needs
# the compiler and, for the test command's sanitizers, its runtime.
compiler=$(basename "${CXX:-}")
case "$compiler" in
  clang++) packages+=(clang "libclang-rt-$release_clang-dev") ;;
  clang++-[0-9]*) packages+=("clang-${compiler#clang++-}" "libclang-rt-${compiler#clang++-}-dev") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}; run this script as root." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  # The server package must not ask for a password nor start a service here.
  echo "firebird$firebird-server shared/firebird/enabled boolean false" | debconf-set-selections
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

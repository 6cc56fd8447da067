#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  cmake ninja-build g++ ccache pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-translations-l10n libgl-dev \
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server \
  libzint-dev libxlsxwriter-dev \
  libgtest-dev googletest \
  xvfb xauth imagemagick poppler-utils fonts-dejavu-core
# The packaged server starts itself on install; the program works embedded and
# the tests start their own server on a private port.
if command -v systemctl >/dev/null 2>&1; then $SUDO systemctl stop firebird3.0 2>/dev/null || true; fi
$SUDO pkill -x firebird 2>/dev/null || true

#!/usr/bin/env bash
# Installs what is needed, builds, creates the demo database and starts the
# program on it as the family's main program would (company 1, group 1, SYSDBA).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
mkdir -p demo
if [ ! -f demo/demo.fdb ]; then build/bin/crear-base-datos "$PWD/demo/demo.fdb" --demo; fi
exec build/bin/ModuloAlmacenesZembrios 1 1 "$PWD/demo/demo.fdb" 1 SYSDBA masterkey 0

#!/usr/bin/env bash
# Builds the program and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build release velumo velumo-data
exec "$build_folder/bin/velumo" "$@"

#!/usr/bin/env bash
# Builds and runs the benchmark. Arguments go to it, for example --benchmark_filter=lookup.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build release velumo-bench >&2
exec "$build_folder/bin/velumo-bench" "$@"

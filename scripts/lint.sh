#!/usr/bin/env bash
# Runs clang-tidy on the given sources, or on all of the program and its tools.
set -euo pipefail
source "$(dirname "$0")/common.sh"

install_packages "${build_packages[@]}" clang-tidy
cd "$root"
cmake --preset lint >/dev/null
(($#)) || set -- $(find src tools -name '*.cpp')
printf '%s\0' "$@" | xargs -0 -n 1 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    clang-tidy -p build-lint --quiet --extra-arg=-Wno-unknown-warning-option --extra-arg=-fno-caret-diagnostics

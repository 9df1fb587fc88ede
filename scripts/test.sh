#!/usr/bin/env bash
# Builds and runs all tests; with --sanitize, under the sanitizers. Further arguments go to ctest.
set -euo pipefail
source "$(dirname "$0")/common.sh"

preset=release
if [[ ${1-} == --sanitize ]]; then
    preset=sanitize
    shift
fi

install_packages "${build_packages[@]}" "${test_packages[@]}"
build $preset
ctest --test-dir "$build_folder" --output-on-failure --no-tests=error \
    --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"

#!/usr/bin/env bash
# Formats the C++ sources; with --check, only reports those that need it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

mode=(-i)
[[ ${1-} != --check ]] || mode=(--dry-run --Werror)

install_packages clang-format
cd "$root"
find bench src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 -n 40 -P "$(nproc)" clang-format "${mode[@]}"

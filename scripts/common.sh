# Shared by the scripts beside it: the Debian packages that the project needs, and the build.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(
    g++ cmake ninja-build pkg-config ccache mold
    qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
    libsqlite3-dev mdbtools-dev libgsf-1-dev libcurl4-openssl-dev libsodium-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

# Programs that judge our files and windows in the tests.
test_packages=(
    mdbtools python3-xlrd python3-xlwt python3-pyftpdlib poppler-utils xvfb xauth xdotool
)

# Installs those of the given packages that are missing.
install_packages() {
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    ((EUID == 0)) || as_root=(sudo)
    echo "Installing ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET...] builds the targets, or everything, into $build_folder.
build() {
    local preset=$1
    shift
    build_folder=$root/build
    [[ $preset == release ]] || build_folder+=-$preset
    install_packages "${build_packages[@]}"
    [[ -f $build_folder/build.ninja ]] || cmake -S "$root" --preset "$preset"
    cmake --build "$build_folder" ${1:+--target "$@"}
}

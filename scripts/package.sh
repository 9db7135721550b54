#!/usr/bin/env bash
# Builds the Debian package kalmo-konfigurator_<version>-1_<arch>.deb in build/
# with CPack: the window, the command line kalmo, kalmo-sim, the desktop entry
# and icon, AppStream metadata, the manual page, the bash completion. Install it with
#     apt-get install ./build/kalmo-konfigurator_*.deb
# Checks it with lintian when lintian is installed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
cmake --build build --target kalmo-konfigurator kalmo kalmo-sim kalmo_package_docs kalmo_bash_completion
(cd build && cpack -G DEB)

deb=$(ls -t build/kalmo-konfigurator_*.deb | head -n 1)
echo "Package: $deb"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$deb"
else
    echo "lintian is not installed: apt-get install lintian to check the package"
fi

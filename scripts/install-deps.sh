#!/usr/bin/env bash
# Installs the Debian packages the configurator, its simulator and its tests need,
# and only those that are missing. Run as root on Debian 12.
set -euo pipefail

packages=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-serialport-dev qt6-svg-dev libgl-dev
    libcurl4-openssl-dev libtomlplusplus-dev
    fonts-dejavu-core
    poppler-utils
    xvfb xauth
    socat iproute2 util-linux
    python3 python3-aiosmtpd
    clang libclang-rt-14-dev llvm lld
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds and starts KALMO X Konfigurator.
# Without a display the pages are rendered to PNG files instead.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    out="$here/screenshots"
    echo "No display here: rendering the configurator's pages to $out instead."
    export QT_QPA_PLATFORM=offscreen
    export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
    "$here/build/tools/kalmo-render-pages" "$out" --reveal --lan --sample-modules
    exit 0
fi
exec "$here/build/src/kalmo-konfigurator"

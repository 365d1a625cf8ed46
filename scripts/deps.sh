#!/bin/sh
# Installs the Debian packages the build, the program and the tests need, when any is missing.
set -e
PKGS="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6printsupport6 libqt6test6 \
libgl-dev libsqlite3-dev sqlite3 libsodium-dev libxlsxwriter-dev zlib1g-dev fonts-noto-cjk fonts-arphic-uming \
xdg-utils poppler-utils qt6-translations-l10n"
missing=""
for p in $PKGS; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends $missing
fi

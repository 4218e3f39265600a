#!/usr/bin/env bash
# Installs the Debian 12 packages that the build and the tests need, when any is missing.
set -euo pipefail
packages=(
    cmake ninja-build g++ pkg-config ccache python3
    qtbase5-dev qtbase5-dev-tools libqt5sql5-sqlite
    libsqlcipher-dev sqlcipher libkf5archive-dev zlib1g-dev libssl-dev openssl
    zip libglib2.0-bin gvfs dbus-bin dbus-daemon
    clang libclang-rt-14-dev lld
    libreoffice-writer-nogui libreoffice-calc-nogui
    nginx libnginx-mod-http-dav-ext
    qttranslations5-l10n
)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -qq
    # The tests run their own nginx on a free port; the packaged service is never used, and its
    # start during the install fails where port 80 is taken or no init runs. Deny it for the
    # install unless the machine already has a policy of its own.
    policy=/usr/sbin/policy-rc.d
    if [ ! -e "$policy" ]; then
        printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
        $SUDO chmod 755 "$policy"
        trap '$SUDO rm -f "$policy"' EXIT
    fi
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

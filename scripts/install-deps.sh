#!/usr/bin/env bash
# Installs the Debian packages the project builds, runs and tests with.
# Runs apt-get only for what is missing, so a second call costs nothing. Given package
# names, installs those instead (the packaging scripts name their own tools).
set -euo pipefail
packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgcab-dev libxml2-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev
  fonts-liberation fonts-dejavu-core poppler-utils xvfb xdg-utils cabextract
  libsodium-dev qt6-translations-l10n
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Instaluję pakiety: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

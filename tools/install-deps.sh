#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test.
# Only what is missing is installed; with sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libbullet-dev libopenal-dev libimgui-dev libstb-dev
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  googletest libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-noto-core fonts-droid-fallback fonts-thai-tlwg
  fonts-nanum
  xvfb xauth libgl1-mesa-dri sox
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

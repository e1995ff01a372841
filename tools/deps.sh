#!/usr/bin/env bash
# Installs every build and run-time dependency from Debian's packages.
# Does nothing when all of them are present already.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  lzma-dev libassimp-dev libosd-dev
  libvulkan-dev mesa-vulkan-drivers vulkan-validationlayers glslang-tools spirv-tools
  libstb-dev libtinyxml2-dev
  libx11-dev libx11-xcb-dev libxcb1-dev libxtst-dev xvfb
  fonts-dejavu-core fonts-liberation2 fonts-roboto-unhinted fonts-wqy-microhei fonts-lohit-deva locales
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${packages[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build needs, or names them when we cannot install.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsqlite3-dev rapidjson-dev libcurl4-openssl-dev libpng-dev libdeflate-dev libfreetype-dev
  fonts-dosis libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libssl-dev openjdk-17-jdk-headless sqlite3
  libsdl2-dev libsdl2-mixer-dev xvfb xauth
  clang-format  # the format check among the tests
  libspng-dev  # only the benchmark that weighs the PNG decoders against each other
)
if [[ "${WITH_CLANG:-0}" == 1 ]]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "missing Debian packages; install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

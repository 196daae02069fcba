# Installs with apt-get whatever the build, the tests and the program need and
# the machine lacks. Sourced by scripts/run and scripts/test.
velnor_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra
  libxml2-utils libcups2-dev poppler-utils locales
)

# Only scripts/fuzz needs these: clang and its fuzzer runtime.
velnor_fuzz_packages=(clang libclang-rt-14-dev)

# Installs the packages named (default: the build and test set) that the machine lacks.
velnor_install_deps() {
  local missing=()
  local p
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${velnor_packages[@]}")
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

#!/usr/bin/env bash
# Installs a build into a temporary folder, moves the installed tree elsewhere, then builds the
# hosts in hosts/ against it twice, through find_package(OvraCommLib) and through pkg-config,
# and runs them.
# Usage: install_check.sh BUILD_DIR C_COMPILER CXX_COMPILER C_FLAGS CXX_FLAGS LINKER_FLAGS
set -euo pipefail
build_dir="$1"
cc="$2"
cxx="$3"
c_flags="$4"
cxx_flags="$5"
linker_flags="$6"
hosts="$(cd "$(dirname "$0")/hosts" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake --install "$build_dir" --prefix "$work/staged" >/dev/null
# Nothing in the installed tree may remember where it was installed.
mv "$work/staged" "$work/tree"
prefix="$work/tree"

echo "== find_package(OvraCommLib)"
cmake -S "$hosts" -B "$work/cmake-hosts" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_C_FLAGS="$c_flags" \
  -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" >/dev/null
cmake --build "$work/cmake-hosts" >/dev/null
"$work/cmake-hosts/c_host"
"$work/cmake-hosts/cpp_host"

echo "== pkg-config OvraCommLib"
pc_dir="$(dirname "$(find "$prefix" -name OvraCommLib.pc)")"
export PKG_CONFIG_PATH="$pc_dir"
libdir="$(pkg-config --variable=libdir OvraCommLib)"
# shellcheck disable=SC2046,SC2086  # the flags are word lists
"$cc" $c_flags "$hosts/c_host.c" $(pkg-config --cflags --libs OvraCommLib) $linker_flags \
  -Wl,-rpath,"$libdir" -o "$work/c_host_pc"
# shellcheck disable=SC2046,SC2086
"$cxx" $cxx_flags "$hosts/cpp_host.cpp" $(pkg-config --cflags --libs OvraCommLib) $linker_flags \
  -Wl,-rpath,"$libdir" -o "$work/cpp_host_pc"
"$work/c_host_pc"
"$work/cpp_host_pc"

#!/usr/bin/env bash
# Installs a build into a fresh prefix, checks the installed programs' --version, and builds and
# runs tests/package/consumer against the prefix twice: with find_package(korvane CONFIG) and
# with pkg-config. The consumer also includes every public header of the installed rooms, as
# listed in the source tree, so a header that the install leaves out fails to compile.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
build='' work='' compiler=c++ flags='' version='' libdir=lib pkg_config='' hand=yes
while (($#)); do
  case $1 in
    --build) build=$2 ;;
    --work) work=$2 ;;
    --compiler) compiler=$2 ;;
    --flags) flags=$2 ;;
    --version) version=$2 ;;
    --libdir) libdir=$2 ;;
    --pkg-config) pkg_config=$2 ;;
    --hand) hand=$2 ;;
    *) echo "install_and_consume.sh: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2
done

fail() { echo "FAILED: $*" >&2; exit 1; }
# Runs a step quietly; shows its output when it fails.
quietly() {
  local log
  log=$(mktemp "$work/step-XXXXXX.log")
  "$@" >"$log" 2>&1 || { cat "$log" >&2; fail "$*"; }
}

rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix

echo "== cmake --install into $prefix"
quietly cmake --install "$build" --prefix "$prefix"

echo "== the installed programs' --version"
programs=(korvane)
[[ $hand == yes ]] && programs+=(korvane-hand)
for program in "${programs[@]}"; do
  out=$("$prefix/bin/$program" --version </dev/null) || fail "$program --version exits with $?"
  [[ $out == "$program $version" ]] || fail "$program --version printed '$out'"
  echo "$out"
done

# One #include line for each public header of the installed rooms.
all_headers=$work/all_headers.cpp
{
  echo '// Every public header of the installed rooms, compiled against the install alone.'
  (cd "$source_dir" && find core/include analysis/include engine/include -name '*.h' | sort) |
    sed 's|^[a-z]*/include/\(.*\)$|#include "\1"|'
  echo '#include "korvane/core/version.h"'
} >"$all_headers"
echo "($(grep -c '^#include' "$all_headers") headers)"

echo "== a CMake project: find_package(korvane CONFIG)"
# shellcheck disable=SC2086  # the flags are words
quietly cmake -S "$here/consumer" -B "$work/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$compiler" "-DCMAKE_CXX_FLAGS=$flags" "-DCMAKE_EXE_LINKER_FLAGS=$flags" \
  -DCMAKE_PREFIX_PATH="$prefix" -DKORVANE_PREFIX="$prefix" \
  -DKORVANE_EXPECTED_VERSION="$version" -DKORVANE_ALL_HEADERS="$all_headers"
quietly cmake --build "$work/cmake"
"$work/cmake/consumer" "$version" || fail "the consumer built with CMake"

if [[ -z $pkg_config ]]; then
  echo "== pkg-config is not installed: its half is left out"
  exit 0
fi
echo "== a plain compiler line: pkg-config --cflags --libs korvane"
export PKG_CONFIG_PATH=$prefix/$libdir/pkgconfig
pc_version=$("$pkg_config" --modversion korvane) || fail "pkg-config does not find korvane.pc"
[[ $pc_version == "$version" ]] || fail "korvane.pc has version $pc_version"
read -r -a cflags <<<"$("$pkg_config" --cflags korvane)"
read -r -a libs <<<"$("$pkg_config" --libs korvane)"
read -r -a extra <<<"$flags"
# The two sources at once: each spends its time on the evaluator's compile-time tables.
compile() { quietly "$compiler" -std=c++20 -O2 "${extra[@]}" "${cflags[@]}" -c "$1" -o "$2"; }
compile "$here/consumer/consumer.cpp" "$work/consumer.o" &
compile "$all_headers" "$work/all_headers.o" &
wait -n && wait -n || fail "the consumer does not compile with pkg-config's flags"
quietly "$compiler" "${extra[@]}" -o "$work/consumer-pc" "$work/consumer.o" "$work/all_headers.o" \
  "${libs[@]}"
"$work/consumer-pc" "$version" || fail "the consumer built with pkg-config"

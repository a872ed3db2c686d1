#!/usr/bin/env bash
# scripts/play with a build that fails (a stand-in cmake on PATH): every compiler message reaches the player, the
# progress lines are counted, and the script says what failed and exits 1 without starting the game.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"

fail() { echo "FAIL: $*"; echo "--- output:"; cat "$scratch/out"; exit 1; }

# $1: the stage that fails (configure or build)
run_with_failing() {
  cat > "$scratch/bin/cmake" <<STUB
#!/usr/bin/env bash
if [[ " \$* " == *" --build "* ]]; then
  [[ "$1" == build ]] || exit 0
  echo "[1/3] Building CXX object game.cpp.o"
  echo "game.cpp:12:5: error: 'frobnicate' was not declared in this scope"
  echo "[2/3] Building CXX object other.cpp.o"
  exit 1
fi
[[ "$1" == configure ]] && { echo "CMake Error: could not find SDL2"; exit 1; }
exit 0
STUB
  chmod +x "$scratch/bin/cmake"
  PATH="$scratch/bin:$PATH" MG_PLAY_SKIP_SETUP=1 MG_PLAY_BUILD_DIR="$scratch/build" "$root/scripts/play" \
    >"$scratch/out" 2>&1
}

run_with_failing build
status=$?
[[ $status -eq 1 ]] || fail "a failed build exits $status, not 1"
grep -q "game.cpp:12:5: error: 'frobnicate' was not declared" "$scratch/out" || fail "the compiler error is not shown"
grep -q "play: building 2/3" "$scratch/out" || fail "no progress line"
grep -q "play: building the game failed" "$scratch/out" || fail "the failure is not named"
grep -q "opening the game window\|playing the bundled content" "$scratch/out" && fail "the game started after a failed build"

run_with_failing configure
status=$?
[[ $status -eq 1 ]] || fail "a failed configuration exits $status, not 1"
grep -q "CMake Error: could not find SDL2" "$scratch/out" || fail "the configuration error is not shown"
grep -q "play: configuring the build failed" "$scratch/out" || fail "the failed configuration is not named"

echo "ok"

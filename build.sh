#!/bin/sh
# Lumentrax set-up: "./build.sh run" builds and starts the program with a demo project,
# "./build.sh test" builds and runs every test, "./build.sh tidy" checks every source file
# with clang-tidy (.clang-tidy; any finding fails). All install the Debian packages first.
# LX_JOBS sets the parallel jobs of the tests and of clang-tidy (default: every core).
set -eu
cd "$(dirname "$0")"
cmd=${1:-run}
build=${LX_BUILD_DIR:-build}
jobs=${LX_JOBS:-$(nproc)}
tools/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LX_BUILD_TYPE:-RelWithDebInfo}" ${LX_CMAKE_ARGS:-}
if [ "$cmd" = tidy ]; then
    # The compile commands of this build; of the build itself only the generated form
    # headers are needed.
    start=$(date +%s)
    cmake --build "$build" --target lxforms >/dev/null
    missing=$(git ls-files 'src/*.cpp' | while read -r f; do
        grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json" || echo "$f"
    done)
    if [ -n "$missing" ]; then
        echo "not in $build/compile_commands.json, so not checked:" $missing >&2
        exit 1
    fi
    log="$build/clang-tidy.log"
    if ! run-clang-tidy -p "$build" -j "$jobs" -quiet "$PWD/src/.*\.cpp\$" >"$log" 2>&1; then
        grep -E -A4 '(warning|error):' "$log" >&2 || tail -n 40 "$log" >&2
        echo "clang-tidy: findings above (whole output in $log)" >&2
        exit 1
    fi
    echo "clang-tidy: no findings in $(git ls-files 'src/*.cpp' | wc -l) files, $(($(date +%s) - start)) s"
    exit 0
fi
cmake --build "$build"
case "$cmd" in
run)
    demo="$build/demo/Demo.gpx"
    if [ -x "$build/lx-demo" ]; then
        "$build/lx-demo" --airdomo "$build/demo" --project "$demo" >/dev/null
        exec "$build/lumentrax" "$demo"
    fi
    exec "$build/lumentrax"
    ;;
test)
    cd "$build"
    exec ctest --output-on-failure -j"$jobs"
    ;;
*)
    echo "usage: $0 run|test|tidy" >&2
    exit 2
    ;;
esac

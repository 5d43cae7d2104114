#!/bin/sh
# Lumentrax set-up: "./build.sh run" builds and starts the program with a demo project,
# "./build.sh test" builds and runs every test. Both install the Debian packages first.
set -eu
cd "$(dirname "$0")"
cmd=${1:-run}
build=${LX_BUILD_DIR:-build}
tools/install-deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${LX_BUILD_TYPE:-RelWithDebInfo}" ${LX_CMAKE_ARGS:-}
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
    exec ctest --output-on-failure -j"$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

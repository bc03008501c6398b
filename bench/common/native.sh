# The benchmarks' native tree: release, no sanitizers, configured once in
# $BUILD_ROOT/bench-native. Sourced by the run.sh scripts after common.sh.
# shellcheck shell=bash

BENCH_NATIVE=$BUILD_ROOT/bench-native

# Configures the tree on first use and builds one benchmark target in it.
bench_native_build() {  # target
    if [ ! -f "$BENCH_NATIVE/build.ninja" ]; then
        cmake -S "$DORVEL_ROOT" -B "$BENCH_NATIVE" -G Ninja -DORV_DEPS_ROOT="$DEPS_ROOT" \
            -DCMAKE_BUILD_TYPE=Release -DORV_SANITIZE=OFF >/dev/null
    fi
    cmake --build "$BENCH_NATIVE" --target "$1" >/dev/null
}

#!/usr/bin/env bash
# Builds the headless preset's benchmarks and runs them, one program after another on one
# core. `./bench.sh REGEX` runs only the benchmarks whose names match (Google Benchmark's
# --benchmark_filter); further arguments go to every benchmark program.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

sunwire_ensure_packages "${SUNWIRE_BASE_PACKAGES[@]}" "${SUNWIRE_BENCH_PACKAGES[@]}"

benches=(core_bench tween_bench prefs_bench rope_bench growth_bench scene_bench)
echo "Configuring (headless)..."
cmake --preset headless >/dev/null
echo "Building the benchmarks..."
cmake --build --preset headless --target "${benches[@]}" -- --quiet

filter="${1:-.}"
shift || true
# One core for all of them, so that figures taken side by side share the same conditions.
pin=()
if command -v taskset >/dev/null 2>&1; then
    pin=(taskset -c "$(($(nproc) - 1))")
fi
for bench in "${benches[@]}"; do
    echo "== $bench"
    "${pin[@]}" "build/headless/bench/$bench" --benchmark_filter="$filter" "$@"
done

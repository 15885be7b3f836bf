#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and fuzzes each for SECONDS (default 60),
# all at once, one core each; inputs that crash or break an invariant go to
# build/fuzz/findings/<target>/ and the fuzzer goes on. Prints executions, coverage and
# findings per target.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(script content settings date prefs achievements)

packages=(clang-14 libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-4}"

# The targets' scratch files on a memory file system, so the store's syncs cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
out=build/fuzz/runs
mkdir -p "$out"
for t in "${targets[@]}"; do
    # The growing corpus stays in the build tree; the repository keeps only the seeds.
    mkdir -p "$out/$t/corpus" "$out/$t/findings"
    dict=()
    [ -f "fuzz/$t.dict" ] && dict=(-dict="fuzz/$t.dict")
    build/fuzz/fuzz/fuzz_"$t" "${dict[@]}" -fork=1 -ignore_crashes=1 -ignore_ooms=1 \
        -ignore_timeouts=1 -timeout=10 -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$out/$t/findings/" "$out/$t/corpus" "fuzz/corpus/$t" \
        >"$out/$t/log" 2>&1 &
done
wait

printf '%-10s %12s %8s %8s %9s\n' target executions cov ft findings
for t in "${targets[@]}"; do
    last=$(grep -aE '^#[0-9]+.*cov: ' "$out/$t/log" | tail -n 1 || true)
    execs=$(sed -nE 's/^#([0-9]+).*/\1/p' <<<"$last")
    cov=$(sed -nE 's/.*cov: ([0-9]+).*/\1/p' <<<"$last")
    ft=$(sed -nE 's/.*ft: ([0-9]+).*/\1/p' <<<"$last")
    findings=$(find "$out/$t/findings" -type f | wc -l)
    printf '%-10s %12s %8s %8s %9s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$findings"
done
echo "logs and findings: $out/<target>/"

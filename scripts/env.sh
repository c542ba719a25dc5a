# Build environment shared by the scripts (sourced). The compiler cache is keyed on paths
# relative to the checkout, so a fresh clone in another folder hits the cache this one filled.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${KORVESSA_BUILD_DIR:-$ROOT/build}"
export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1
export CCACHE_COMPILERCHECK=content
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-8G}"
# The cores the check plans for: what this machine has, unless set lower to try a small machine's
# plan (the sanitizer pass keeps to less below four).
CORES="${KORVESSA_CORES:-$(nproc)}"
# Below four cores the libraries are compiled without line tables (about a tenth of their compile
# time; back-traces then name functions, not lines): both build folders take the same setting, so
# the sanitizer pass's plain files come from the everyday build's compiler cache.
CHECK_DEBUG="-g1"
if (( CORES < 4 )); then CHECK_DEBUG="-g0"; fi
# Below four cores the benchmarks are neither built (a tenth of the build) nor run; every test
# still runs (bench/README.md).
BENCH="ON"
if (( CORES < 4 )); then BENCH="OFF"; fi
# The sanitizer pass of `.ci/run`: the core and money tests; below four cores the small pass, the
# record kit and the flows that move money (scripts/test_sanitize.sh), so a small machine's check
# still sanitizes the money rules.
SANITIZE="ON"
if (( CORES < 4 )); then SANITIZE="SMALL"; fi
# GCC's heap before its first collection: 2 GB where each of the build's jobs (ninja runs two
# more than the cores) has 4 GB of memory or more, as on two cores; GCC's own 128 MB elsewhere.
MEMORY_KB="$(awk '/^MemTotal:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
COMPILER_HEAP_MB=0
if (( ${MEMORY_KB:-0} / (CORES + 2) >= 4 * 1024 * 1024 )); then COMPILER_HEAP_MB=2048; fi

# Sourced by the reliability scripts: where the sanitizer build lives, how it
# is configured, and the sanitizer options every run in it uses.
#   km_root          the repository
#   km_asan_build    build-asan: the whole tree with clang, AddressSanitizer,
#                    LeakSanitizer and UndefinedBehaviorSanitizer (KM_SANITIZE)
#   km_asan_ready    installs what is missing, configures once, builds TARGETS
#                    (all when none are named), incrementally after the first time
km_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
km_asan_build=${KM_ASAN_BUILD_DIR:-$km_root/build-asan}

km_asan_ready() {
    KM_BUILD_DIR=$km_asan_build "$km_root/scripts/setup.sh" \
        -DCMAKE_CXX_COMPILER=clang++ -DKM_SANITIZE=ON -DKM_BUILD_BENCH=OFF
    if [ $# -eq 0 ]; then
        cmake --build "$km_asan_build"
    else
        cmake --build "$km_asan_build" --target "$@"
    fi
}

# The first report ends the program with a failure; leaks are reported at exit.
km_supp=$km_root/tests/sanitizers
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions=$km_supp/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:suppressions=$km_supp/ubsan.supp

# km_sanitized BINARY: whether BINARY is built with AddressSanitizer, whose
# quarantine of freed memory makes resident memory grow for a long while.
km_sanitized() { [[ $(nm -D "$1" 2>/dev/null) == *" __asan_init"* ]]; }

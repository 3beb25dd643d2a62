# Sourced by the sanitizer runs (tools/sanitize.sh, tools/reliability.sh):
# leak suppressions and options under which any report fails the run.
#
#   sanitizer_environment BUILD_DIR ASAN_OPTIONS_DEFAULT
sanitizer_environment() {
  local build=$1 asan_default=$2
  # The terminal libraries keep a few allocations for the life of the process
  # (and leak them when a terminal cannot be started), and so do the font and
  # rendering libraries of sumwell3-pdf (their caches cannot be given back
  # safely while pango's font thread may still hold them); they are not ours.
  cat >"$build/lsan.supp" <<'SUPP'
leak:libtinfo.so
leak:libncursesw.so
leak:libfontconfig.so
leak:libpango-1.0.so
leak:libpangoft2-1.0.so
leak:libpangocairo-1.0.so
leak:libcairo.so
leak:libglib-2.0.so
leak:libgobject-2.0.so
leak:libharfbuzz.so
leak:libfreetype.so
SUPP
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$(cd "$build" && pwd)/lsan.supp:print_suppressions=0}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-$asan_default}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
}

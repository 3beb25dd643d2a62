#!/usr/bin/env bash
# Fails when an #include runs against the layering of src/ (see README, "Code
# layout"): each rule names a folder and the folders of ours it may not include.
set -euo pipefail
cd "$(dirname "$0")/.."

subsystems="worksheet|printer|printing|formats|utilities|render"
status=0

# check FILES_GLOB FORBIDDEN_REGEX WHY [ALLOWED_REGEX]
check() {
  local files=$1 forbidden=$2 why=$3 allowed=${4:-^$} hits
  # shellcheck disable=SC2086
  hits=$(grep -HnE "^#include \"($forbidden)" $files 2>/dev/null | grep -vE "$allowed" || true)
  if [ -n "$hits" ]; then
    echo "include against the layering ($why):"
    echo "$hits"
    status=1
  fi
}

shopt -s nullglob
check "src/shell/base/*" "shell/(platform|ui)/|app/|($subsystems|program)" \
  "shell/base includes nothing of ours"
check "src/shell/ui/*" "shell/platform/|app/|($subsystems|program)" \
  "shell/ui includes shell/base only"
check "src/shell/platform/*" "shell/ui/|app/|($subsystems|program)" \
  "shell/platform includes shell/base only"
check "src/app/*" "($subsystems|program)" \
  "the app top does not include the subsystems"
check "src/worksheet/*" "(printer|printing|formats|utilities|render)/|program" \
  "worksheet comes first"
check "src/printer/*" "(printing|formats|utilities|render)/|program" \
  "printer comes before printing"
check "src/printing/*" "(formats|utilities)/|program" \
  "printing comes before formats"
check "src/formats/*" "(utilities)/|program" \
  "formats does not use the utilities"
check "src/utilities/*" "(worksheet|printer|printing|formats)/|program" \
  "the utilities stand on their own"
check "src/render/*" "(worksheet|printer|printing|formats|utilities)/|program|app/|shell/(ui|platform)/" \
  "render knows pages, not worksheets or screens (of platform only the file writer)" \
  '#include "shell/platform/atomic_output\.h"'
check "src/main.cpp src/program.cpp src/app/* src/shell/*/* src/worksheet/* src/printer/* src/printing/* src/formats/* src/utilities/*" \
  "verbs/" "only verbs_main.cpp runs the command-line verbs; the menus start without them"
check "src/verbs/*" "program|shell/platform/terminal|shell/ui/|app/app\.h|app/error_trap" \
  "the verbs need no menus, no screen and no terminal"
check "src/printing/page_builder.* src/printing/page_text.* src/printing/page_delivery.* src/printing/layout_geometry.* src/printing/active_heading.* src/printing/run_log.* src/printing/print_log*" \
  "app/|shell/ui/|printing/(page_header|print_run|print_options|print_pickers|page_panel|screen_watcher)\.h" \
  "the page model and its delivery know no screen, console or App"
# Pages reach the renderer through the delivery step alone; the renderer's
# own files and its program (src/render/pdf_main.cpp) are render/ itself.
check "src/*.cpp src/*.h src/app/* src/shell/*/* src/worksheet/* src/printer/* src/printing/* src/formats/* src/utilities/* src/verbs/*" \
  "render/" "only the delivery step hands pages to the renderer" '^src/printing/page_delivery\.cpp:'

[ $status -eq 0 ] && echo "includes follow the layering"
exit $status

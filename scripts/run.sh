#!/usr/bin/env bash
# Installs what is missing, builds the program (not the tests or benchmarks), and starts it.
# Arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

# Every mode but --help, --version and --(un)register-xscreensaver draws: without a display, say so
# before anything is installed or built.
case "${1:-}" in
  --help | --version | --register-xscreensaver | --unregister-xscreensaver) ;;
  *)
    if [ -z "${DISPLAY:-}" ]; then
      echo "run.sh: there is no X display to run on (DISPLAY is not set); run it from a terminal of" >&2
      echo "your desktop, or name the display, for example: DISPLAY=:0 $0 $*" >&2
      exit 1
    fi
    if [[ "$DISPLAY" =~ ^:([0-9]+)(\.[0-9]+)?$ ]] && [ ! -S "/tmp/.X11-unix/X${BASH_REMATCH[1]}" ]; then
      echo "run.sh: there is no X display to run on: no X server answers at DISPLAY=$DISPLAY." >&2
      exit 1
    fi
    ;;
esac

"$root/scripts/deps.sh"
ORV_BUILD_TARGETS=orrivane "$root/scripts/build.sh"
exec "${ORV_BUILD_DIR:-$root/build}/app/orrivane" "$@"

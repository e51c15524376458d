#!/usr/bin/env bash
# Start-up of Pesavia's main window against a bare Qt Widgets window, on an Xvfb screen of its own:
# from starting the process to its window mapped, and to the window's first drawing on the screen.
# Three programs run in turn, in a new order each round so that no one always follows another:
#   bare      bench/bare_window, an empty Qt window of the same size and title;
#   empty     pesavia at its first start (a new user folder, an empty data folder);
#   register  pesavia with a register of 3,498 aircraft in its data folder.
# Each round gives the ratios empty/bare and register/bare; the shared machine's load moves all three of
# a round together, so the ratios of a round hold better than the separate times. The summary gives the
# median of each figure with its quartiles and extremes.
#   bench/startup.sh [build folder] [rounds]      (defaults: build, 40)
# Needs Xvfb and the build's pesavia, bare_window, startup_probe and register_bench. PESAVIA=path measures
# another pesavia program (another build of it, to compare) with this build's tools.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-40}
warmup=3
pesavia=${PESAVIA:-$build/app/pesavia}
bare=$build/bench/bare_window
probe=$build/bench/startup_probe
for program in "$pesavia" "$bare" "$probe" "$build/bench/register_bench"; do
    [ -x "$program" ] || { echo "startup.sh: $program is missing: build it first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "startup.sh: Xvfb is missing" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$(cat "$work/display")
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$build/bench/register_bench" --write-register "$work/register.ini"

# One start of one program in a new user folder; prints "map paint cpu" in microseconds.
run() {
    local kind=$1 home
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home/.local/share"
    if [ "$kind" = register ]; then
        mkdir -p "$home/.local/share/Pesavia"
        cp "$work/register.ini" "$home/.local/share/Pesavia/pesavia.ini"
    fi
    local program=$pesavia
    [ "$kind" = bare ] && program=$bare
    local times
    times=$(HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config "$probe" Pesavia "$program")
    rm -rf "$home"
    echo "$times"
}

kinds=(bare empty register)
times=()
: >"$work/times"
for round in $(seq $((warmup + rounds))); do
    # The order of the round: one of the six, in turn.
    case $((round % 6)) in
    0) order=(0 1 2) ;; 1) order=(1 2 0) ;; 2) order=(2 0 1) ;;
    3) order=(0 2 1) ;; 4) order=(2 1 0) ;; 5) order=(1 0 2) ;;
    esac
    for k in "${order[@]}"; do
        times[$k]=$(run "${kinds[$k]}")
    done
    [ "$round" -le "$warmup" ] && continue
    echo "${times[0]} ${times[1]} ${times[2]}" >>"$work/times"
done

python3 - "$work/times" "$warmup" <<'EOF'
import statistics, sys

# Each line: bare, empty, register, each as map, first drawing and processor time (µs).
rows = [list(map(int, line.split())) for line in open(sys.argv[1])]

def column(program, figure):
    return [r[3 * program + figure] / 1000 for r in rows]

def show(name, values, unit):
    values = sorted(values)
    q1, med, q3 = statistics.quantiles(values, n=4, method="inclusive")
    print(f"  {name:<20} median {med:7.2f}{unit}  quartiles {q1:7.2f} – {q3:<7.2f} "
          f" min {values[0]:7.2f}  max {values[-1]:7.2f}")

print(f"{len(rows)} rounds after {sys.argv[2]} not counted; ms from the start of the process")
for figure, label in enumerate(("window mapped", "first drawing on the screen", "processor time until drawn")):
    print(f"{label}:")
    bare = column(0, figure)
    show("bare window", bare, " ms")
    for program, name in ((1, "empty"), (2, "register")):
        show(name, column(program, figure), " ms")
    for program, name in ((1, "empty"), (2, "register")):
        show(f"ratio {name}/bare", [t / b for t, b in zip(column(program, figure), bare)], " × ")
EOF

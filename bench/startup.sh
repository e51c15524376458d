#!/usr/bin/env bash
# Start-up of Pesavia's main window against a bare Qt Widgets window, on an Xvfb screen of its own:
# from starting the process to its window mapped, and to the window's first drawing on the screen, with
# the processor time the process used up to then (and to its end, which follows at once).
# The programs run in turn, in a new random order each round:
#   bare       bench/bare_window, an empty Qt window of the main window's size and title;
#   text       the same window with one line of text: Qt then loads the system's fonts, as it does for
#              any window with text;
#   empty      pesavia at its first start (a new user folder, an empty data folder);
#   register   pesavia with a register of 3,498 aircraft in its data folder.
# With BEFORE=path, the pesavia program found there (another build, to compare) runs both cases too.
# Each round gives each program's ratio to the bare window of the same round, and to the window with text:
# the shared machine's load moves a round's programs together, so the ratios of a round hold better than
# the separate times. The summary gives each figure's median, quartiles and extremes.
#   bench/startup.sh [build folder] [rounds]      (defaults: build, 40)
# Needs Xvfb and the build's pesavia, bare_window, startup_probe and register_bench.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
rounds=${2:-40}
warmup=3
pesavia=$build/app/pesavia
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

# The programs measured: name, program and its arguments, data folder.
names=(bare text empty register)
commands=("$bare" "$bare --text" "$pesavia" "$pesavia")
data=(none none none register)
if [ -n "${BEFORE:-}" ]; then
    [ -f "$BEFORE" ] && [ -x "$BEFORE" ] || { echo "startup.sh: no program at $BEFORE" >&2; exit 2; }
    names+=("empty-before" "register-before")
    commands+=("$BEFORE" "$BEFORE")
    data+=(none register)
fi

# One start of program i in a new user folder; prints "map paint cpu" in microseconds.
run() {
    local i=$1 home times
    home=$(mktemp -d "$work/home.XXXXXX")
    mkdir -p "$home/.local/share"
    if [ "${data[$i]}" = register ]; then
        mkdir -p "$home/.local/share/Pesavia"
        cp "$work/register.ini" "$home/.local/share/Pesavia/pesavia.ini"
    fi
    # shellcheck disable=SC2086 # the command's words
    times=$(HOME=$home XDG_DATA_HOME=$home/.local/share XDG_CONFIG_HOME=$home/.config \
        "$probe" Pesavia ${commands[$i]})
    rm -rf "$home"
    echo "$times"
}

times=()
: >"$work/times"
for round in $(seq $((warmup + rounds))); do
    for i in $(seq 0 $((${#names[@]} - 1)) | shuf); do
        times[$i]=$(run "$i")
    done
    [ "$round" -le "$warmup" ] && continue
    echo "${times[*]}" >>"$work/times"
done

python3 - "$work/times" "$warmup" "${names[@]}" <<'EOF'
import statistics, sys

# Each line: for each program in turn, its map, first drawing and processor time (µs).
rows = [list(map(int, line.split())) for line in open(sys.argv[1])]
names = sys.argv[3:]

def column(program, figure):
    return [r[3 * program + figure] / 1000 for r in rows]

def show(name, values, unit):
    values = sorted(values)
    q1, med, q3 = statistics.quantiles(values, n=4, method="inclusive")
    print(f"  {name:<28} median {med:7.2f}{unit}  quartiles {q1:7.2f} – {q3:<7.2f} "
          f" min {values[0]:7.2f}  max {values[-1]:7.2f}")

print(f"{len(rows)} rounds after {sys.argv[2]} not counted; ms from the start of the process")
for figure, label in enumerate(("window mapped", "first drawing on the screen", "processor time")):
    print(f"{label}:")
    for program, name in enumerate(names):
        show(name, column(program, figure), " ms")
    for floor, floor_name in ((0, "bare"), (1, "text")):
        base = column(floor, figure)
        for program, name in enumerate(names[floor + 1:], floor + 1):
            show(f"ratio {name}/{floor_name}", [t / b for t, b in zip(column(program, figure), base)], " × ")
EOF

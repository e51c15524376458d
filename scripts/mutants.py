#!/usr/bin/env python3
"""Draws a seeded set of small faults (mutants) in the UI-free code and tells which ones the tests miss.

Each mutant changes one token of one line of a .cpp file (headers are left out: a change there rebuilds
most of the tree): a comparison or logical operator flipped, "+" and "-" swapped, an integer constant
nudged by one, true and false exchanged. The tree is built once without the windows, then for every mutant
the one file is changed, the UI-free tests rebuilt and run (C locale), and the file put back. A mutant
that does not compile is left out of the count.

    scripts/mutants.py --seed 19 --count 80 [--build build-mut] [--list] [--record drawn.jsonl]
    scripts/mutants.py --replay drawn.jsonl     # the same mutants in a later tree

Not run by CI: it takes about a minute a mutant on two cores. The source tree is restored after each
mutant, and also when the run is interrupted.
"""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDERS = ["base", "controls", "store", "sheet", "shell", "install", "report"]
TESTS = ["base_tests", "controls_tests", "store_tests", "pesavia_grid_tests", "sheet_tests",
         "sheet_rules_tests", "sheet_loading_tests", "sheet_roundtrip_tests", "shell_tests", "report_tests",
         "install_tests"]
# The test programs that exercise a folder's code the most, run first so that a mutant dies early.
FIRST = {"base": ["base_tests", "controls_tests"], "controls": ["controls_tests"],
         "store": ["store_tests", "pesavia_grid_tests"], "sheet": ["sheet_tests", "sheet_rules_tests", "sheet_loading_tests"], "shell": ["shell_tests"],
         "install": ["install_tests"], "report": ["report_tests"]}

# Binary operators written with a blank on each side, as the project's format writes them; template
# brackets, pointers and unary signs have none, so they are never taken for comparisons or sums.
SWAPS = {"<": ">=", ">": "<=", "<=": ">", ">=": "<", "==": "!=", "!=": "==", "&&": "||", "||": "&&",
         "+": "-", "-": "+", "true": "false", "false": "true"}
OPERATOR = re.compile(r"(?<= )(<=|>=|==|!=|&&|\|\||<|>|\+|-)(?= )|\b(true|false)\b")
INTEGER = re.compile(r"(?<![\w.'])(\d+)(?![\w.'])")


def code_mask(text):
    """The positions of `text` outside comments, string and character literals."""
    mask = bytearray(len(text))
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_paren = text.find("(", i)
            delim = ")" + text[i + 2:open_paren] + '"'
            j = text.find(delim, open_paren)
            i = n if j < 0 else j + len(delim)
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        else:
            mask[i] = 1
            i += 1
    return mask


def sites(path):
    text = path.read_text(encoding="utf-8")
    mask = code_mask(text)
    found = []
    line_start = 0
    for line in text.splitlines(keepends=True):
        stripped = line.strip()
        skip = stripped.startswith(("#", "static_assert", "//")) or not stripped
        if not skip:
            for m in OPERATOR.finditer(line):
                pos = line_start + m.start()
                token = m.group(0)
                # "+" between texts joins them: swapped for "-" it would not compile.
                if mask[pos] and not (token in "+-" and '"' in line):
                    found.append((pos, token, SWAPS[token]))
            for m in INTEGER.finditer(line):
                pos = line_start + m.start()
                if mask[pos]:
                    value = int(m.group(1))
                    found.append((pos, m.group(1), str(value + 1 if value != 1 else 0)))
        line_start += len(line)
    return found


def all_sites():
    out = []
    for folder in FOLDERS:
        for path in sorted((ROOT / "src" / folder).glob("*.cpp")):
            out += [(path, *s) for s in sites(path)]
    return out


def describe(path, pos, old, new):
    text = path.read_text(encoding="utf-8")
    line_no = text.count("\n", 0, pos) + 1
    line = text.splitlines()[line_no - 1].strip()
    return f"{path.relative_to(ROOT)}:{line_no}: {old} -> {new}   | {line}"


def record(path, pos, old, new):
    """The mutant as a line of JSON that finds it again in a later tree: its file, line and column."""
    text = path.read_text(encoding="utf-8")
    start = text.rfind("\n", 0, pos) + 1
    end = text.find("\n", pos)
    return json.dumps({"file": str(path.relative_to(ROOT)), "line": text[start:end], "column": pos - start,
                       "old": old, "new": new}, ensure_ascii=False)


def replay(lines):
    """The mutants recorded by `record`, in this tree; those whose line is gone or repeated are left out."""
    found, gone = [], []
    for line in lines:
        m = json.loads(line)
        path = ROOT / m["file"]
        text = path.read_text(encoding="utf-8") if path.exists() else ""
        starts = [i for i in range(len(text)) if (i == 0 or text[i - 1] == "\n") and
                  text.startswith(m["line"] + "\n", i)]
        if len(starts) == 1:
            found.append((path, starts[0] + m["column"], m["old"], m["new"]))
        else:
            gone.append(f'{m["file"]}: {m["old"]} -> {m["new"]}   | {m["line"].strip()}')
    return found, gone


def run(cmd, timeout=None, **kw):
    try:
        return subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=timeout,
                              **kw).returncode
    except subprocess.TimeoutExpired:
        return "timeout"


def configure(build):
    if (build / "build.ninja").exists():
        return
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja", "-DPESAVIA_GUI=OFF",
                    "-DPESAVIA_BENCH=OFF", "-DCMAKE_BUILD_TYPE=Debug", "-DCMAKE_CXX_FLAGS_DEBUG=-O0",
                    "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"],
                   check=True, stdout=subprocess.DEVNULL)


def build_tests(build):
    return run(["nice", "ninja", "-C", str(build), "-j2", *TESTS]) == 0


def tests_pass(build, folder, timeout):
    order = FIRST[folder] + [t for t in TESTS if t not in FIRST[folder]]
    env = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen")
    for name in order:
        exe = next(build.glob(f"tests/*/{name}"))
        rc = run([str(exe), "--gtest_fail_fast", "--gtest_brief=1"], timeout=timeout, env=env,
                 cwd=exe.parent)
        if rc != 0:
            return False, name
    return True, None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--seed", type=int, default=19)
    ap.add_argument("--count", type=int, default=80)
    ap.add_argument("--build", default=str(ROOT / "build-mut"))
    ap.add_argument("--list", action="store_true", help="only list the mutants drawn")
    ap.add_argument("--timeout", type=int, default=300, help="seconds for one test program")
    ap.add_argument("--record", help="write the mutants drawn to this file, one JSON line each")
    ap.add_argument("--replay", help="run the mutants of a file written by --record instead of a draw")
    args = ap.parse_args()

    if args.replay:
        drawn, gone = replay(Path(args.replay).read_text(encoding="utf-8").splitlines())
        print(f"{len(drawn)} mutants replayed from {args.replay}", flush=True)
        for g in gone:
            print(f"    gone      {g}")
    else:
        candidates = all_sites()
        drawn = random.Random(args.seed).sample(candidates, args.count)
        print(f"{len(candidates)} places to mutate; seed {args.seed}, {args.count} drawn", flush=True)
        if args.record:
            Path(args.record).write_text("".join(record(*d) + "\n" for d in drawn), encoding="utf-8")
    if args.list:
        for d in drawn:
            print(describe(*d))
        return

    build = Path(args.build)
    configure(build)
    if not build_tests(build):
        sys.exit("the unchanged tree does not build")
    ok, failing = tests_pass(build, "controls", args.timeout)
    if not ok:
        sys.exit(f"the unchanged tree fails {failing}")

    results = {"killed": 0, "survived": 0, "stillborn": 0}
    original = {}

    def restore(*_):
        for p, t in original.items():
            p.write_text(t, encoding="utf-8")
        if _:
            sys.exit(1)

    signal.signal(signal.SIGINT, restore)
    signal.signal(signal.SIGTERM, restore)
    for i, (path, pos, old, new) in enumerate(drawn, 1):
        label = describe(path, pos, old, new)
        text = path.read_text(encoding="utf-8")
        original[path] = text
        start = time.time()
        try:
            path.write_text(text[:pos] + new + text[pos + len(old):], encoding="utf-8")
            if not build_tests(build):
                verdict = "stillborn"
            else:
                survived, by = tests_pass(build, path.parent.name, args.timeout)
                verdict = "survived" if survived else "killed"
                if by:
                    label += f"   [{by}]"
        finally:
            path.write_text(text, encoding="utf-8")
            del original[path]
        results[verdict] += 1
        print(f"{i:3} {verdict:9} {time.time() - start:5.0f}s  {label}", flush=True)
    build_tests(build)
    live = results["killed"] + results["survived"]
    print(f"\n{results['survived']} of {live} survived, {results['killed']} killed, "
          f"{results['stillborn']} did not compile", flush=True)


if __name__ == "__main__":
    main()

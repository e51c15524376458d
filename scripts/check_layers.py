#!/usr/bin/env python3
"""Fails when an include in src/ runs back up a layer.

Each folder of src/ is a layer and may include only its own headers and those of the layers below it:

    base  <  controls  <  store  <  sheet, install  <  report  <  shell  <  gui  <  gui/install

gui/install, the installer's windows, sees the install models and the part of gui every program's
windows share (bindings, the Qt Desktop, layout helpers), never Pesavia's own windows. Headers that
only a folder's own files may read are listed in INTERNAL. The programs in app/ and tools/ sit above
every layer and the tests read what they test, so neither is checked.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "src"

BELOW = {
    "base": set(),
    "controls": {"base"},
    "store": {"base", "controls"},
    "sheet": {"base", "controls", "store"},
    "install": {"base", "controls", "store"},
    "report": {"base", "controls", "store", "sheet"},
    "shell": {"base", "controls", "store", "sheet", "report"},
    "gui/qt": {"base", "controls", "store"},
    "gui": {"base", "controls", "store", "sheet", "report", "shell", "gui/qt"},
    "gui/install": {"base", "controls", "store", "install", "gui/qt"},
}

# The headers of gui that every program's windows share; the rest are Pesavia's own windows.
GUI_SHARED = {"bindings.h", "guard.h", "qt_desktop.h", "window_layout.h", "layout.h", "program_window.h",
              "picture_view.h", "spin_field.h"}

# The INI engine's inner parts, and the store's seam for failing file calls in tests.
INTERNAL = {
    "store": {"byte_words.h", "ini_lines.h", "ini_section.h", "ini_column.h", "name_index.h", "file_calls.h"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def layer_of(path: Path) -> str:
    rel = path.relative_to(ROOT)
    layer = "/".join(rel.parts[:-1])
    if layer == "gui" and path.stem + ".h" in GUI_SHARED:
        return "gui/qt"
    return layer


def target_of(included: str, source: Path):
    """The layer an include names and the header's name; None for a file outside src/."""
    local = source.parent / included
    resolved = local if local.exists() else ROOT / included
    if not resolved.exists():
        return None
    resolved = resolved.resolve()
    if ROOT not in resolved.parents:
        return None
    return layer_of(resolved), resolved.name


def main() -> int:
    faults = []
    for source in sorted(ROOT.rglob("*")):
        if source.suffix not in {".h", ".cpp"}:
            continue
        layer = layer_of(source)
        if layer not in BELOW:
            faults.append(f"{source.relative_to(ROOT)}: folder {layer} has no place among the layers")
            continue
        text = source.read_text(encoding="utf-8")
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = target_of(match.group(1), source)
            if target is None:
                continue
            to, name = target
            where = f"src/{source.relative_to(ROOT)}:{number}"
            if to != layer and to not in BELOW[layer]:
                faults.append(f"{where}: {layer} may not include {match.group(1)} ({to} is not below it)")
            elif to != layer and name in INTERNAL.get(to, set()):
                faults.append(f"{where}: {match.group(1)} is internal to {to}")
    for fault in faults:
        print(fault, flush=True)
    if faults:
        print(f"{len(faults)} include(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

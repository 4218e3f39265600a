#!/usr/bin/env python3
"""Checks that the libraries under src/ form the documented layers.

Each library is the folder of a CMakeLists.txt that calls tirn_add_library; a source file
belongs to the deepest such folder above it. The checks:
- every library has a layer in LAYERS (keep README's Layout in step) and its own folder directly
  under src/, named after it;
- its declared DEPENDS form no cycle and name only libraries of lower layers;
- a source includes headers only of its own library and of libraries it depends on, directly
  or through them.

Usage: checklayers.py SRC_DIR, or checklayers.py --self-test.
"""

import os
import re
import sys
import tempfile

# Lowest first; a library may use only libraries of lower layers.
LAYERS = [
    ["core"],
    ["model"],
    ["storage"],
    ["formulas"],
    ["engine", "network"],
    ["structure"],
    ["widgets"],
    ["runtime"],
    ["designer", "projects", "macros", "forms", "networkui"],
    ["app"],
]

LIBRARY_RE = re.compile(r"tirn_add_library\s*\(\s*([\w:-]+)(.*?)\)", re.S)
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]', re.M)
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")


def layer_of(name):
    for index, names in enumerate(LAYERS):
        if name in names:
            return index
    return None


def read_libraries(src):
    """Maps each library to (folder relative to src, declared DEPENDS)."""
    libraries = {}
    for folder, _, files in os.walk(src):
        if "CMakeLists.txt" not in files:
            continue
        with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
            text = re.sub(r"#[^\n]*", "", f.read())
        for match in LIBRARY_RE.finditer(text):
            words = match.group(2).split()
            depends = []
            if "DEPENDS" in words:
                for word in words[words.index("DEPENDS") + 1:]:
                    if word in ("SOURCES", "GUI"):
                        break
                    depends.append(word)
            libraries[match.group(1)] = (os.path.relpath(folder, src), depends)
    return libraries


def find_cycle(graph):
    """A list of names that closes on itself, or None."""
    state = {}

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for target in graph.get(node, ()):
            if state.get(target) == "open":
                return path[path.index(target):] + [target]
            if target not in state:
                cycle = visit(target, path)
                if cycle:
                    return cycle
        path.pop()
        state[node] = "done"
        return None

    for node in sorted(graph):
        if node not in state:
            cycle = visit(node, [])
            if cycle:
                return cycle
    return None


def closure(graph, name):
    seen = set()
    stack = list(graph.get(name, ()))
    while stack:
        node = stack.pop()
        if node not in seen:
            seen.add(node)
            stack.extend(graph.get(node, ()))
    return seen


def check(src):
    """Returns the list of faults; empty when the layers hold."""
    faults = []
    libraries = read_libraries(src)
    # Dependencies outside src/ (Qt, KArchive, the resources) are not layered here.
    graph = {name: [d for d in deps if d in libraries] for name, (_, deps) in libraries.items()}

    for name in sorted(libraries):
        if layer_of(name) is None:
            faults.append("library %s (src/%s) has no layer: add it to LAYERS in %s and to "
                          "README's Layout" % (name, libraries[name][0], os.path.basename(__file__)))
        folder = libraries[name][0]
        if folder != name:
            faults.append("library %s lives in src/%s: give it its own folder, src/%s"
                          % (name, folder, name))
    cycle = find_cycle(graph)
    if cycle:
        faults.append("the declared dependencies form a cycle: " + " -> ".join(cycle))
    for name in sorted(graph):
        for target in graph[name]:
            own, other = layer_of(name), layer_of(target)
            if own is not None and other is not None and other >= own:
                faults.append("library %s depends on %s, which is not below it" % (name, target))

    folders = {folder: name for name, (folder, _) in libraries.items()}

    def library_of(path):
        folder = os.path.dirname(path)
        while True:
            if folder in folders:
                return folders[folder]
            if not folder:
                return None
            folder = os.path.dirname(folder)

    for folder, _, files in os.walk(src):
        for file_name in sorted(files):
            if not file_name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.relpath(os.path.join(folder, file_name), src)
            owner = library_of(path)
            if owner is None:
                continue
            allowed = closure(graph, owner) | {owner}
            with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for include in INCLUDE_RE.findall(text):
                beside = os.path.normpath(os.path.join(os.path.dirname(path), include))
                if os.path.isfile(os.path.join(src, beside)):
                    header = beside
                elif os.path.isfile(os.path.join(src, include)):
                    header = os.path.normpath(include)
                else:
                    continue  # Qt, the system or a generated file
                target = library_of(header)
                if target is not None and target not in allowed:
                    faults.append("src/%s: #include \"%s\" is a header of %s, which is not below %s"
                                  % (path, include, target, owner))
    return faults


def self_test():
    """Runs the checks on small trees with a known fault each."""

    def faults_of(files):
        with tempfile.TemporaryDirectory() as root:
            for path, text in files.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            return check(root)

    base = {
        "core/CMakeLists.txt": "tirn_add_library(core SOURCES a.h DEPENDS tirnresources)\n",
        "core/a.h": "#pragma once\n#include <QString>\n",
        "model/CMakeLists.txt": "# DEPENDS widgets\ntirn_add_library(model\n"
                                "    SOURCES b.h\n    DEPENDS core\n)\n",
        "model/b.h": "#include \"core/a.h\"\n#include \"ui_b.h\"\n",
        "app/CMakeLists.txt": "tirn_add_library(app GUI SOURCES c.h DEPENDS model)\n",
        "app/c.h": "#include \"model/b.h\"\n#include \"core/a.h\"\n",
    }
    cases = [
        ("downward includes pass", {}, []),
        ("upward include", {"model/b.h": "#include \"app/c.h\"\n"},
         ["src/model/b.h: #include \"app/c.h\" is a header of app, "
          "which is not below model"]),
        ("include beside the file", {"model/d.h": "#include \"../app/c.h\"\n"},
         ["src/model/d.h: #include \"../app/c.h\" is a header of app, "
          "which is not below model"]),
        ("include of an undeclared library",
         {"app/CMakeLists.txt": "tirn_add_library(app GUI SOURCES c.h DEPENDS core)\n"},
         ["src/app/c.h: #include \"model/b.h\" is a header of model, "
          "which is not below app"]),
        ("library inside another's folder",
         {"model/ui/CMakeLists.txt": "tirn_add_library(networkui GUI SOURCES d.h DEPENDS model)\n",
          "model/ui/d.h": "#include \"model/b.h\"\n"},
         ["library networkui lives in src/model/ui: give it its own folder, src/networkui"]),
        ("cycle", {"core/CMakeLists.txt": "tirn_add_library(core SOURCES a.h DEPENDS model)\n"},
         ["the declared dependencies form a cycle: model -> core -> model",
          "library core depends on model, which is not below it"]),
        ("library without a layer", {"extra/CMakeLists.txt": "tirn_add_library(extra GUI)\n"},
         ["library extra (src/extra) has no layer: add it to LAYERS in %s and to README's "
          "Layout" % os.path.basename(__file__)]),
    ]
    failed = 0
    for title, change, expected in cases:
        files = dict(base)
        files.update(change)
        faults = faults_of(files)
        if faults != expected:
            failed += 1
            print("FAIL %s:\n  expected %s\n  got      %s" % (title, expected, faults))
    return failed


def main():
    if sys.argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    faults = check(sys.argv[1])
    for fault in faults:
        print(fault)
    if not faults:
        print("The libraries form their layers.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Holds the library's folders to the layers declared in vexobase/CMakeLists.txt.

Each folder of vexobase/ is declared there with one line,

    vexobase_component(<folder> [DEPENDS <folder>...] [PRIVATE <folder>...])

DEPENDS names folders whose headers the folder's own headers may include,
and so may the folders above it through it; PRIVATE names folders only the
folder's sources and internal headers may include, which do not reach the
folders above. A file of a folder may include headers of its own folder,
of the folders it names, and of the folders those name with DEPENDS, on
and on. Modules under plugins/ sit above the library and may include any
of it.

The check fails when
- a file includes a header of a folder its folder may not reach;
- a public header includes a header its folder reaches only privately;
- a public header includes an internal one (which is not installed), a
  module includes an internal header, or a library file the umbrella header;
- the declared graph has a cycle or names an undeclared folder;
- a .cpp or .h of a folder is missing from the folder's CMakeLists.txt,
  or the list names a file that does not exist.

Usage: CheckLayers.py [SOURCE_DIR]
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')
COMPONENT = re.compile(r'^\s*vexobase_component\((\w+)([^)]*)\)')
LIST_KEYWORDS = ("HEADERS", "SOURCES", "INTERNAL_HEADERS")


def strip_comment(line):
    return line.split("#", 1)[0]


def read_graph(root, problems):
    """The declared folders in order, with their public and private edges."""
    order, public, private = [], {}, {}
    path = os.path.join(root, "vexobase", "CMakeLists.txt")
    with open(path) as f:
        for number, line in enumerate(f, 1):
            match = COMPONENT.match(strip_comment(line))
            if not match:
                continue
            name, words = match.group(1), match.group(2).split()
            edges = {"DEPENDS": [], "PRIVATE": []}
            kind = None
            for word in words:
                if word in edges:
                    kind = word
                elif kind is None:
                    problems.append(f"{path}:{number}: {name}: '{word}' outside DEPENDS or PRIVATE")
                else:
                    edges[kind].append(word)
            if name in public:
                problems.append(f"{path}:{number}: {name} is declared twice")
            order.append(name)
            public[name] = edges["DEPENDS"]
            private[name] = edges["PRIVATE"]
    for name in order:
        for dep in public[name] + private[name]:
            if dep not in public:
                problems.append(f"{path}: {name} depends on {dep}, which is not declared")
    return order, public, private


def find_cycle(order, public, private):
    """A cycle of the declared graph as a list of folders, or None."""
    state = {}
    stack = []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for dep in public.get(name, []) + private.get(name, []):
            if state.get(dep) == "open":
                return stack[stack.index(dep):] + [dep]
            if dep in public and dep not in state:
                cycle = visit(dep)
                if cycle:
                    return cycle
        stack.pop()
        state[name] = "done"
        return None

    for name in order:
        if name not in state:
            cycle = visit(name)
            if cycle:
                return cycle
    return None


def exported(name, public):
    """The folders whose headers a folder's headers hand on to whoever includes them."""
    seen, todo = set(), [name]
    while todo:
        for dep in public[todo.pop()]:
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def read_lists(root, folder, problems):
    """The public, internal and source files a folder's CMakeLists.txt names."""
    path = os.path.join(root, "vexobase", folder, "CMakeLists.txt")
    lists = {keyword: set() for keyword in LIST_KEYWORDS}
    if not os.path.exists(path):
        problems.append(f"vexobase/{folder}: no CMakeLists.txt lists its files")
        return lists
    with open(path) as f:
        words = " ".join(strip_comment(line) for line in f).replace("(", " ").replace(")", " ").split()
    kind = None
    for word in words:
        if word in lists:
            kind = word
        elif kind is not None and word.endswith((".h", ".cpp")):
            lists[kind].add(word)
    return lists


def folder_files(root, folder):
    base = os.path.join(root, "vexobase", folder)
    for directory, _, names in os.walk(base):
        for name in sorted(names):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(directory, name), base)


def includes(path):
    with open(path, errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def target_folder(header):
    """The library folder an include names, '' for the library's root, None outside it."""
    parts = header.split("/")
    if parts[0] != "vexobase":
        return None
    return parts[1] if len(parts) > 2 else ""


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    order, public, private = read_graph(root, problems)
    cycle = find_cycle(order, public, private)
    if cycle:
        problems.append("the layers have a cycle: " + " -> ".join(cycle))
        order = []

    library = os.path.join(root, "vexobase")
    for entry in sorted(os.listdir(library)):
        if os.path.isdir(os.path.join(library, entry)) and entry not in public:
            problems.append(f"vexobase/{entry}: not declared in vexobase/CMakeLists.txt")

    lists = {folder: read_lists(root, folder, problems) for folder in order}
    internal = {f"vexobase/{folder}/{name}" for folder in order for name in lists[folder]["INTERNAL_HEADERS"]}

    checked = 0
    for folder in order:
        listed = set().union(*lists[folder].values())
        present = set(folder_files(root, folder))
        for name in sorted(present - listed):
            problems.append(f"vexobase/{folder}/{name}: not listed in vexobase/{folder}/CMakeLists.txt")
        for name in sorted(listed - present):
            problems.append(f"vexobase/{folder}/CMakeLists.txt: lists {name}, which does not exist")

        through_headers = exported(folder, public)
        reachable = set(through_headers)
        for dep in private[folder]:
            reachable |= {dep} | exported(dep, public)
        for name in sorted(present):
            path = f"vexobase/{folder}/{name}"
            is_public = name in lists[folder]["HEADERS"]
            checked += 1
            for number, header in includes(os.path.join(root, path)):
                where = f"{path}:{number}"
                target = target_folder(header)
                if target is None:
                    if header.startswith(("plugins/", "tools/", "tests/")):
                        problems.append(f"{where}: the library may not include {header}")
                    continue
                if header == "vexobase/VEXOBase.h":
                    problems.append(f"{where}: the library may not include the umbrella header")
                    continue
                if target == folder and is_public and header in internal:
                    problems.append(f"{where}: the public header includes {header}, which is not installed")
                if target in ("", folder):
                    continue
                if is_public and header in internal:
                    problems.append(f"{where}: the public header includes {header}, which is not installed")
                elif target not in reachable:
                    uses = ", ".join(sorted(reachable)) or "nothing of the library"
                    problems.append(f"{where}: {folder} may not include {header} ({folder} uses {uses})")
                elif is_public and target not in through_headers:
                    problems.append(f"{where}: the public header includes {header}, which {folder} uses privately")

    plugins = os.path.join(root, "plugins")
    if os.path.isdir(plugins):
        for directory, _, names in os.walk(plugins):
            for name in sorted(names):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(directory, name), root)
                checked += 1
                for number, header in includes(os.path.join(root, path)):
                    if header in internal:
                        problems.append(f"{path}:{number}: {header} is internal to the library")
                    elif header.startswith("tools/"):
                        problems.append(f"{path}:{number}: a module may not include {header}")

    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} problem(s)")
        return 1
    print("layering: " + " < ".join(order) + f"; {checked} files, no include runs up")
    return 0


if __name__ == "__main__":
    sys.exit(main())

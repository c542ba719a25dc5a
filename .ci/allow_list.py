"""What the .ci checks share: their source walk, their command line and their allow-lists. A list
names a path and how many offending lines it may still hold ("path: count"; # starts a comment).
A list only shrinks: more offences than listed fail, and so does a count higher than the file now
holds."""

import os


def read_allowed(path):
    """The list: path to count; a missing list allows nothing."""
    allowed = {}
    if not os.path.exists(path):
        return allowed
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            rel, _, count = line.rpartition(":")
            allowed[rel.strip()] = int(count)
    return allowed


def problems(found, list_path, root, why, counted=""):
    """The problems of `found` (path to offending line numbers, or to (number, why) pairs when
    each offence says its own why) against the list at `list_path`."""
    allowed = read_allowed(list_path)
    list_rel = os.path.relpath(list_path, root).replace(os.sep, "/")
    out = []
    for rel, numbers in sorted(found.items()):
        limit = allowed.get(rel, 0)
        for hit in numbers[limit:]:
            number, said = hit if isinstance(hit, tuple) else (hit, why)
            out.append(f"{rel}:{number}: {said}")
    for rel, limit in sorted(allowed.items()):
        have = len(found.get(rel, []))
        if have < limit:
            out.append(f"{list_rel}: {rel} holds {have}{counted} now, not {limit}: lower the count in the list")
    return out


def sibling(name):
    """Another script of .ci loaded as a module: the checks are scripts, not a package."""
    import importlib.machinery
    import types
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name + ".py")
    loader = importlib.machinery.SourceFileLoader(name, path)
    module = types.ModuleType(loader.name)
    module.__file__ = path
    loader.exec_module(module)
    return module


def run(check, doc):
    """A check's command line: `--root CHECKOUT` (this checkout by default); prints one line per
    problem of `check(root)` and gives 1 when there is any."""
    import argparse
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    args = parser.parse_args()
    problems = check(os.path.abspath(args.root))
    for p in problems:
        print(p)
    return 1 if problems else 0


def sources(root, top, suffixes=(".cpp", ".h")):
    """(path from the checkout, text) of each source file under `top`, in a stable order."""
    for folder, dirs, files in os.walk(os.path.join(root, top)):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(suffixes):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                yield os.path.relpath(path, root).replace(os.sep, "/"), f.read()

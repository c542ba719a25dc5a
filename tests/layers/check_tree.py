"""What the .ci checks' own tests share: a check loaded from its script, and a small tree of files
written for one run of it."""

import importlib.machinery
import os
import types

CI = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".ci")


def load(name):
    """The script's path and the check loaded from it, as `python3 .ci/<name>.py` would run it."""
    script = os.path.join(CI, name + ".py")
    loader = importlib.machinery.SourceFileLoader(name, script)
    module = types.ModuleType(loader.name)
    module.__file__ = os.path.abspath(script)
    loader.exec_module(module)
    return script, module


def write(root, files):
    """Writes each path under `root` with its text."""
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

#!/usr/bin/env python3
"""Writes cmake/code_order.txt: the functions the counter POS runs from its start through the demo
sign-in to the home page drawn, which the programs' link lays out together (cmake/CodeOrder.cmake).

    python3 scripts/code_order.py [BUILD_DIR ...]

Each build folder's start-up benchmark (bench/bench_startup) runs its sign-in child under
callgrind, once with the demo data and once with its large generated configuration, and
callgrind names every function that ran; the list is the union over the folders given
(default: build, and build-rel when it has the benchmark), so a function inlined in one build and
not in the other is still listed. Needs valgrind. A stale list is harmless: the link skips names
it does not find and places the rest as usual.
"""
import bisect
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "cmake", "code_order.txt")


def functions_run(bench, assets=None):
    """The symbol names of the functions of `bench` itself that ran in one demo sign-in (with the
    demo data of `assets` when given)."""
    with tempfile.TemporaryDirectory() as tmp:
        profile = os.path.join(tmp, "callgrind.out")
        prefs = os.path.join(tmp, "prefs")
        os.mkdir(prefs)
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        env.pop("KORVESSA_ASSETS_DIR", None)
        if assets:
            env["KORVESSA_ASSETS_DIR"] = assets
        run = subprocess.run(
            ["valgrind", "--tool=callgrind", "--demangle=no", "--compress-strings=no", "--compress-pos=no",
             "--callgrind-out-file=" + profile, bench, "--child=signin", prefs],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=900)
        if "signin_ms=" not in run.stdout:
            sys.exit(f"{bench}: the sign-in did not reach the home page: {run.stdout.strip()}")
        binary = os.path.realpath(bench)
        names, addresses, in_binary = set(), set(), False
        with open(profile, errors="replace") as f:
            for line in f:
                if line.startswith("ob="):
                    in_binary = os.path.realpath(line[3:].strip()) == binary
                elif line.startswith("fn=") and in_binary:
                    # callgrind's own mark of a recursion level ("'2") is not part of the name
                    name = re.sub(r"'\d+$", "", line[3:].strip())
                    if name.startswith("0x"):
                        addresses.add(int(name, 16))
                    else:
                        names.add(name)
        # valgrind reads no symbols from some of mold's layouts: those come as code addresses,
        # named here from the binary's own symbol table.
        return names | symbols_at(bench, addresses)


def symbols_at(binary, addresses):
    table = subprocess.run(["nm", "--defined-only", "-S", binary], stdout=subprocess.PIPE, text=True,
                           check=True).stdout
    spans = []
    for line in table.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[2] in "tTwW":
            spans.append((int(parts[0], 16), int(parts[1], 16), parts[3]))
    spans.sort()
    starts = [start for start, _, _ in spans]
    found = set()
    for address in addresses:
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < spans[i][0] + spans[i][1]:
            found.add(spans[i][2])
    return found


def main():
    folders = sys.argv[1:] or [d for d in ("build", "build-rel")
                               if os.path.exists(os.path.join(ROOT, d, "bench", "bench_startup"))]
    if not folders:
        sys.exit("no build folder with bench/bench_startup")
    names = set()
    with tempfile.TemporaryDirectory() as large:
        for folder in folders:
            bench = os.path.join(folder if os.path.isabs(folder) else os.path.join(ROOT, folder), "bench",
                                 "bench_startup")
            if not os.listdir(large):
                subprocess.run([bench, "--write-large-assets=" + large], check=True)
            # The demo data, and the large configuration (read in pieces, on several threads).
            for assets in (None, large):
                found = functions_run(bench, assets)
                print(f"{bench} {'large' if assets else 'demo'}: {len(found)} functions", file=sys.stderr)
                names |= found
    # The benchmark's own code and what the linker makes are not the programs'.
    names = {n for n in names if re.match(r"^[A-Za-z_][\w.$]*$", n) and not n.startswith("0x")}
    with open(OUT, "w") as f:
        f.write("".join(n + "\n" for n in sorted(names)))
    print(f"{OUT}: {len(names)} functions", file=sys.stderr)


if __name__ == "__main__":
    main()

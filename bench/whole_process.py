"""Whole-process figures of quilmere-cli against the reader's load alone.

For the DKP and the loot history of the benchmark, runs four commands in turn, round after
round: the load alone (quilmere_load_only, tinyxml2's LoadFile with the conversion's options
and nothing else, built -O2), quilmere-cli, quilmere-cli with a names translation of 5,000
names, the same with every one of the officer's choices taken, and the same with a copy log
of 100,000 other records (--copied, the log as it was before each run). Each round gives the
ratios of its own runs, so that the drift of a virtual machine's speed stays out of them; the
medians over the rounds are printed, for time and for peak memory (the maximum resident set of
each process).

usage: whole_process.py BUILD_DIR FILES_DIR ROUNDS
"""

import os
import statistics
import subprocess
import sys
import time


def run(command, before=None):
    """Seconds and peak resident kilobytes of one run of the command, its standard output read
    through a pipe as a script reading the lines would read it; `before` is called first, and
    not timed."""
    if before:
        before()
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    while process.stdout.read(1 << 16):
        pass
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return seconds, usage.ru_maxrss


def every_choice(cli):
    """Every option of the choices' table, as quilmere-cli's usage lists them."""
    usage = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    choices = usage.split("each is off unless given:\n")[1].split("\n\n")[0]
    return [line.split()[0] for line in choices.splitlines() if line.startswith("  --")]


def copy_log(cli, files):
    """A copy log of 100,000 other records, made by copying them; and what puts it back as it
    was, without writing its bytes again: a hard link, which the next run renames its log over."""
    log = os.path.join(files, "copied-other.log")
    kept = os.path.join(files, "copied-other.kept")
    for path in (log, kept):
        if os.path.exists(path):
            os.remove(path)
    subprocess.run([cli, "--copied", log, os.path.join(files, "dkp-other-100000.xml")],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    os.link(log, kept)

    def restore():
        os.remove(log)
        os.link(kept, log)
    return log, restore


def main():
    build, files, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
    load_only = os.path.join(build, "quilmere_load_only")
    cli = os.path.join(build, "quilmere-cli")
    names = os.path.join(files, "names-5000.csv")
    log, restore = copy_log(cli, files)
    for kind in ("dkp", "loot"):
        history = os.path.join(files, f"{kind}-100000.xml")
        commands = {
            "load": [load_only, history],
            "cli": [cli, history],
            "names": [cli, "--names", names, history],
            "mends": [cli, "--names", names, *every_choice(cli), history],
            "copied": [cli, "--names", names, "--copied", log, history],
        }
        ratios = {"time": [], "time names": [], "time mends": [], "time copied": [],
                  "memory": [], "memory names": [], "memory mends": [], "memory copied": []}
        results = {}
        for round_number in range(rounds):
            # The order turns from round to round, so that no command always runs first.
            order = list(commands)
            shift = round_number % len(order)
            for name in order[shift:] + order[:shift]:
                results[name] = run(commands[name], restore if name == "copied" else None)
            ratios["time"].append(results["cli"][0] / results["load"][0])
            ratios["time names"].append(results["names"][0] / results["cli"][0])
            ratios["memory"].append(results["cli"][1] / results["load"][1])
            ratios["memory names"].append(results["names"][1] / results["load"][1])
            ratios["time mends"].append(results["mends"][0] / results["names"][0])
            ratios["memory mends"].append(results["mends"][1] / results["load"][1])
            ratios["time copied"].append(results["copied"][0] / results["names"][0])
            ratios["memory copied"].append(results["copied"][1] / results["names"][1])
        size = os.path.getsize(history) / 1e6
        median = {key: statistics.median(values) for key, values in ratios.items()}
        label = f"{kind.upper():4} 100000 entries ({size:.0f} MB)"
        print(f"{label}: time {median['time']:.2f} x the load alone (target: 1.3 or less)")
        print(f"{label}: with 5,000 names {median['time names']:.2f} x the time without "
              "(target: 1.15 or less)")
        print(f"{label}: with the five mends {median['time mends']:.2f} x the time with the "
              "names alone (target: 1.1 or less)")
        print(f"{label}: with a copy log of 100,000 other records {median['time copied']:.2f} x "
              f"the time with the names alone (target: 1.2 or less), "
              f"{median['memory copied']:.2f} x its peak memory")
        print(f"{label}: peak memory {median['memory']:.2f} x the load alone, "
              f"{median['memory names']:.2f} x with the names, {median['memory mends']:.2f} x "
              "with the mends too (target: 1.5 or less); "
              f"the load alone {results['load'][1] / 1024:.0f} MB")
        print(f"{label}: medians over {rounds} rounds; last round: load "
              f"{results['load'][0]:.2f} s, cli {results['cli'][0]:.2f} s, "
              f"with names {results['names'][0]:.2f} s")


if __name__ == "__main__":
    main()

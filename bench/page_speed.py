"""The page's speed in headless Chromium: from opening it to ready, converting a 200-entry DKP
history, and converting the benchmark's 10,000-entry histories against quilmere-cli on the same
files (whole process). Medians of several runs. A chosen file is timed by the page itself, from
its bytes to the lines shown; a paste is timed around the paste, the text's encoding included.

usage: /usr/bin/python3 page_speed.py PAGE.html QUILMERE_CLI FILES_DIR RUNS
"""

import os
import statistics
import subprocess
import sys
import time

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "web"))
from chromium import chromium  # noqa: E402


def open_page(driver, url):
    driver.get(url)
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return document.body.getAttribute('data-ready') === 'true';"))
    return driver.execute_script(
        "return performance.getEntriesByName('quilmere-ready')[0].startTime;")


def paste_milliseconds(driver, text):
    return driver.execute_script(
        "const box = document.getElementById('history-text');"
        "box.value = '';"
        "box.dispatchEvent(new InputEvent('input'));"
        "box.value = arguments[0];"
        "const start = performance.now();"
        "box.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}));"
        "return performance.now() - start;", text)


def chosen_file_milliseconds(driver, path):
    before = int(driver.execute_script("return document.body.getAttribute('data-conversions') || 0"))
    driver.find_element("id", "history-file").send_keys(path)
    WebDriverWait(driver, 60).until(lambda d: int(d.execute_script(
        "return document.body.getAttribute('data-conversions') || 0")) > before)
    return driver.execute_script(
        "return performance.getEntriesByName('quilmere-conversion')[0].duration;")


def cli_seconds(cli, path):
    start = time.perf_counter()
    subprocess.run([cli, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    page, cli, files, runs = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
    url = "file://" + page
    with chromium() as driver:
        ready = [open_page(driver, url) for _ in range(runs)]
        print(f"page: ready {statistics.median(ready):.0f} ms after opening it, median of {runs} "
              f"({min(ready):.0f} to {max(ready):.0f}; target: 1000 ms or less)")
        for name in ("dkp-200.xml", "dkp-10000.xml", "loot-10000.xml"):
            path = os.path.join(files, name)
            with open(path, encoding="utf-8") as file:
                text = file.read()
            chosen, pasted, ratios = [], [], []
            for _ in range(runs):
                chosen.append(chosen_file_milliseconds(driver, path))
                ratios.append(chosen[-1] / 1000 / cli_seconds(cli, path))
                pasted.append(paste_milliseconds(driver, text))
            line = (f"page: {name} converted in {statistics.median(chosen):.1f} ms as a chosen "
                    f"file, {statistics.median(pasted):.1f} ms pasted (medians of {runs})")
            if name == "dkp-200.xml":
                line += "; target: 50 ms or less"
            else:
                line += (f"; the chosen file {statistics.median(ratios):.2f} x quilmere-cli on it "
                         "(median of paired runs; target: 2 or less)")
            print(line)


if __name__ == "__main__":
    main()

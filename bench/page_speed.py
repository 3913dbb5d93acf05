"""The page's speed in headless Chromium: from opening it to ready; then, for a chosen file, from
the file control's change event to the second animation frame after its lines and their check
are in place, against quilmere-cli on the same file as a whole process, run in turn with it:
the first choice in a page just opened, timed from outside the page (a listener and an observer
of this script's, the event's own time to the frame), and the later choices in the same page,
as the page measures them itself; the height of the page with the largest result at
1280 x 800; and what the worker costs on the last file, against the library on the page's own
thread. Medians of several runs.

usage: /usr/bin/python3 page_speed.py PAGE.html QUILMERE_CLI FILES_DIR RUNS [FILE ...]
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


# Injected into the page before a file is chosen: the change event's own time, then, once the
# first screenful of lines is in place, two animation frames later: the frame that shows them.
WATCH = """
window.quilmereWatched = null;
let watched = null;
window.quilmereWatching = new Promise(resolve => { watched = resolve; });
let changed = null;
document.addEventListener('change', event => { changed = event.timeStamp; }, true);
const observer = new MutationObserver(() => {
  const lines = document.getElementById('lines');
  if (changed !== null && lines.firstChild !== null && window.quilmereWatched === null) {
    const start = changed;
    changed = null;
    observer.disconnect();
    requestAnimationFrame(() => requestAnimationFrame(() => {
      window.quilmereWatched = performance.now() - start;
      watched(window.quilmereWatched);
    }));
  }
});
observer.observe(document.body, {childList: true, subtree: true});
"""


def choose_file(driver, path):
    """The file chosen in the history's file control as the browser's own dialog would: through
    the DevTools protocol, so that no script of WebDriver's runs in the page meanwhile."""
    document = driver.execute_cdp_cmd("DOM.getDocument", {})
    node = driver.execute_cdp_cmd("DOM.querySelector", {
        "nodeId": document["root"]["nodeId"], "selector": "#history-file"})
    driver.execute_cdp_cmd("DOM.setFileInputFiles", {"files": [path], "nodeId": node["nodeId"]})


def first_choice_milliseconds(driver, url, path):
    """From the change event to the frame that shows the result, in a page just opened."""
    open_page(driver, url)
    driver.execute_script(WATCH)
    choose_file(driver, path)
    return awaited(driver, "window.quilmereWatching")


def awaited(driver, promise):
    """The value of a promise of the page's, awaited through the DevTools protocol: no script
    of WebDriver's runs in the page while it works."""
    return driver.execute_cdp_cmd("Runtime.evaluate", {
        "expression": promise, "awaitPromise": True, "returnByValue": True})["result"]["value"]


# The page's own timing of the next result shown.
NEXT_SHOWN = """
new Promise(resolve => {
  const before = Number(document.body.getAttribute('data-shown') || 0);
  const observer = new MutationObserver(() => {
    if (Number(document.body.getAttribute('data-shown') || 0) > before) {
      observer.disconnect();
      resolve(performance.getEntriesByName('quilmere-shown')[0].duration);
    }
  });
  observer.observe(document.body, {attributes: true, attributeFilter: ['data-shown']});
})"""


def chosen_file_milliseconds(driver, path):
    driver.execute_script("window.quilmereShown = " + NEXT_SHOWN + ";")
    choose_file(driver, path)
    return awaited(driver, "window.quilmereShown")


def worker_cost(driver, url, path, runs):
    """How much longer a chosen history takes with the library in the page's worker than on the
    page's own thread (the page without `Worker`, as where no worker starts): the page's own
    timing of a choice after a first one, page by page in turn; the median of the pairs."""
    ratios = []
    for _ in range(runs):
        times = []
        for without in (False, True):
            script = None
            if without:
                script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                {"source": "delete window.Worker;"})
            try:
                open_page(driver, url)
                chosen_file_milliseconds(driver, path)
                times.append(chosen_file_milliseconds(driver, path))
            finally:
                if script is not None:
                    driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                           {"identifier": script["identifier"]})
        ratios.append(times[0] / times[1])
    return statistics.median(ratios), min(ratios), max(ratios)


def cli_seconds(cli, path):
    start = time.perf_counter()
    subprocess.run([cli, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    page, cli, files, runs = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
    names = sys.argv[5:] or ["guild-200.xml", "dkp-200.xml", "dkp-10000.xml", "loot-10000.xml",
                             "dkp-20000.xml"]
    url = "file://" + page
    with chromium("--window-size=1280,800") as driver:
        ready = [open_page(driver, url) for _ in range(runs)]
        print(f"page: ready {statistics.median(ready):.0f} ms after opening it, median of {runs} "
              f"({min(ready):.0f} to {max(ready):.0f}; target: 1000 ms or less)")
        for name in names:
            path = os.path.join(files, name)
            first, first_ratios = [], []
            for _ in range(runs):
                first.append(first_choice_milliseconds(driver, url, path))
                first_ratios.append(first[-1] / 1000 / cli_seconds(cli, path))
            print(f"page: {name}, the first choice after opening, shown "
                  f"{statistics.median(first):.0f} ms after it was chosen "
                  f"({min(first):.0f} to {max(first):.0f}), "
                  f"{statistics.median(first_ratios):.2f} x quilmere-cli on it (median of "
                  f"{runs} paired runs, timed from outside the page)")
            chosen, ratios = [], []
            chosen_file_milliseconds(driver, path)  # a first run to warm up
            for _ in range(runs):
                chosen.append(chosen_file_milliseconds(driver, path))
                ratios.append(chosen[-1] / 1000 / cli_seconds(cli, path))
            height = driver.execute_script("return document.documentElement.scrollHeight;")
            print(f"page: {name}, chosen again, shown {statistics.median(chosen):.0f} ms after it "
                  "was chosen "
                  f"({min(chosen):.0f} to {max(chosen):.0f}), "
                  f"{statistics.median(ratios):.2f} x quilmere-cli on it (median of {runs} "
                  f"paired runs); the page then {height} px tall at 1280 x 800")
        largest = os.path.join(files, names[-1])
        median, least, most = worker_cost(driver, url, largest, runs)
        print(f"page: {names[-1]}, converted in the worker {median:.2f} x as long as on the "
              f"page's thread ({least:.2f} to {most:.2f}, median of {runs} pairs; target: 1.10 "
              "or less)")


if __name__ == "__main__":
    main()

"""Debian's headless Chromium for the page's tests, benchmark and screenshot: a fresh profile
each time, and the flags that keep it from reaching for the network on its own."""

import contextlib
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage")


@contextlib.contextmanager
def chromium(*flags, log_requests=False):
    """A driven Chromium with the extra flags; with log_requests, the browser's network log is
    kept for the caller to read. Quit and its profile removed when the block ends."""
    profile = tempfile.mkdtemp(prefix="quilmere-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in FLAGS + flags + (f"--user-data-dir={profile}",):
        options.add_argument(flag)
    if log_requests:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)

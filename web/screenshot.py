"""Takes the README's picture of the page: the example names file imported and the example
DKP history converted, at a desktop width.

usage: /usr/bin/python3 screenshot.py PAGE.html NAMES.csv HISTORY.xml OUT.png
"""

import os
import sys

from selenium.webdriver.support.ui import WebDriverWait

from chromium import chromium


def main():
    page, names, history, out = (os.path.abspath(arg) for arg in sys.argv[1:5])
    with chromium("--hide-scrollbars", "--force-color-profile=srgb",
                  "--window-size=1200,1150") as driver:
        driver.get("file://" + page)
        WebDriverWait(driver, 30).until(lambda d: d.execute_script(
            "return document.body.getAttribute('data-ready') === 'true';"))
        for control, path, counter in (("names-file", names, "data-names-imports"),
                                       ("history-file", history, "data-conversions")):
            driver.find_element("id", control).send_keys(path)
            WebDriverWait(driver, 30).until(lambda d, c=counter: d.execute_script(
                f"return document.body.getAttribute('{c}') !== null;"))
        driver.execute_script("document.activeElement.blur(); window.scrollTo(0, 0);")
        driver.save_screenshot(out)

if __name__ == "__main__":
    main()

"""The page in a real browser: headless Chromium from Debian, driven through Selenium.

Every history in tests/data and examples/ must give in the page exactly what quilmere-cli
prints for it, with and without a names file, and the same message where it fails; so must the
range cases of every number. Also: a pasted history, the warning and error states, the
Discord-sized parts and their copy buttons (read back from the clipboard), markup in a file
shown as text, and no request leaving the page.

usage: /usr/bin/python3 page_test.py PAGE.html QUILMERE_CLI
"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "web"))
from chromium import chromium  # noqa: E402
DATA = os.path.join(ROOT, "tests", "data")
EXAMPLES = os.path.join(ROOT, "examples")
PAGE = None
CLI = None


def cli(folder, history, names=None):
    """What quilmere-cli gives for a history, run in the file's folder with its bare name, as
    the page holds it: (True, command text) or (False, message)."""
    command = [CLI]
    if names:
        command += ["--names", names]
    command.append(history)
    result = subprocess.run(command, cwd=folder, capture_output=True)
    if result.returncode == 0:
        return True, result.stdout.decode("utf-8")
    error = result.stderr.decode("utf-8").splitlines()[-1]
    assert error.startswith("error: "), error
    return False, error[len("error: "):]


def histories():
    found = []
    for folder in (DATA, EXAMPLES):
        for name in sorted(os.listdir(folder)):
            if name.endswith(".xml"):
                found.append((folder, name))
    return found


class Browser:
    """One headless Chromium with a fresh profile, its page's requests recorded."""

    def __init__(self):
        self.session = chromium("--window-size=1200,900", log_requests=True)
        self.driver = self.session.__enter__()
        self.driver.set_script_timeout(60)

    def quit(self):
        self.session.__exit__(None, None, None)

    def open(self, url):
        self.driver.get_log("performance")  # what earlier pages asked for is not this one's
        self.driver.get(url)
        WebDriverWait(self.driver, 20).until(
            lambda d: d.find_element(By.TAG_NAME, "body").get_attribute("data-ready") == "true")

    def count(self, what):
        return int(self.body().get_attribute(what) or "0")

    def body(self):
        return self.driver.find_element(By.TAG_NAME, "body")

    def by_id(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def labelled(self, name):
        """The control whose accessible name is `name`, as assistive technology finds it."""
        for element in self.driver.find_elements(By.CSS_SELECTOR, "input, textarea, pre, button"):
            if element.accessible_name == name:
                return element
        raise AssertionError(f"no control named {name!r}")

    def choose(self, control_name, path, counter):
        before = self.count(counter)
        self.labelled(control_name).send_keys(path)
        WebDriverWait(self.driver, 60).until(lambda d: self.count(counter) > before)

    def paste(self, text):
        before = self.count("data-conversions")
        self.driver.execute_script(
            "const box = arguments[0]; box.value = arguments[1];"
            "box.dispatchEvent(new InputEvent('input', {inputType: 'insertFromPaste'}));",
            self.labelled("Paste a history"), text)
        WebDriverWait(self.driver, 60).until(lambda d: self.count("data-conversions") > before)

    def lines(self):
        return self.driver.execute_script("return arguments[0].textContent;",
                                          self.labelled("Command lines"))

    def visible_text(self, element_id):
        element = self.by_id(element_id)
        return element.text if element.is_displayed() else None

    def requests(self):
        """Every URL the page asked for, from the browser's own network log."""
        import json
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        handler = functools.partial(QuietHandler, directory=os.path.dirname(PAGE))
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.origin = f"http://127.0.0.1:{cls.server.server_port}"
        cls.page_url = f"{cls.origin}/{os.path.basename(PAGE)}"
        cls.browser.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.origin,
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()

    def setUp(self):
        self.browser.open(self.page_url)
        self.work = tempfile.mkdtemp(prefix="quilmere-page-")

    def tearDown(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def write(self, name, content):
        path = os.path.join(self.work, name)
        with open(path, "wb") as file:
            file.write(content.encode("utf-8") if isinstance(content, str) else content)
        return path

    def expect_like_cli(self, folder, name, names=None):
        ok, text = cli(folder, name, names)
        self.browser.choose("History XML", os.path.join(folder, name), "data-conversions")
        if ok:
            self.assertEqual(self.browser.lines(), text, name)
            self.assertIsNone(self.browser.visible_text("history-error"), name)
        else:
            self.assertEqual(self.browser.visible_text("history-error"), "Error! " + text, name)
            self.assertEqual(self.browser.lines(), "", name)
        return ok

    def test_every_history_gives_what_the_tool_prints(self):
        converted = 0
        for folder, name in histories():
            with self.subTest(file=name, names=False):
                ok = self.expect_like_cli(folder, name)
                converted += ok
                # The warning stands beside converted lines only.
                self.assertEqual(self.browser.visible_text("names-warning"),
                                 "Name translation hasn't been imported yet" if ok else None)
        self.assertGreater(converted, 5)

        for names in (os.path.join(DATA, "names.csv"), os.path.join(EXAMPLES, "names.csv")):
            self.browser.choose("Names translation CSV", names, "data-names-imports")
            self.assertIn(os.path.basename(names), self.browser.visible_text("names-status"))
            for folder, name in histories():
                with self.subTest(file=name, names=names):
                    self.expect_like_cli(folder, name, names)
                    self.assertIsNone(self.browser.visible_text("names-warning"))

    def test_numbers_at_the_edges_of_their_ranges_as_on_the_desktop(self):
        loot = ("<loothistory><lootentry><player>A</player><itemname>I</itemname>"
                "<itemnumber>{item}</itemnumber><zone>Z</zone><boss>B</boss>"
                "<timestamp>{time}</timestamp><cost>{cost}</cost></lootentry></loothistory>")
        dkp = ("<dkphistory><historyentry><playerstring>A,B</playerstring><dkp>{dkp}</dkp>"
               "<reason>DKP Adjust</reason></historyentry></dkphistory>")
        cases = []
        for item in ("4294967295", "4294967296", "-1", "18446744073709551615",
                     "18446744073709551616", " +7x", "2147483648"):
            cases.append(loot.format(item=item, time="1", cost="1"))
        for time in ("9223372036854775808", "18446744073709551615", "18446744073709551616",
                     "-5", "4294967296"):
            cases.append(loot.format(item="1", time=time, cost="1"))
        for cost in ("32767", "32768", "-32768", "-32769", "2147483648", "-2147483649", "12abc"):
            cases.append(loot.format(item="1", time="1", cost=cost))
        for value in ("40000", "2147483647", "2147483648", "-2147483649", "5,6", "5,40000",
                      "-12.5,4294967296"):
            cases.append(dkp.format(dkp=value))
        for index, content in enumerate(cases):
            with self.subTest(content=content):
                self.write(f"range-{index}.xml", content)
                self.expect_like_cli(self.work, f"range-{index}.xml")

    def test_a_pasted_history_gives_what_its_file_gives(self):
        for folder, name in ((EXAMPLES, "dkp-history.xml"), (DATA, "loot_history.xml")):
            with open(os.path.join(folder, name), encoding="utf-8") as file:
                self.browser.paste(file.read())
            self.assertEqual(self.browser.lines(), cli(folder, name)[1])
            self.assertTrue(self.browser.visible_text("names-warning"))
        self.browser.paste("<dkphistory><historyentry>")
        self.assertTrue(self.browser.visible_text("history-error").startswith(
            "Error! Malformed XML in file 'pasted-history.xml'"))

    def test_warning_errors_and_no_stale_result(self):
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.visible_text("names-warning"),
                         "Name translation hasn't been imported yet")
        self.assertEqual(self.browser.visible_text("summary"), "6 lines")
        # A failed history leaves nothing of the last result on screen.
        self.browser.choose("History XML", os.path.join(DATA, "wrong_root.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.visible_text("history-error"),
                         "Error! " + cli(DATA, "wrong_root.xml")[1])
        self.assertEqual(self.browser.lines(), "")
        self.assertEqual(self.browser.by_id("summary").get_attribute("textContent"), "")
        self.assertFalse(self.browser.labelled("Copy all").is_enabled())
        # A failed names file is reported and keeps the translation in use.
        self.browser.choose("Names translation CSV", os.path.join(EXAMPLES, "names.csv"),
                            "data-names-imports")
        status = self.browser.visible_text("names-status")
        self.browser.choose("Names translation CSV", os.path.join(DATA, "names_empty.csv"),
                            "data-names-imports")
        self.assertEqual(self.browser.visible_text("names-error"), "Error! CSV is empty.")
        self.assertEqual(self.browser.visible_text("names-status"), status)
        self.expect_like_cli(EXAMPLES, "dkp-history.xml", os.path.join(EXAMPLES, "names.csv"))

    def test_long_histories_come_in_discord_sized_parts(self):
        records = "".join(
            f"<lootentry><player>Pläyer{i}</player><itemname>Cloak of Embers, Lesser {i}"
            f"</itemname><itemnumber>{19000 + i}</itemnumber><zone>Z</zone><boss>B</boss>"
            f"<timestamp>1</timestamp><cost>-{i}</cost></lootentry>" for i in range(150))
        roster = ",".join(f"Player{i}" for i in range(300))
        path = self.write("long.xml", "<loothistory>" + records + "</loothistory>")
        self.browser.choose("History XML", path, "data-conversions")
        whole = cli(self.work, "long.xml")[1]
        self.assertEqual(self.browser.lines(), whole)
        buttons = [b for b in self.browser.driver.find_elements(By.TAG_NAME, "button")
                   if b.text.startswith("Copy part ")]
        self.assertGreater(len(buttons), 2)
        parts = []
        for k, button in enumerate(buttons, start=1):
            self.assertEqual(button.text, f"Copy part {k} of {len(buttons)}")
            button.click()
            copied = self.browser.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.clipboard.readText().then(done, e => done('failed: ' + e));")
            parts.append(copied)
            self.assertLessEqual(len(copied.encode("utf-16-le")) // 2, 2000)
            self.assertTrue(copied.endswith("\n"))
            WebDriverWait(self.browser.driver, 5).until(
                lambda d: "copied" in button.find_element(By.XPATH, "..").text)
        self.assertEqual("".join(parts), whole)

        # A player list longer than a message is a part of its own, flagged.
        dkp = ("<dkphistory><historyentry><playerstring>A</playerstring><dkp>1</dkp>"
               "<reason>DKP Adjust</reason></historyentry><historyentry><playerstring>"
               + roster + "</playerstring><dkp>2</dkp><reason>DKP Adjust</reason>"
               "</historyentry></dkphistory>")
        self.browser.choose("History XML", self.write("roster.xml", dkp), "data-conversions")
        items = self.browser.driver.find_elements(By.CSS_SELECTOR, "#part-list li")
        self.assertEqual(len(items), 2)
        self.assertIn("too long for one message", items[1].text)
        self.assertNotIn("too long", items[0].text)

    def test_markup_from_a_file_is_shown_as_text(self):
        hostile = "&lt;img src=x onerror=alert(1)&gt;&lt;/pre&gt;&lt;script&gt;alert(2)&lt;/script&gt;"
        content = ("<loothistory><lootentry><player>" + hostile + "</player><itemname>"
                   + hostile + "</itemname><itemnumber>1</itemnumber><zone/><boss/>"
                   "<timestamp>1</timestamp><cost>1</cost></lootentry></loothistory>")
        self.browser.choose("History XML", self.write("hostile.xml", content), "data-conversions")
        text = "<img src=x onerror=alert(1)></pre><script>alert(2)</script>"
        self.assertEqual(self.browser.lines(), f"!dkp [add] [{text}] [1] [1] [{text}]\n")
        self.assertEqual(len(self.browser.driver.find_elements(By.TAG_NAME, "img")), 0)
        # Only the page's own scripts may run, by their hashes: no inline handler, ever.
        policy = self.browser.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        script_source = next(part for part in policy.split(";") if "script-src" in part)
        self.assertNotIn("unsafe-inline", script_source)
        self.assertEqual(script_source.count("'sha256-"), 3)
        self.assertIn("connect-src 'none'", policy)
        self.assertEqual(len(self.browser.driver.find_elements(By.CSS_SELECTOR, "pre script")),
                         0)
        self.browser.choose("History XML", self.write("bad name <b>x<i>.xml", "<nope/>"),
                            "data-conversions")
        self.assertIn("<b>x<i>.xml", self.browser.visible_text("history-error"))
        self.assertEqual(len(self.browser.driver.find_elements(By.CSS_SELECTOR, "b, i")), 0)

    def test_keyboard_reaches_every_control_and_nothing_leaves_the_page(self):
        driver = self.browser.driver
        self.browser.choose("History XML", os.path.join(EXAMPLES, "loot-history.xml"),
                            "data-conversions")
        reached = []
        body = self.browser.body()
        driver.execute_script("document.activeElement.blur(); window.focus();")
        for _ in range(10):
            body.send_keys("\ue004")  # Tab
            active = driver.switch_to.active_element
            reached.append(active.accessible_name)
        for name in ("Names translation CSV", "History XML", "Paste a history", "Copy all",
                     "Command lines"):
            self.assertIn(name, reached)
        for url in self.browser.requests():
            self.assertTrue(url == self.page_url or url.startswith("data:"), url)

    def drop(self, files):
        """Drops files, given as (name, text), on the page as a file manager would."""
        before = self.browser.count("data-conversions") + self.browser.count("data-names-imports")
        self.browser.driver.execute_script(
            "const transfer = new DataTransfer();"
            "for (const [name, text] of arguments[0]) transfer.items.add(new File([text], name));"
            "document.body.dispatchEvent(new DragEvent('dragover', {bubbles: true,"
            "  dataTransfer: transfer}));"
            "document.body.dispatchEvent(new DragEvent('drop', {bubbles: true,"
            "  dataTransfer: transfer}));", files)
        return before

    def test_dropped_files_names_first_and_one_history_at_a_time(self):
        def read(folder, name):
            with open(os.path.join(folder, name), encoding="utf-8") as file:
                return file.read()

        history = ("dkp-history.xml", read(EXAMPLES, "dkp-history.xml"))
        names = ("names.csv", read(EXAMPLES, "names.csv"))
        before = self.drop([history, names])
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") +
            self.browser.count("data-names-imports") >= before + 2)
        self.assertEqual(self.browser.lines(), cli(EXAMPLES, "dkp-history.xml",
                                                   os.path.join(EXAMPLES, "names.csv"))[1])
        self.assertIsNone(self.browser.visible_text("names-warning"))

        self.drop([history, ("loot-history.xml", read(EXAMPLES, "loot-history.xml"))])
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.visible_text("history-error") is not None)
        self.assertEqual(self.browser.visible_text("history-error"),
                         "Error! Only one history can be imported at a time; nothing was imported.")
        self.assertEqual(self.browser.lines(), "")  # nothing left that looks like the result

    def test_usable_at_360_pixels_wide(self):
        driver = self.browser.driver
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 740, "deviceScaleFactor": 1, "mobile": True})
        try:
            self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                                "data-conversions")
            self.assertLessEqual(driver.execute_script(
                "return document.documentElement.scrollWidth;"), 360)
            for name in ("Names translation CSV", "History XML", "Paste a history",
                         "Copy all", "Command lines"):
                box = self.browser.labelled(name).rect
                self.assertLessEqual(box["x"] + box["width"], 360, name)
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_opened_from_disk_it_converts_too(self):
        self.browser.open("file://" + PAGE)
        self.expect_like_cli(EXAMPLES, "loot-history.xml")
        for url in self.browser.requests():
            self.assertTrue(url.startswith("file://") or url.startswith("data:"), url)


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv[1])
    CLI = os.path.abspath(sys.argv[2])
    del sys.argv[1:3]
    unittest.main(verbosity=2)

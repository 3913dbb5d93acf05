"""The page in a real browser: headless Chromium from Debian, driven through Selenium.

Every history in tests/data and examples/ must give in the page exactly what quilmere-cli
prints for it, with and without a names file, and the library's own sentence and message where
it fails; so must the range cases of every number. The check must say what the library says
(quilmere_review_json prints it as the page is handed it), and its mends must give what
quilmere-cli gives with the same options. Also: a pasted history, typed and pasted text, the
warning and error states, the records from a time on against --since, a names file after the
history, the Discord-sized parts and their copy buttons (read back from the clipboard), the
height of the page for a large history, markup in a file shown as text, no request leaving the
page, and axe-core finding nothing in the light and the dark colour scheme.

usage: /usr/bin/python3 page_test.py PAGE.html QUILMERE_CLI QUILMERE_REVIEW_JSON
"""

import functools
import http.server
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "web"))
from chromium import chromium  # noqa: E402
DATA = os.path.join(ROOT, "tests", "data")
EXAMPLES = os.path.join(ROOT, "examples")
AXE = os.path.join(ROOT, "tests", "web", "node_modules", "axe-core", "axe.min.js")
PAGE = None
CLI = None
REVIEW_JSON = None
# The page's local time, and the same rules for quilmere-cli (a POSIX rule: no tzdata needed).
ZONE = "America/New_York"
ZONE_RULE = "EST5EDT,M3.2.0,M11.1.0"


def cli(folder, history, names=None, *options):
    """What quilmere-cli gives for a history, run in the file's folder with its bare name, as
    the page holds it: (True, command text) or (False, message)."""
    ok, out, _ = cli_run(folder, history, names, *options)
    return ok, out


def cli_run(folder, history, names=None, *options):
    """(True, standard output, warnings) or (False, message, warnings)."""
    command = [CLI, *options]
    if names:
        command += ["--names", names]
    command.append(history)
    result = subprocess.run(command, cwd=folder, capture_output=True,
                            env=dict(os.environ, TZ=ZONE_RULE))
    err = result.stderr.decode("utf-8").splitlines()
    warnings = [line for line in err if line.startswith("warning: ")]
    if result.returncode == 0:
        return True, result.stdout.decode("utf-8"), warnings
    assert err[-1].startswith("error: "), err
    return False, err[-1][len("error: "):], warnings


# The choices' table, as the library holds it: each choice's name, quilmere-cli's option and
# the page's label, by name. Read once the programs are known.
CHOICES = {}


def read_choices():
    result = subprocess.run([REVIEW_JSON, "--choices"], capture_output=True, check=True)
    for row in json.loads(result.stdout.decode("utf-8")):
        CHOICES[row["name"]] = row


def library(folder, history, names=None, since=None, chosen=(), unchosen=(), not_in=()):
    """What the library says of a history, as the page's session hands it over, run in the
    file's folder with its bare name as the page holds it: the review of the history in hand,
    or {"error": its failure}."""
    command = [REVIEW_JSON]
    for name in chosen:
        command += ["--choose", name]
    for name in unchosen:
        command += ["--unchoose", name]
    for earlier in not_in:
        command += ["--not-in", earlier]
    if names:
        command += ["--names", names]
    if since:
        command += ["--since", since]
    command.append(history)
    result = subprocess.run(command, cwd=folder, capture_output=True, check=True,
                            env=dict(os.environ, TZ=ZONE_RULE))
    answer = json.loads(result.stdout.decode("utf-8"))
    if "failure" in answer:
        return {"error": answer["failure"]}
    return answer["history"]["review"]


# The longest a frame may wait while the library reads a large history in its worker. The
# page aims at 250 ms and stays near it on a quiet machine; a machine busy with other work
# (a garbage collection, another build) can hold one frame up longer. The bound is what tells a
# page held up by the conversion itself, which takes seconds, from one that is not.
LONGEST_FRAME = 2500


def grouped(number):
    """A number as every face writes it: grouped by threes from five digits on."""
    return f"{number:,}" if abs(number) >= 10000 else str(number)


def page_error(folder, name, names=None):
    """The page's error for a history: the library's sentence naming it, then its message."""
    error = library(folder, name, names)["error"]
    return "Error! " + error["sentence"] + "\n" + error["message"]


def dkp_history(entries, seed=7):
    """A DKP history of the add-on's shape: 25 players an entry, a list ending in a comma,
    every fifth entry a decay with a value for every player and then the percentage."""
    rng = random.Random(seed)
    parts = ["<dkphistory>\n"]
    for e in range(entries):
        names = [f"Pläyer{rng.randrange(500)}" for _ in range(25)]
        decay = e % 5 == 4
        values = (",".join(f"-{rng.randrange(40)}.{rng.randrange(10)}" for _ in names) + ",-10%"
                  if decay else str(rng.randrange(50)))
        parts.append("    <historyentry>\n        <playerstring>" + ",".join(names) +
                     ",</playerstring>\n        <dkp>" + values + "</dkp>\n        <timestamp>" +
                     str(1796000000 + 60 * e) + "</timestamp>\n        <reason>" +
                     ("Weekly Decay" if decay else "On Time Bonus") +
                     "</reason>\n        <deletes></deletes>\n        <deletedby></deletedby>\n"
                     "    </historyentry>\n")
    parts.append("</dkphistory>\n")
    return "".join(parts)


def contrast(foreground, background):
    """The WCAG contrast ratio of two CSS rgb() colours."""
    def luminance(colour):
        channels = [int(c) / 255 for c in re.findall(r"[\d.]+", colour)[:3]]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    lighter, darker = sorted((luminance(foreground), luminance(background)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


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
        for element in self.driver.find_elements(By.CSS_SELECTOR,
                                                 "input, textarea, button, [role=region]"):
            if element.accessible_name == name:
                return element
        raise AssertionError(f"no control named {name!r}")

    def choose(self, control_name, path, counter):
        """Chooses a file in a control, then waits until what it changed is on screen with
        every row of its lists: rows past the first ones come frames later."""
        before = self.count(counter)
        self.labelled(control_name).send_keys(path)
        WebDriverWait(self.driver, 60).until(lambda d: self.count(counter) > before)
        self.settled()

    def fill(self, control_name, value, events):
        """Sets a control's value and sends it the events the browser would, then waits for the
        conversion that follows."""
        before = self.count("data-conversions")
        self.driver.execute_script(
            "const box = arguments[0]; box.focus(); box.value = arguments[1];" + events,
            self.labelled(control_name), value)
        WebDriverWait(self.driver, 60).until(lambda d: self.count("data-conversions") > before)

    def paste(self, text):
        """Pastes the text into the paste box, as the browser does for Ctrl+V."""
        self.fill("Paste a history", text, "box.dispatchEvent(new InputEvent('input',"
                  "  {inputType: 'insertFromPaste', bubbles: true}));")

    def settled(self):
        """Waits until the last result is on screen with every row of its lists."""
        WebDriverWait(self.driver, 60).until(
            lambda d: self.count("data-filled") == self.count("data-shown") and
            self.count("data-shown") >= self.count("data-conversions"))

    def lines(self):
        return self.driver.execute_script("return arguments[0].textContent;",
                                          self.by_id("lines"))

    def totals(self):
        """The totals table as quilmere-cli --summary writes it."""
        rows = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#totals-body tr'), row =>"
            "  Array.from(row.cells, cell => cell.textContent));")
        return "name\tlines\tpoints\titems\n" + "".join(
            "\t".join([row[0]] + [cell.replace(",", "") for cell in row[1:]]) + "\n"
            for row in rows)

    def set_since(self, value):
        """Fills in "Only records from" (a local date and time, or empty for every record)."""
        self.fill("Only records from", value,
                  "box.dispatchEvent(new Event('input', {bubbles: true}));"
                  "box.dispatchEvent(new Event('change', {bubbles: true}));")

    def axe(self):
        """The violations axe-core finds in the page as it stands."""
        if not self.driver.execute_script("return typeof axe !== 'undefined';"):
            with open(AXE, encoding="utf-8") as file:
                self.driver.execute_script(file.read())
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {resultTypes: ['violations']}).then("
            "  r => done(r.violations.map(v => v.id + ': ' + v.nodes.map(n => n.target).join(' '))),"
            "  e => done(['axe failed: ' + e]));")

    def colour_scheme(self, scheme):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})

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
        cls.browser.driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": ZONE})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.shutdown()

    def setUp(self):
        # What a test asked the browser to remember is not the next one's.
        self.browser.open(self.page_url)
        self.browser.driver.execute_script("window.localStorage.clear();")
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
            self.assertEqual(self.browser.visible_text("history-error"),
                             page_error(folder, name, names), name)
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
            "Error! The pasted text ends before its history does, on line 1: the export was not "
            "copied whole.\n"
            "Malformed XML in file 'the pasted text': "))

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
                         page_error(DATA, "wrong_root.xml"))
        # A record that cannot be converted is told from a file that is no history.
        self.browser.choose("History XML", os.path.join(DATA, "dkp_value_out_of_range.xml"),
                            "data-conversions")
        self.assertTrue(self.browser.visible_text("history-error").startswith(
            "Error! dkp_value_out_of_range.xml holds a record that cannot be converted.\nDKP "))
        self.assertEqual(self.browser.lines(), "")
        self.assertEqual(self.browser.by_id("summary").get_attribute("textContent"), "")
        self.assertFalse(self.browser.by_id("copy-all").is_enabled())
        # A failed names file is reported and keeps the translation in use.
        self.browser.choose("Names translation CSV", os.path.join(EXAMPLES, "names.csv"),
                            "data-names-imports")
        status = self.browser.visible_text("names-status")
        self.browser.choose("Names translation CSV", os.path.join(DATA, "names_empty.csv"),
                            "data-names-imports")
        self.assertEqual(self.browser.visible_text("names-error"),
                         "Error! names_empty.csv holds no names.\nCSV is empty.")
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
        buttons = [b for b in self.browser.driver.find_elements(By.CSS_SELECTOR,
                                                                  "#part-list button")
                   if b.text.startswith("Copy part ")]
        self.assertGreater(len(buttons), 2)
        self.assertEqual(self.browser.visible_text("parts-title"),
                         f"{len(buttons)} parts: longer than one Discord message. "
                         "Paste them one by one, in order.")
        parts = []
        for k, button in enumerate(buttons, start=1):
            self.assertEqual(button.text, f"Copy part {k} of {len(buttons)}")
            self.browser.driver.execute_script("arguments[0].scrollIntoView();", button)
            button.click()
            copied = self.browser.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.clipboard.readText().then(done, e => done('failed: ' + e));")
            parts.append(copied)
            units = len(copied.encode("utf-16-le")) // 2
            self.assertLessEqual(units, 2000)
            # Its length beside its button, as the browser counts it.
            item = button.find_element(By.XPATH, "..")
            self.assertIn(f" · {grouped(units)} characters", item.text)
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

    def test_a_choice_or_names_file_refused_leaves_the_result_whole(self):
        # While a choice or a names file is worked on, the long lists' rows out of sight are
        # taken down; a time the library refuses (one the clocks skip), or a names file it
        # refuses, leaves the result, every row made again.
        records = "".join(
            f"<lootentry><player>Pläyer{i}</player><itemname>Cloak of Embers {i}</itemname>"
            f"<itemnumber>{19000 + i}</itemnumber><zone>Z</zone><boss>B</boss>"
            f"<timestamp>{1800000000 - i}</timestamp><cost>-{i}</cost></lootentry>"
            for i in range(3000))
        path = self.write("loot-3000.xml", "<loothistory>" + records + "</loothistory>")
        self.browser.choose("History XML", path, "data-conversions")
        driver = self.browser.driver
        rows = ("return [document.querySelectorAll('#part-list > li').length,"
                " document.querySelectorAll('#totals-body > tr').length,"
                " document.getElementById('lines').textContent];")
        whole = driver.execute_script(rows)
        self.assertGreater(whole[0], 40)
        self.assertEqual(whole[1], 3000)
        self.assertEqual(whole[2], cli(self.work, "loot-3000.xml")[1])
        conversions = self.browser.count("data-conversions")
        driver.execute_script(
            "const box = arguments[0]; box.value = '2027-03-14T02:30';"
            "box.dispatchEvent(new Event('change', {bubbles: true}));",
            self.browser.labelled("Only records from"))
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(rows) == whole)
        self.assertEqual(self.browser.count("data-conversions"), conversions)
        path = self.write("dkp.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0")
        self.browser.choose("Names translation CSV", path, "data-names-imports")
        self.assertEqual(self.browser.visible_text("names-error"),
                         "Error! dkp.png is not a names translation.\nCSV holds a NUL byte.")
        WebDriverWait(driver, 20).until(lambda d: d.execute_script(rows) == whole)
        self.assertEqual(self.browser.count("data-conversions"), conversions)

    def test_a_copy_the_browser_refuses_says_so(self):
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        driver = self.browser.driver
        driver.execute_cdp_cmd("Browser.setPermission", {
            "origin": self.origin, "permission": {"name": "clipboard-write"},
            "setting": "denied"})
        try:
            self.browser.labelled("Copy all").click()
            WebDriverWait(driver, 5).until(
                lambda d: self.browser.by_id("copy-all-state").text != "")
            self.assertEqual(self.browser.by_id("copy-all-state").text, "could not copy")
        finally:
            driver.execute_cdp_cmd("Browser.grantPermissions", {
                "origin": self.origin,
                "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.browser.labelled("Copy all").click()
        WebDriverWait(driver, 5).until(
            lambda d: self.browser.by_id("copy-all-state").text == "copied")

    def test_a_history_not_saved_as_utf8_shows_each_such_byte_as_a_replacement(self):
        # Lines that are no UTF-8 reach the page another way than the others: both read alike.
        content = ("<loothistory><lootentry><player>Ren\xe9</player><itemname>Cloak</itemname>"
                   "<itemnumber>1</itemnumber><zone/><boss/><timestamp>1</timestamp>"
                   "<cost>-5</cost></lootentry></loothistory>").encode("latin-1")
        self.browser.choose("History XML", self.write("latin1.xml", content), "data-conversions")
        self.assertEqual(self.browser.lines(), "!dkp [add] [Ren\ufffd] [-5] [1] [Cloak]\n")
        self.browser.choose("History XML", os.path.join(EXAMPLES, "loot-history.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.lines(), cli(EXAMPLES, "loot-history.xml")[1])

    def test_markup_from_a_file_is_shown_as_text(self):
        hostile = ("&lt;img src=x onerror=alert(1)&gt;&lt;/pre&gt;&lt;script&gt;alert(2)&lt;/script&gt;"
                   "&quot;\\")
        content = ("<loothistory><lootentry><player>" + hostile + "</player><itemname>"
                   + hostile + "</itemname><itemnumber>1</itemnumber><zone/><boss/>"
                   "<timestamp>1</timestamp><cost>1</cost></lootentry></loothistory>")
        self.browser.choose("History XML", self.write("hostile.xml", content), "data-conversions")
        text = "<img src=x onerror=alert(1)></pre><script>alert(2)</script>\"\\"
        self.assertEqual(self.browser.lines(), f"!dkp [add] [{text}] [1] [1] [{text}]\n")
        self.assertEqual(len(self.browser.driver.find_elements(By.TAG_NAME, "img")), 0)
        # The check shows the name as text too, quotes and backslash included.
        self.browser.settled()
        self.assertEqual(self.browser.totals(), f"name\tlines\tpoints\titems\n{text}\t1\t1\t1\n")
        # Only the page's own scripts may run, by their hashes: no inline handler, ever.
        policy = self.browser.driver.find_element(
            By.CSS_SELECTOR, "meta[http-equiv='Content-Security-Policy']").get_attribute("content")
        script_source = next(part for part in policy.split(";") if "script-src" in part)
        self.assertNotIn("unsafe-inline", script_source)
        self.assertEqual(script_source.count("'sha256-"), 4)
        self.assertIn("connect-src 'none'", policy)
        # The worker is made of the page's own scripts, from a blob: nothing fetched.
        self.assertIn("worker-src blob:", policy)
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
        for _ in range(40):
            body.send_keys("\ue004")  # Tab
            active = driver.switch_to.active_element
            reached.append(active.accessible_name)
        for name in ("Names translation CSV", "History XML", "Paste a history",
                     "Only records from", "Totals per name in these lines", "Name", "Points",
                     "Copy all", "Command lines"):
            self.assertIn(name, reached)
        for url in self.browser.requests():
            # The page's own worker is made of its scripts, from a blob of the page's.
            self.assertTrue(url == self.page_url or url.startswith("data:") or
                            url.startswith(f"blob:{self.origin}/"), url)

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
        # A names file dropped on its own translates the history on screen again.
        self.drop([history])
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.visible_text("history-error") is None)
        before = self.browser.count("data-conversions")
        self.drop([("other.csv", "ÁRVËN#1,Árvën\n")])
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") > before)
        self.assertTrue(self.browser.lines().startswith("!dkp [add] [ÁRVËN#1,Bob,Cëlia] [10]"))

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
            # The totals' headers each within its own column, none over the next.
            headers = driver.execute_script(
                "return Array.from(document.querySelectorAll('#totals thead th'), th => {"
                "  const cell = th.getBoundingClientRect();"
                "  const button = th.querySelector('button').getBoundingClientRect();"
                "  return [th.textContent, cell.left, cell.right, button.left, button.right];"
                "});")
            for (name, left, right, button_left, button_right), following in zip(
                    headers, headers[1:] + [None]):
                self.assertGreaterEqual(button_left, left - 0.5, name)
                self.assertLessEqual(button_right, right + 0.5, name)
                if following:
                    self.assertLessEqual(button_right, following[3], name)
        finally:
            driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def test_opened_from_disk_it_converts_too(self):
        self.browser.open("file://" + PAGE)
        self.expect_like_cli(EXAMPLES, "loot-history.xml")
        for url in self.browser.requests():
            self.assertTrue(url.startswith("file://") or url.startswith("data:") or
                            url.startswith("blob:null/"), url)

    def findings(self):
        """The check's findings as the page shows them, each a sentence."""
        return self.browser.driver.execute_script(
            "return Array.from(document.querySelectorAll('#findings .finding'),"
            "  item => item.textContent);")

    def mends_shown(self):
        """The choices offered beside the findings, by their names, and whether each is
        chosen."""
        return self.browser.driver.execute_script(
            "return Array.from(document.querySelectorAll('#findings input[type=checkbox]'),"
            "  box => [box.getAttribute('data-choice'), box.checked]);")

    def expect_check_like_the_library(self, said):
        self.assertEqual(self.browser.visible_text("check-summary"), said["summary"])
        self.assertEqual(self.findings(), [finding["text"] for finding in said["findings"]])
        offered = [offer["name"] for offer in said["offers"]]
        self.assertEqual(sorted(mend for mend, _ in self.mends_shown()), sorted(offered))
        for mend in offered:
            self.assertEqual(
                self.browser.labelled(CHOICES[mend]["label"]).get_attribute("data-choice"), mend)
        self.assertEqual(self.browser.totals(), "name\tlines\tpoints\titems\n" + "".join(
            f"{name}\t{lines}\t{points}\t{items}\n" for name, lines, points, items in
            said["totals"]))

    def test_the_check_says_what_the_library_says_and_the_tools_totals(self):
        names = os.path.join(EXAMPLES, "names.csv")
        self.browser.choose("Names translation CSV", names, "data-names-imports")
        for folder, name in ((EXAMPLES, "dkp-history.xml"), (EXAMPLES, "loot-history.xml"),
                             (DATA, "dkp_history_several_days.xml")):
            with self.subTest(history=name):
                self.browser.choose("History XML", os.path.join(folder, name), "data-conversions")
                self.expect_check_like_the_library(library(folder, name, names))
                ok, summary, _ = cli_run(folder, name, names, "--summary")
                self.assertTrue(ok)
                self.assertEqual(self.browser.totals(), summary)

        # The example DKP history in full.
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.visible_text("check-summary"),
                         "3 records, 6 lines, from dkp-history.xml. "
                         "Dated 14 Nov 2023, 17:13 to 14 Nov 2023, 17:16.")
        self.assertEqual(self.findings(), ["No Discord name for 1 player: Cëlia.",
                                           "Command line 5 names no player (a decay's percentage, say)."])
        self.assertEqual(self.mends_shown(), [["skipEmpty", False]])
        # Sorted by a column's header, which says how.
        headers = self.browser.driver.find_elements(By.CSS_SELECTOR, "#totals th")
        self.assertEqual(headers[0].get_attribute("aria-sort"), "ascending")
        headers[2].find_element(By.TAG_NAME, "button").click()
        self.assertEqual(headers[2].get_attribute("aria-sort"), "ascending")
        self.assertIsNone(headers[0].get_attribute("aria-sort"))
        points = [row.split("\t")[2] for row in self.browser.totals().splitlines()[1:]]
        self.assertEqual(points, ["-2", "11", "12"])
        headers[2].find_element(By.TAG_NAME, "button").click()
        self.assertEqual(headers[2].get_attribute("aria-sort"), "descending")
        points = [row.split("\t")[2] for row in self.browser.totals().splitlines()[1:]]
        self.assertEqual(points, ["12", "11", "-2"])

    def test_only_records_from_a_time_as_the_tool_keeps_them(self):
        folder, name = DATA, "dkp_history_several_days.xml"
        self.browser.choose("History XML", os.path.join(folder, name), "data-conversions")
        self.assertEqual(self.browser.visible_text("check-summary"),
                         f"7 records, 10 lines, from {name}. "
                         "Dated 8 Dec 2026, 14:00 to 11 Dec 2026, 14:02.")
        self.assertNotIn("Kept the record on line 18: it has no timestamp.", self.findings())
        for since, kept, lines in (("2026-12-10T14:00", 5, 8), ("2026-12-10T14:00:01", 4, 7),
                                   ("2026-12-09T00:00", 6, 9)):
            with self.subTest(since=since):
                self.browser.set_since(since)
                self.browser.settled()
                ok, text, warnings = cli_run(folder, name, None, "--since", since)
                self.assertTrue(ok)
                self.assertEqual(self.browser.lines(), text)
                self.assertEqual(self.browser.totals(),
                                 cli(folder, name, None, "--summary", "--since", since)[1])
                self.assertTrue(self.browser.visible_text("check-summary").startswith(
                    f"{kept} of 7 records from "), self.browser.visible_text("check-summary"))
                self.assertIn(f", {lines} lines, from {name}.",
                              self.browser.visible_text("check-summary"))
                self.assertIn("warning: kept the record on line 18: it has no timestamp",
                              warnings)
                self.assertIn("Kept the record on line 18: it has no timestamp.",
                              self.findings())
                self.expect_check_like_the_library(library(folder, name, since=since))
        self.assertEqual(self.browser.visible_text("check-summary").split(",")[0:2],
                         ["6 of 7 records from 9 Dec 2026", " 00:00"])
        # The parts and Copy all follow: the lines copied are the kept ones.
        self.browser.labelled("Copy all").click()
        copied = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.clipboard.readText().then(done, e => done('failed: ' + e));")
        self.assertEqual(copied, cli(folder, name, None, "--since", "2026-12-09T00:00")[1])
        # Emptied, it keeps every record again; and a new history keeps the time.
        self.browser.set_since("")
        self.assertEqual(self.browser.lines(), cli(folder, name)[1])
        self.browser.set_since("2026-12-11T00:00")
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.lines(), "")
        self.assertTrue(self.browser.visible_text("check-summary").startswith(
            "0 of 3 records from 11 Dec 2026, 00:00, 0 lines"))

    def focused_choice(self):
        return self.browser.driver.execute_script(
            "return document.activeElement.getAttribute('data-choice');")

    def test_a_choice_keeps_the_focus_and_the_place_in_the_check(self):
        driver = self.browser.driver
        self.browser.choose("History XML", os.path.join(DATA, "addon_translated_reasons.xml"),
                            "data-conversions")
        self.browser.settled()
        self.assertEqual(self.browser.visible_text("history-status"),
                         "History in use: addon_translated_reasons.xml.")
        # The last finding's checkbox, scrolled to inside the check, and used with Space.
        box = driver.execute_script(
            "const box = document.querySelector('#findings input[data-choice=skipEmpty]');"
            "box.scrollIntoView({block: 'nearest'}); box.focus(); return box;")
        scrolled = driver.execute_script("return document.getElementById('findings').scrollTop;")
        self.assertGreater(scrolled, 0)
        before = self.browser.count("data-conversions")
        box.send_keys(Keys.SPACE)
        WebDriverWait(driver, 20).until(lambda d: self.browser.count("data-conversions") > before)
        self.browser.settled()  # the focus and the scroll are put back as the check is drawn
        self.assertEqual(self.focused_choice(), "skipEmpty")
        self.assertTrue(driver.execute_script("return document.activeElement.checked;"))
        # As far down as before, or as far as the shorter check now goes.
        top, bottom = driver.execute_script(
            "const list = document.getElementById('findings');"
            "return [list.scrollTop, list.scrollHeight - list.clientHeight];")
        self.assertEqual(top, min(scrolled, bottom))
        # Tab goes on from there: back to the choice beside the finding before it.
        ActionChains(driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused_choice(), "translateReasons")

        # Each file control says what is in use, however it came.
        self.browser.paste(open(os.path.join(DATA, "loot_history.xml"), encoding="utf-8").read())
        self.assertEqual(self.browser.visible_text("history-status"),
                         "History in use: the pasted text.")
        self.browser.choose("History XML", os.path.join(DATA, "broken_truncated.xml"),
                            "data-conversions")
        self.assertEqual(self.browser.visible_text("history-status"), "No history in use.")
        self.assertEqual(self.browser.labelled("History XML").get_attribute("aria-describedby"),
                         "history-status")

    def click_and_wait(self, name):
        before = self.browser.count("data-conversions")
        self.browser.labelled(name).click()
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") > before)
        self.browser.settled()

    def test_mends_give_what_the_tool_gives_with_the_same_options(self):
        names = os.path.join(DATA, "names.csv")
        self.browser.choose("Names translation CSV", names, "data-names-imports")
        tried = 0
        for name in sorted(n for n in os.listdir(DATA) if n.startswith("addon_")) + [
                "dkp_history.xml"]:
            if "error" in library(DATA, name, names):
                continue
            self.browser.choose("History XML", os.path.join(DATA, name), "data-conversions")
            offered = [offer["name"] for offer in library(DATA, name, names)["offers"]]
            chosen = set()
            # Every combination of the mends offered, a checkbox at a time, as far as each is
            # still offered once the others are chosen (skipping a deleted decay leaves no line
            # naming nobody to skip).
            for combination in range(2 ** len(offered)):
                gray = combination ^ (combination >> 1)
                wanted = {mend for i, mend in enumerate(offered) if gray >> i & 1}
                for mend in sorted(wanted ^ chosen):
                    if mend in (shown for shown, _ in self.mends_shown()):
                        self.click_and_wait(CHOICES[mend]["label"])
                        chosen ^= {mend}
                with self.subTest(history=name, mends=sorted(chosen)):
                    self.assertEqual(sorted(m for m, checked in self.mends_shown() if checked),
                                     sorted(m for m in chosen if m in dict(self.mends_shown())))
                    options = [CHOICES[mend]["flag"] for mend in offered if mend in chosen]
                    self.assertEqual(self.browser.lines(), cli(DATA, name, names, *options)[1])
                    self.expect_check_like_the_library(library(
                        DATA, name, names, chosen=sorted(chosen)))
                    tried += 1
            # Back to none: a mend no longer offered is offered again once the one that hid
            # its finding is no longer chosen.
            while chosen:
                shown = [mend for mend in sorted(chosen) if mend in dict(self.mends_shown())]
                self.assertTrue(shown, chosen)
                self.click_and_wait(CHOICES[shown[0]]["label"])
                chosen ^= {shown[0]}
        self.assertGreater(tried, 12)

    def test_already_pasted_leaves_out_what_an_earlier_export_holds(self):
        week1, week2 = "copy_dkp_week1.xml", "copy_dkp_week2.xml"
        self.browser.choose("History XML", os.path.join(DATA, week2), "data-conversions")
        self.browser.choose("Already pasted", os.path.join(DATA, week1), "data-conversions")
        self.assertEqual(self.browser.visible_text("pasted-status"),
                         "Already pasted: copy_dkp_week1.xml, 5 records.")
        self.assertEqual(self.browser.lines(), cli(DATA, week2, None, "--not-in", week1)[1])
        self.expect_check_like_the_library(library(DATA, week2, not_in=[week1]))
        self.assertIn(["leaveOutCopied", True], self.mends_shown())
        # Turned off, the records copied before go again, as --keep-copied gives them.
        self.click_and_wait(CHOICES["leaveOutCopied"]["label"])
        self.assertEqual(self.browser.lines(),
                         cli(DATA, week2, None, "--not-in", week1, "--keep-copied")[1])
        self.expect_check_like_the_library(
            library(DATA, week2, not_in=[week1], unchosen=["leaveOutCopied"]))
        # One that is no export says so beside its control, for what it was given.
        before = self.browser.count("data-conversions")
        self.browser.labelled("Already pasted").send_keys(os.path.join(DATA, "wrong_root.xml"))
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.visible_text("pasted-error") is not None)
        self.assertTrue(self.browser.visible_text("pasted-error").startswith(
            "Error! Already pasted: wrong_root.xml is not a DKP or loot history."))
        self.assertEqual(self.browser.count("data-conversions"), before)

    def test_remembering_what_was_copied_in_this_browser(self):
        week1, week2 = "copy_dkp_week1.xml", "copy_dkp_week2.xml"
        log = os.path.join(self.work, "copied.log")
        self.assertTrue(cli(DATA, week1, None, "--copied", log)[0])
        expected = cli(DATA, week2, None, "--copied", log)[1]
        remember = self.browser.by_id("remember")
        self.assertFalse(remember.is_selected())
        remember.click()
        self.browser.choose("History XML", os.path.join(DATA, week1), "data-conversions")
        self.browser.labelled("Copy all").click()
        WebDriverWait(self.browser.driver, 10).until(
            lambda d: self.browser.by_id("copy-all-state").text == "copied")
        # Opened again, the page remembers what was copied, and leaves it out.
        self.browser.open(self.page_url)
        self.assertTrue(self.browser.by_id("remember").is_selected())
        self.browser.choose("History XML", os.path.join(DATA, week2), "data-conversions")
        self.assertEqual(self.browser.lines(), expected)
        self.assertTrue(self.browser.visible_text("check-summary") is not None)
        self.assertTrue(any(text.startswith("4 of 8 records were copied before (the last copy ")
                            for text in self.findings()), self.findings())
        # Turned off, it forgets: opened again, nothing was copied before.
        self.browser.by_id("remember").click()
        self.browser.open(self.page_url)
        self.assertFalse(self.browser.by_id("remember").is_selected())
        self.browser.choose("History XML", os.path.join(DATA, week2), "data-conversions")
        self.assertEqual(self.browser.lines(), cli(DATA, week2)[1])

    def test_copy_next_part_and_a_choice_that_cuts_the_parts_anew(self):
        parts = "".join(
            f"<historyentry><playerstring>Pläyer{i},Bob{i},Cëlia{i},Dùn{i},Eirik{i},</playerstring>"
            f"<dkp>{i % 50}</dkp><timestamp>{1800000000 - i}</timestamp><reason>On Time Bonus"
            "</reason></historyentry>" for i in range(80))
        path = self.write("parts.xml", "<dkphistory>" + parts + "<historyentry><playerstring>"
                          "</playerstring><dkp>-1</dkp><timestamp>1</timestamp><reason>R</reason>"
                          "</historyentry></dkphistory>")
        self.browser.choose("History XML", path, "data-conversions")
        count = len(self.browser.driver.find_elements(By.CSS_SELECTOR, "#part-list button"))
        self.assertGreater(count, 2)
        copy_next = self.browser.by_id("copy-next")
        self.assertEqual(copy_next.text, f"Copy part 1 of {count}")
        copied = []
        for k in (1, 2):
            copy_next.click()
            WebDriverWait(self.browser.driver, 10).until(
                lambda d: copy_next.text == f"Copy part {k + 1} of {count}")
            copied.append(self.browser.driver.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "navigator.clipboard.readText().then(done, e => done('failed: ' + e));"))
        lines = self.browser.lines()
        self.assertEqual("".join(copied), lines[:len("".join(copied))])
        # A choice now would cut the parts anew: the page asks first, and stays as it is when the
        # officer says no.
        before = self.browser.count("data-conversions")
        self.browser.labelled(CHOICES["skipEmpty"]["label"]).click()
        alert = WebDriverWait(self.browser.driver, 10).until(lambda d: d.switch_to.alert)
        self.assertIn("cuts them into parts anew", alert.text)
        alert.dismiss()
        self.assertEqual(self.browser.count("data-conversions"), before)
        self.assertEqual(self.browser.lines(), lines)
        self.assertEqual(copy_next.text, f"Copy part 3 of {count}")

    def test_a_less_than_the_add_on_left_is_read_as_text_when_asked(self):
        for name in ("addon_less_than_three.xml", "addon_guild_in_reason.xml",
                     "broken_text_after_end.xml"):
            with self.subTest(history=name):
                self.browser.choose("History XML", os.path.join(DATA, name), "data-conversions")
                self.assertEqual(self.browser.visible_text("history-error"),
                                 page_error(DATA, name))
                # The reader's message under the sentence, smaller.
                sizes = self.browser.driver.execute_script(
                    "return [getComputedStyle(document.getElementById('history-error-text'))"
                    ".fontSize, getComputedStyle(document.getElementById("
                    "'history-error-message')).fontSize].map(parseFloat);")
                self.assertLess(sizes[1], sizes[0])
                self.click_and_wait(library(DATA, name)["error"]["repairLabel"])
                self.assertIsNone(self.browser.visible_text("history-error"))
                self.assertEqual(self.browser.lines(),
                                 cli(DATA, name, None, CHOICES["repairText"]["flag"])[1])
                self.expect_check_like_the_library(library(DATA, name, chosen=["repairText"]))
        # Another file is read as it is again; one it cannot mend offers nothing.
        self.browser.choose("History XML", os.path.join(DATA, "addon_less_than_three.xml"),
                            "data-conversions")
        self.assertTrue(self.browser.by_id("repair").is_displayed())
        self.browser.choose("History XML", os.path.join(DATA, "broken_truncated.xml"),
                            "data-conversions")
        self.assertFalse(self.browser.by_id("repair").is_displayed())

    def test_a_names_line_without_an_in_game_name_is_named(self):
        self.browser.choose("Names translation CSV",
                            os.path.join(DATA, "names_without_in_game_name.csv"),
                            "data-names-imports")
        self.assertEqual(self.browser.visible_text("names-findings"),
                         "Line 4 of the names translation has no in-game name: not used.")
        self.assertEqual(self.browser.visible_text("names-status"),
                         "Names translation in use: names_without_in_game_name.csv, 2 names.")
        self.browser.choose("Names translation CSV", os.path.join(DATA, "names.csv"),
                            "data-names-imports")
        self.assertIsNone(self.browser.visible_text("names-findings"))

    def test_a_names_file_after_the_history_converts_it_again(self):
        names = os.path.join(EXAMPLES, "names.csv")
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        self.assertEqual(self.findings(), ["Command line 5 names no player (a decay's percentage, say)."])
        before = self.browser.count("data-conversions")
        self.browser.choose("Names translation CSV", names, "data-names-imports")
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") > before)
        self.assertEqual(self.browser.lines(), cli(EXAMPLES, "dkp-history.xml", names)[1])
        self.assertIsNone(self.browser.visible_text("names-warning"))
        self.assertIn("No Discord name for 1 player: Cëlia.", self.findings())
        # The pasted text too, once a names file comes after it.
        with open(os.path.join(DATA, "loot_history.xml"), encoding="utf-8") as file:
            self.browser.paste(file.read())
        self.browser.choose("Names translation CSV", os.path.join(DATA, "names.csv"),
                            "data-names-imports")
        self.assertEqual(self.browser.lines(),
                         cli(DATA, "loot_history.xml", os.path.join(DATA, "names.csv"))[1])

        # A file that is plainly no names translation is refused, and the translation in use
        # stays; one that merely does not look like one is used, with a word of why.
        status = self.browser.visible_text("names-status")
        for file_name, content, why in (
                ("dkp.png", b"\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0",
                 "dkp.png is not a names translation.\nCSV holds a NUL byte."),
                ("history.csv", open(os.path.join(EXAMPLES, "dkp-history.xml"), "rb").read(),
                 "history.csv is not a names translation.\nCSV starts like XML."),
                ("names.csv", "arven#1204;Árvën\r\nbobby#0042;Bob\r\n",
                 "names.csv separates its fields with ';': save it with commas.\nCSV separates "
                 "its fields with ';'.")):
            with self.subTest(names=file_name):
                path = self.write(file_name, content)
                self.browser.choose("Names translation CSV", path, "data-names-imports")
                self.assertEqual(self.browser.visible_text("names-error"), f"Error! {why}")
                self.assertEqual(self.browser.visible_text("names-status"), status)
        path = self.write("list.csv", "Árvën\nBob\n")
        self.browser.choose("Names translation CSV", path, "data-names-imports")
        self.assertEqual(self.browser.visible_text("names-doubt"),
                         "list.csv does not look like a names translation: none of its lines "
                         "holds a comma.")
        self.assertTrue(self.browser.visible_text("names-status").startswith(
            "Names translation in use: list.csv, "))
        self.assertEqual(self.browser.lines(), cli(DATA, "loot_history.xml", path)[1])
        self.browser.choose("Names translation CSV", names, "data-names-imports")
        self.assertIsNone(self.browser.visible_text("names-doubt"))

    def downloaded(self, folder, name):
        """The bytes of the file the page offered under that name, once the browser saved it."""
        path = os.path.join(folder, name)
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: os.path.exists(path) and not os.path.exists(path + ".crdownload"))
        with open(path, "rb") as file:
            return file.read()

    def save_names(self):
        before = self.browser.count("data-conversions")
        self.browser.labelled("Save names file").click()
        return before

    def test_add_names_completes_the_names_file_and_translates_at_once(self):
        folder = os.path.join(self.work, "downloads")
        os.mkdir(folder)
        self.browser.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                            {"behavior": "allow", "downloadPath": folder})
        history = os.path.join(DATA, "dkp_history.xml")
        # Without a names file, every player has a field, and the file saved is a new one.
        self.browser.choose("History XML", history, "data-conversions")
        self.assertEqual([field.accessible_name for field in self.browser.driver.find_elements(
            By.CSS_SELECTOR, "#add-names-fields input")], ["Árvën", "Bob", "Cëlia"])
        self.browser.labelled("Bob").send_keys("bobby#0042")
        before = self.save_names()
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") > before)
        self.assertEqual(self.downloaded(folder, "names.csv"), "bobby#0042,Bob\n".encode())
        self.assertEqual(self.browser.visible_text("names-status"),
                         "Names translation in use: names.csv, 1 name.")

        # The names file in use, in its own line ending and without a final line break; the
        # near match beside its field, never filled in.
        names = self.write("guild.csv", "arven#1204,Árvën\r\nbobby#0042,Bob\r\ncelia#9,Celia")
        self.browser.choose("Names translation CSV", names, "data-names-imports")
        field = self.browser.labelled("Cëlia")
        self.assertEqual(field.get_attribute("value"), "")
        self.assertEqual(self.browser.driver.execute_script(
            "return document.getElementById(arguments[0].id + '-hint').textContent;", field),
            "The names translation has Celia.")
        # A name that would not read back is refused beside its field, and nothing is saved.
        lines = self.browser.lines()
        field.send_keys("cëlia,7")
        self.save_names()
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.visible_text(field.get_attribute("id") + "-problem"))
        self.assertEqual(self.browser.visible_text(field.get_attribute("id") + "-problem"),
                         "A Discord name cannot hold a comma.")
        self.assertEqual(field.get_attribute("aria-invalid"), "true")
        self.assertEqual(self.browser.lines(), lines)
        self.assertFalse(os.path.exists(os.path.join(folder, "guild.csv")))

        field = self.browser.labelled("Cëlia")
        field.clear()
        field.send_keys("celia#7")
        before = self.save_names()
        WebDriverWait(self.browser.driver, 20).until(
            lambda d: self.browser.count("data-conversions") > before)
        self.browser.settled()
        saved = self.downloaded(folder, "guild.csv")
        self.assertEqual(saved, "arven#1204,Árvën\r\nbobby#0042,Bob\r\ncelia#9,Celia\r\n"
                                "celia#7,Cëlia\r\n".encode())
        saved_path = self.write("saved.csv", saved)
        self.assertEqual(self.browser.lines(), cli(DATA, "dkp_history.xml", saved_path)[1])
        self.assertEqual(self.browser.visible_text("names-status"),
                         "Names translation in use: guild.csv, 4 names.")
        self.assertIsNone(self.browser.visible_text("add-names"))
        self.assertEqual(self.browser.axe(), [])

    def test_typing_converts_once_it_pauses_and_a_paste_at_once(self):
        driver = self.browser.driver
        box = self.browser.labelled("Paste a history")
        before = self.browser.count("data-conversions")
        box.send_keys("<dkphistory><historyentry>")  # a key at a time, as typed
        self.assertEqual(self.browser.count("data-conversions"), before)
        self.assertIsNone(self.browser.visible_text("history-error"))
        WebDriverWait(driver, 5).until(lambda d: self.browser.count("data-conversions") > before)
        time.sleep(0.5)
        # One conversion, one error, for all those keys.
        self.assertEqual(self.browser.count("data-conversions"), before + 1)
        self.assertTrue(self.browser.visible_text("history-error").startswith(
            "Error! The pasted text ends before its history does, on line 1: the export was not "
            "copied whole.\nMalformed XML"))
        self.assertEqual(driver.switch_to.active_element, box)  # typing keeps its place

        with open(os.path.join(EXAMPLES, "loot-history.xml"), encoding="utf-8") as file:
            self.browser.paste(file.read())
        self.assertEqual(self.browser.count("data-conversions"), before + 2)
        self.assertEqual(self.browser.lines(), cli(EXAMPLES, "loot-history.xml")[1])
        self.assertIn("from the pasted text.", self.browser.visible_text("check-summary"))
        # The result is brought into view and takes the focus.
        self.assertEqual(driver.switch_to.active_element.get_attribute("id"), "result-heading")
        self.assertTrue(driver.execute_script(
            "const r = document.getElementById('result-heading').getBoundingClientRect();"
            "return r.top >= 0 && r.bottom <= window.innerHeight;"))
        # Choosing a file empties the paste box.
        self.browser.choose("History XML", os.path.join(EXAMPLES, "dkp-history.xml"),
                            "data-conversions")
        self.assertEqual(box.get_attribute("value"), "")
        self.assertIn("from dkp-history.xml.", self.browser.visible_text("check-summary"))

    def test_a_large_history_keeps_the_page_short(self):
        driver = self.browser.driver
        driver.set_window_size(1280, 800)
        try:
            path = self.write("dkp-20000.xml", dkp_history(20000))
            self.browser.choose("History XML", path, "data-conversions")
            viewport = driver.execute_script("return window.innerHeight;")
            height = driver.execute_script("return document.documentElement.scrollHeight;")
            self.assertLessEqual(height, 3 * viewport)
            count = int(self.browser.visible_text("parts-title").split(" ")[0].replace(",", ""))
            self.assertGreater(count, 1000)
            items = driver.find_elements(By.CSS_SELECTOR, "#part-list li")
            self.assertEqual(len(items), count)
            first = driver.execute_script("return arguments[0].textContent;", items[0])
            self.assertRegex(first, rf"^Copy part 1 of {grouped(count)} · 19\d\d characters $")
            # The lines, the parts and the many lines naming nobody scroll in boxes of their own.
            for element_id in ("lines", "part-list", "findings"):
                self.assertTrue(driver.execute_script(
                    "const e = document.getElementById(arguments[0]);"
                    "return e.scrollHeight > e.clientHeight;", element_id), element_id)
            self.assertEqual(self.browser.lines(), cli(self.work, "dkp-20000.xml")[1])
            # A long line wraps, hanging under its own first line.
            self.assertEqual(driver.execute_script(
                "const s = getComputedStyle(document.querySelector('#lines > div'));"
                "return [s.whiteSpace, s.textIndent, s.paddingLeft];"),
                ["pre-wrap", driver.execute_script(
                    "return '-' + getComputedStyle(document.querySelector('#lines > div'))"
                    ".paddingLeft + ' each-line';"), driver.execute_script(
                    "return getComputedStyle(document.querySelector('#lines > div'))"
                    ".paddingLeft;")])
        finally:
            driver.set_window_size(1200, 900)

    def watch_frames(self):
        """From now on, the gaps between animation frames, whether the sign that the library is
        at work was shown, and how long it was until the next conversion was shown."""
        self.browser.driver.execute_script(
            "window.frameGaps = []; window.workingShown = false; window.shownAfter = null;"
            "(window.watchers || []).forEach(watcher => watcher.disconnect());"
            "const watched = performance.now();"
            "const shown = new MutationObserver(() => { if (shownAfter === null) {"
            "  shownAfter = performance.now() - watched; } });"
            "shown.observe(document.body, {attributes: true, attributeFilter: ['data-conversions']});"
            "let last = performance.now();"
            "const frame = now => { frameGaps.push(now - last); last = now;"
            "  window.frameId = requestAnimationFrame(frame); };"
            "window.frameId = requestAnimationFrame(frame);"
            "const working = document.getElementById('working');"
            "const sign = new MutationObserver(() => {"
            "  workingShown = workingShown || !working.hidden; });"
            "sign.observe(working, {attributes: true});"
            "window.watchers = [shown, sign];")

    def frames_watched(self):
        return self.browser.driver.execute_script(
            "cancelAnimationFrame(window.frameId);"
            "return [Math.max(...frameGaps), workingShown, shownAfter];")

    def test_a_large_history_never_holds_up_the_page(self):
        driver = self.browser.driver
        self.assertEqual(self.browser.body().get_attribute("data-library"), "worker")
        path = self.write("dkp-60000.xml", dkp_history(60000))
        self.watch_frames()
        started = time.monotonic()
        self.browser.choose("History XML", path, "data-conversions")
        took = time.monotonic() - started
        longest, working, _ = self.frames_watched()
        print(f"\n  {os.path.getsize(path) / 1e6:.0f} MB: shown in {took:.1f} s, the longest "
              f"frame {longest:.0f} ms", file=sys.stderr)
        self.assertTrue(working, "no sign of work while the library read it")
        self.assertFalse(self.browser.by_id("working").is_displayed())
        self.assertLess(longest, LONGEST_FRAME)
        # A choice on it shows its work the same way. (The checkbox is found before the frames
        # are watched: asking for every control's accessible name among thousands of parts is
        # the test's own work on the page's thread.)
        box = driver.find_element(By.CSS_SELECTOR, "#findings input[data-choice=skipEmpty]")
        before = self.browser.count("data-conversions")
        self.watch_frames()
        box.click()
        WebDriverWait(driver, 60).until(lambda d: self.browser.count("data-conversions") > before)
        self.browser.settled()
        longest, working, shown_after = self.frames_watched()
        print(f"  a choice on it: shown after {shown_after:.0f} ms, the longest frame "
              f"{longest:.0f} ms", file=sys.stderr)
        # The sign shows once a call has waited half a second; a choice shown sooner needs none.
        if shown_after > 1000:
            self.assertTrue(working, "no sign of work while the choice was made")
        elif shown_after < 500:
            self.assertFalse(working, "a sign of work for a choice shown at once")
        self.assertLess(longest, LONGEST_FRAME)

    def test_without_a_worker_the_page_converts_alike(self):
        driver = self.browser.driver
        script = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": "delete window.Worker;"})
        try:
            self.browser.open(self.page_url)
            self.assertIsNone(self.browser.body().get_attribute("data-library"))
            self.expect_like_cli(EXAMPLES, "dkp-history.xml")
            self.browser.choose("History XML", os.path.join(DATA, "broken_truncated.xml"),
                                "data-conversions")
            self.assertEqual(self.browser.visible_text("history-error"),
                             page_error(DATA, "broken_truncated.xml"))
        finally:
            driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                   {"identifier": script["identifier"]})

    def test_axe_finds_nothing_and_colours_keep_their_contrast(self):
        long_history = self.write("long.xml", dkp_history(300))
        for scheme in ("light", "dark"):
            with self.subTest(scheme=scheme):
                self.browser.colour_scheme(scheme)
                try:
                    self.browser.open(self.page_url)
                    self.assertEqual(self.browser.axe(), [], "before a conversion")
                    self.browser.choose("History XML", long_history, "data-conversions")
                    self.assertTrue(self.browser.visible_text("parts"))
                    self.assertEqual(self.browser.axe(), [], "after a conversion with parts")
                    self.browser.choose("History XML", os.path.join(DATA, "wrong_root.xml"),
                                        "data-conversions")
                    self.browser.choose("Names translation CSV",
                                        os.path.join(DATA, "names_empty.csv"),
                                        "data-names-imports")
                    self.assertEqual(self.browser.axe(), [], "after an error")
                    # A focus ring stands out from what it is drawn on.
                    ring, back = self.browser.driver.execute_script(
                        "const b = document.getElementById('history-file'); b.focus();"
                        "return [getComputedStyle(b).outlineColor,"
                        "        getComputedStyle(document.body).backgroundColor];")
                    self.assertGreaterEqual(contrast(ring, back), 3, (ring, back))
                    # A file control's button keeps its label readable: only the text beside
                    # it, untrue after a drop, is hidden.
                    for control in ("names-file", "history-file", "pasted-file"):
                        label, face = self.browser.driver.execute_script(
                            "const s = getComputedStyle(document.getElementById(arguments[0]),"
                            "  '::file-selector-button'); return [s.color, s.backgroundColor];",
                            control)
                        self.assertFalse(re.fullmatch(r"rgba\(.*, 0\)", label), (control, label))
                        self.assertGreaterEqual(contrast(label, face), 4.5, (control, label, face))
                finally:
                    self.browser.colour_scheme("")
        # No element without a role of its own carries an accessible name it would not show.
        self.assertEqual(self.browser.driver.execute_script(
            "return Array.from(document.querySelectorAll('[aria-label]')).filter(e =>"
            "  !e.hasAttribute('role') && !['BUTTON', 'INPUT', 'TEXTAREA', 'SECTION']"
            "  .includes(e.tagName)).map(e => e.outerHTML);"), [])


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv[1])
    CLI = os.path.abspath(sys.argv[2])
    REVIEW_JSON = os.path.abspath(sys.argv[3])
    read_choices()
    del sys.argv[1:4]
    unittest.main(verbosity=2)

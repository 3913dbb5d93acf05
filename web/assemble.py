"""Puts the page together as one file: the markup with its style, its script, the module's
script and the WebAssembly, base64-encoded, inlined. The page's script is its modules in the
order given, in one scope of their own. The Content-Security-Policy lets run only these
scripts, named by their hashes: nothing injected, no inline handler, ever runs.

usage: assemble.py PAGE.html PAGE.css MODULE.js MODULE.wasm OUT.html BINDINGS.js SCRIPT.js...

The bindings are a script of their own: the page's worker is made of their text and the
module's.
"""

import base64
import hashlib
import os
import re
import sys


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def main():
    page, style, module, wasm, out, bindings = sys.argv[1:7]
    modules = sys.argv[7:]
    with open(wasm, "rb") as file:
        binary = base64.b64encode(file.read()).decode("ascii")
    # The comment asks the browser to compile every function as the script loads: the first
    # history chosen then waits for none of the page's code to be compiled.
    script = ("//# allFunctionsCalledOnLoad\n(function () {\n\"use strict\";\n" +
              "".join(f"\n// {os.path.basename(path)}\n" + read(path) for path in modules) +
              "})();\n")
    # "</script" inside a script would end it early.
    for name, text in (("the page's script", script), ("module", read(module)),
                       ("bindings", read(bindings))):
        if "</script" in text.lower():
            sys.exit(f"{name} holds </script and cannot be inlined")
    html = read(page)
    for placeholder, text in (
        ("/*@STYLE@*/", read(style)),
        ("/*@WASM@*/", binary),
        ("/*@PAGE@*/", script),
        ("/*@BINDINGS@*/", read(bindings)),
        ("/*@MODULE@*/", read(module)),
    ):
        if html.count(placeholder) != 1:
            sys.exit(f"{page} must hold {placeholder} once")
        html = html.replace(placeholder, text)
    scripts = re.findall(r"<script(?: id=\"[a-z-]+\")?>(.*?)</script>", html, flags=re.DOTALL)
    hashes = " ".join(
        "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"
        for text in scripts)
    if html.count("/*@SCRIPT_HASHES@*/") != 1 or not scripts:
        sys.exit(f"{page} must hold /*@SCRIPT_HASHES@*/ once, and scripts")
    html = html.replace("/*@SCRIPT_HASHES@*/", hashes)
    with open(out, "w", encoding="utf-8") as file:
        file.write(html)


if __name__ == "__main__":
    main()

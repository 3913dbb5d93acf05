// The page's script only moves bytes into the library and its text out onto the page. Every
// result, every message and the cutting into message-sized parts come from the library.
(function () {
  "use strict";

  var decoder = new TextDecoder("utf-8");
  var encoder = new TextEncoder();
  var byId = function (id) { return document.getElementById(id); };
  var pastedName = "pasted-history.xml";

  // Calls an import of the library with a file's name and bytes; true when it succeeded.
  function callWithFile(importFunction, name, bytes) {
    var nameBytes = encoder.encode(name + "\0");
    var namePointer = Module._malloc(nameBytes.length);
    var bytesPointer = Module._malloc(Math.max(1, bytes.length));
    try {
      if (!namePointer || !bytesPointer) {
        throw new RangeError("The file is too large for the page's memory.");
      }
      Module.HEAPU8.set(nameBytes, namePointer);
      Module.HEAPU8.set(bytes, bytesPointer);
      return importFunction(namePointer, bytesPointer, bytes.length) === 1;
    } finally {
      Module._free(namePointer);
      Module._free(bytesPointer);
    }
  }

  // The library's last text, as bytes and decoded.
  function resultBytes() {
    var pointer = Module._quilmere_text();
    return Module.HEAPU8.slice(pointer, pointer + Module._quilmere_text_size());
  }

  function show(element, visible) {
    element.hidden = !visible;
  }

  function showError(prefix, message) {
    byId(prefix + "-error-text").textContent = message;
    show(byId(prefix + "-error"), message !== "");
  }

  // Puts a text on the clipboard, through the browser's clipboard or, where that is not
  // offered, a selection copied the old way.
  function copyText(text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      return navigator.clipboard.writeText(text);
    }
    return new Promise(function (resolve, reject) {
      var area = document.createElement("textarea");
      area.value = text;
      area.setAttribute("readonly", "");
      area.style.position = "fixed";
      area.style.opacity = "0";
      document.body.appendChild(area);
      area.select();
      var copied = document.execCommand("copy");
      document.body.removeChild(area);
      if (copied) {
        resolve();
      } else {
        reject(new Error("copy refused"));
      }
    });
  }

  var current = { text: "", parts: [] };

  function clearLines() {
    current = { text: "", parts: [] };
    byId("lines").textContent = "";
    byId("summary").textContent = "";
    byId("copy-all").disabled = true;
    byId("copy-all-state").textContent = "";
    byId("part-list").textContent = "";
    show(byId("parts"), false);
    show(byId("names-warning"), false);
  }

  function showParts(bytes) {
    var count = Module._quilmere_part_count();
    var list = byId("part-list");
    list.textContent = "";
    current.parts = [];
    if (count < 2 && !(count === 1 && Module._quilmere_part_too_long(0))) {
      show(byId("parts"), false);
      return;
    }
    for (var index = 0; index < count; ++index) {
      var offset = Module._quilmere_part_offset(index);
      var part = decoder.decode(bytes.subarray(offset, offset + Module._quilmere_part_size(index)));
      current.parts.push(part);
      var item = document.createElement("li");
      var button = document.createElement("button");
      button.type = "button";
      button.textContent = "Copy part " + (index + 1) + " of " + count;
      var state = document.createElement("span");
      state.className = "copied";
      state.setAttribute("aria-live", "polite");
      button.addEventListener("click", copyPart.bind(null, index, state));
      item.appendChild(button);
      var note = document.createElement("span");
      note.textContent = part.length + " characters";
      item.appendChild(note);
      if (Module._quilmere_part_too_long(index)) {
        var flag = document.createElement("strong");
        flag.className = "too-long";
        flag.textContent = " — one line too long for one message";
        item.appendChild(flag);
      }
      item.appendChild(document.createTextNode(" "));
      item.appendChild(state);
      list.appendChild(item);
    }
    show(byId("parts"), true);
  }

  function copyPart(index, state) {
    var text = current.parts[index];
    copyText(text).then(function () {
      if (current.parts[index] === text) {
        state.textContent = "copied";
      }
    }, function () {
      state.textContent = "could not copy";
    });
  }

  // Counted on the page, so that a script driving it knows when an import has run.
  function countDone(what) {
    var body = document.body;
    body.setAttribute(what, String(Number(body.getAttribute(what) || "0") + 1));
  }

  // The time of the last conversion, shown lines included, is on the page's performance
  // timeline as "quilmere-conversion".
  function convertHistory(name, bytes) {
    var start = performance.now();
    try {
      showConversion(name, bytes);
    } finally {
      performance.clearMeasures("quilmere-conversion");
      performance.measure("quilmere-conversion", { start: start });
      countDone("data-conversions");
    }
  }

  function showConversion(name, bytes) {
    clearLines();
    var converted;
    try {
      converted = callWithFile(Module._quilmere_convert_history, name, bytes);
    } catch (error) {
      showError("history", error.message || String(error));
      return;
    }
    var result = resultBytes();
    if (!converted) {
      showError("history", decoder.decode(result));
      return;
    }
    showError("history", "");
    current.text = decoder.decode(result);
    byId("lines").textContent = current.text;
    var lines = Module._quilmere_line_count();
    byId("summary").textContent = lines === 1 ? "1 line" : lines + " lines";
    byId("copy-all").disabled = lines === 0;
    show(byId("names-warning"), Module._quilmere_has_names() !== 1);
    showParts(result);
  }

  function importNames(name, bytes) {
    try {
      return takeNames(name, bytes);
    } finally {
      countDone("data-names-imports");
    }
  }

  function takeNames(name, bytes) {
    var imported;
    try {
      imported = callWithFile(Module._quilmere_import_names, name, bytes);
    } catch (error) {
      showError("names", error.message || String(error));
      return false;
    }
    if (!imported) {
      showError("names", decoder.decode(resultBytes()));
      return false;
    }
    showError("names", "");
    var count = Module._quilmere_names_count();
    byId("names-status").textContent = "Names translation in use: " + name + ", " + count +
        (count === 1 ? " name." : " names.");
    return true;
  }

  function readFile(file) {
    return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  function isCsv(file) {
    return /\.csv$/i.test(file.name);
  }

  // Dropped files: a names CSV first, so that the history is translated with it, then the one
  // history. Two of a kind are refused before anything is read.
  function importDropped(files) {
    var names = files.filter(isCsv);
    var histories = files.filter(function (file) { return !isCsv(file); });
    if (histories.length > 1) {
      clearLines();
      showError("history", "Only one history can be imported at a time; nothing was imported.");
      return Promise.resolve();
    }
    if (names.length > 1) {
      showError("names",
          "Only one names translation CSV can be imported at a time; nothing was imported.");
      return Promise.resolve();
    }
    var step = Promise.resolve(true);
    if (names.length === 1) {
      step = readFile(names[0]).then(function (bytes) { return importNames(names[0].name, bytes); });
    }
    return step.then(function (namesImported) {
      if (histories.length === 1 && namesImported) {
        return readFile(histories[0]).then(function (bytes) {
          convertHistory(histories[0].name, bytes);
        });
      }
    });
  }

  function start() {
    var namesFile = byId("names-file");
    var historyFile = byId("history-file");
    var historyText = byId("history-text");

    namesFile.addEventListener("change", function () {
      var file = namesFile.files[0];
      if (file) {
        readFile(file).then(function (bytes) { importNames(file.name, bytes); });
      }
      namesFile.value = "";
    });
    historyFile.addEventListener("change", function () {
      var file = historyFile.files[0];
      if (file) {
        readFile(file).then(function (bytes) { convertHistory(file.name, bytes); });
      }
      historyFile.value = "";
    });
    historyText.addEventListener("input", function () {
      if (historyText.value === "") {
        clearLines();
        showError("history", "");
        return;
      }
      convertHistory(pastedName, encoder.encode(historyText.value));
    });
    byId("copy-all").addEventListener("click", function () {
      var text = current.text;
      var state = byId("copy-all-state");
      copyText(text).then(function () {
        if (current.text === text) {
          state.textContent = "copied";
        }
      }, function () {
        state.textContent = "could not copy";
      });
    });

    document.addEventListener("dragover", function (event) {
      event.preventDefault();
      document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", function () {
      document.body.classList.remove("dragging");
    });
    document.addEventListener("drop", function (event) {
      event.preventDefault();
      document.body.classList.remove("dragging");
      var files = Array.prototype.slice.call(event.dataTransfer.files);
      if (files.length > 0) {
        importDropped(files);
      }
    });

    [namesFile, historyFile, historyText].forEach(function (control) { control.disabled = false; });
    document.body.setAttribute("data-ready", "true");
    performance.mark("quilmere-ready");
  }

  Module.onRuntimeInitialized = start;
})();

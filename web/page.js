// The page's script only moves bytes into the library and its text out onto the page. Every
// result, every message, the review of a result and the cutting into message-sized parts come
// from the library; the script lays them out.
(function () {
  "use strict";

  var decoder = new TextDecoder("utf-8");
  var encoder = new TextEncoder();
  var byId = function (id) { return document.getElementById(id); };
  var pastedName = "the pasted text";
  var typingPause = 300;  // ms: typing converts once it pauses
  var linesPerBlock = 200;
  var shownLineNumbers = 200;
  var rowsAtOnce = 40;  // of a long list; the rest follow once the result is on screen
  var rowsAfterwards = 400;  // at a time, between frames

  // With thousands separators, as 2,480 and -1,234.
  function number(value) {
    var digits = String(Math.abs(value));
    for (var at = digits.length - 3; at > 0; at -= 3) {
      digits = digits.slice(0, at) + "," + digits.slice(at);
    }
    return (value < 0 ? "-" : "") + digits;
  }

  function counted(count, one, many) {
    return number(count) + " " + (count === 1 ? one : many);
  }

  // Calls the library with a file's name and bytes; true when it succeeded.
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

  function callWithText(callFunction, text) {
    var bytes = encoder.encode(text + "\0");
    var pointer = Module._malloc(bytes.length);
    try {
      Module.HEAPU8.set(bytes, pointer);
      return callFunction(pointer) === 1;
    } finally {
      Module._free(pointer);
    }
  }

  // The library's last text: the command lines, or a message.
  function resultText() {
    var pointer = Module._quilmere_text();
    return decoder.decode(Module.HEAPU8.subarray(pointer, pointer + Module._quilmere_text_size()));
  }

  function heapString(pointer) {
    var end = pointer;
    while (Module.HEAPU8[end] !== 0) {
      ++end;
    }
    return decoder.decode(Module.HEAPU8.subarray(pointer, end));
  }

  function show(element, visible) {
    element.hidden = !visible;
  }

  // An error as the user reads it: a plain sentence naming what they gave, then the library's
  // own message unchanged.
  function showError(prefix, sentence, message) {
    var text = message === "" ? "" : (sentence ? sentence + " " : "") + message;
    byId(prefix + "-error-text").textContent = text;
    show(byId(prefix + "-error"), text !== "");
  }

  // A file by its own name; the pasted text as a sentence begins.
  function subjectOf(label) {
    return label === pastedName ? "The pasted text" : label;
  }

  function historySentence(label, scope) {
    var subject = subjectOf(label);
    if (scope === 2) {
      return subject + " holds a record that cannot be converted.";
    }
    if (scope === 3) {
      return subject + " could not be converted.";
    }
    return subject + " is not a DKP or loot history.";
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

  // What is on screen: the command text, where each of its lines starts, the parts (as runs of
  // lines) and the totals.
  var current = { text: "", lineStarts: [], parts: [], totals: [] };
  // The history last given, kept so that a names file chosen after it converts it again.
  var lastHistory = null;
  var typingTimer = 0;

  // An element of a large result emptied at once: a fresh one in its place, and the old one,
  // hidden at once, taken out of the page once the new result is on screen.
  function emptied(id) {
    var old = byId(id);
    var fresh = old.cloneNode(false);
    old.parentNode.insertBefore(fresh, old);
    old.removeAttribute("id");
    old.hidden = true;
    discarded.push(old);
    return fresh;
  }

  var discarded = [];

  // The long lists of the result on screen, filled a piece at a time: the first rows at once,
  // the rest once the result is shown, so that a large history shows as soon as its lines and
  // their check can.
  var lists = {};

  // Fills `container` with `count` rows made by `makeRow(index)`, up to `first` of them now.
  function startList(name, container, count, makeRow, first) {
    lists[name] = { container: container, count: count, makeRow: makeRow, next: 0 };
    fillList(name, first);
  }

  // Adds up to `most` rows to the list; true when some are still to come.
  function fillList(name, most) {
    var list = lists[name];
    if (!list) {
      return false;
    }
    var fragment = document.createDocumentFragment();
    var end = Math.min(list.count, list.next + most);
    for (var index = list.next; index < end; ++index) {
      fragment.appendChild(list.makeRow(index));
    }
    list.container.appendChild(fragment);
    list.next = end;
    if (end === list.count) {
      delete lists[name];
      return false;
    }
    return true;
  }

  function removeDiscarded() {
    discarded.forEach(function (old) { old.remove(); });
    discarded = [];
  }

  function fillTheRest() {
    removeDiscarded();
    var more = false;
    Object.keys(lists).forEach(function (name) {
      more = fillList(name, rowsAfterwards) || more;
    });
    if (more) {
      setTimeout(fillTheRest, 0);
    } else {
      countDone("data-filled");
    }
  }

  function clearLines() {
    current = { text: "", lineStarts: [], parts: [], totals: [] };
    lists = {};
    emptied("lines");
    emptied("part-list");
    emptied("totals-body");
    byId("summary").textContent = "";
    byId("check-summary").textContent = "";
    byId("copy-all").disabled = true;
    byId("copy-all-state").textContent = "";
    show(byId("parts"), false);
    show(byId("outcome"), false);
    show(byId("names-warning"), false);
  }

  // The lines in blocks, so that the browser lays out only the blocks in view; where each line
  // starts is noted on the way, for cutting the parts.
  function showLines(text) {
    var box = byId("lines");
    var fragment = document.createDocumentFragment();
    var starts = current.lineStarts;
    var start = 0;
    while (start < text.length) {
      var end = start;
      for (var i = 0; i < linesPerBlock && end < text.length; ++i) {
        starts.push(end);
        var feed = text.indexOf("\n", end);
        end = feed < 0 ? text.length : feed + 1;
      }
      var block = document.createElement("div");
      block.textContent = text.slice(start, end);
      fragment.appendChild(block);
      start = end;
    }
    starts.push(text.length);
    box.appendChild(fragment);
  }

  function showParts() {
    var count = Module._quilmere_part_count();
    current.parts = [];
    if (count < 2 && !(count === 1 && Module._quilmere_part_too_long(0))) {
      show(byId("parts"), false);
      return;
    }
    byId("parts-title").textContent = counted(count, "part", "parts") +
        ": longer than one Discord message. Paste them one by one, in order.";
    for (var index = 0; index < count; ++index) {
      current.parts.push({ firstLine: Module._quilmere_part_first_line(index),
                           lines: Module._quilmere_part_lines(index),
                           length: Module._quilmere_part_length(index),
                           tooLong: Module._quilmere_part_too_long(index) === 1 });
    }
    startList("parts", byId("part-list"), count, partItem, rowsAtOnce);
    show(byId("parts"), true);
  }

  function partItem(index) {
    var part = current.parts[index];
    var item = document.createElement("li");
    var button = document.createElement("button");
    button.type = "button";
    button.textContent = "Copy part " + number(index + 1) + " of " + number(current.parts.length);
    button.setAttribute("data-part", String(index));
    item.appendChild(button);
    item.appendChild(document.createTextNode(
        " · " + counted(part.length, "character", "characters")));
    if (part.tooLong) {
      var flag = document.createElement("strong");
      flag.className = "too-long";
      flag.textContent = " — one line too long for one message";
      item.appendChild(flag);
    }
    item.appendChild(document.createTextNode(" "));
    var state = document.createElement("span");
    state.className = "copied";
    item.appendChild(state);
    return item;
  }

  function partText(index) {
    var part = current.parts[index];
    var starts = current.lineStarts;
    return current.text.slice(starts[part.firstLine], starts[part.firstLine + part.lines]);
  }

  function copyPart(button) {
    var index = Number(button.getAttribute("data-part"));
    var state = button.parentNode.querySelector(".copied");
    var text = partText(index);
    copyText(text).then(function () {
      if (current.parts.length > index && partText(index) === text) {
        state.textContent = "copied";
      }
    }, function () {
      state.textContent = "could not copy";
    });
  }

  function lineList(numbers) {
    var shown = numbers.slice(0, shownLineNumbers).map(number).join(", ");
    if (numbers.length > shownLineNumbers) {
      shown += " and " + number(numbers.length - shownLineNumbers) + " more";
    }
    return shown;
  }

  function showCheck(review, label) {
    var records = review.since !== null
      ? number(review.records) + " of " + counted(review.recordsInFile, "record", "records") +
          " from " + review.since
      : counted(review.records, "record", "records");
    var summary = records + ", " + counted(review.lines, "line", "lines") + ", from " + label + ".";
    if (review.earliest !== null) {
      summary += review.earliest === review.latest
        ? " Dated " + review.earliest + "."
        : " Dated " + review.earliest + " to " + review.latest + ".";
    }
    byId("check-summary").textContent = summary;

    var untranslated = review.untranslated;
    byId("untranslated-title").textContent = "No Discord name for " +
        counted(untranslated.length, "player", "players") +
        " (the bot would give their points to nobody):";
    var names = document.createDocumentFragment();
    untranslated.forEach(function (name) {
      var item = document.createElement("li");
      item.textContent = name;
      names.appendChild(item);
    });
    byId("untranslated-list").textContent = "";
    byId("untranslated-list").appendChild(names);
    show(byId("untranslated"), untranslated.length > 0);

    byId("left-out-title").textContent = counted(review.leftOut.length, "record", "records") +
        " left out: neither one value nor one value per player.";
    var leftOut = document.createDocumentFragment();
    review.leftOut.forEach(function (record) {
      var item = document.createElement("li");
      item.textContent = "line " + number(record[0]) + ": " +
          counted(record[1], "DKP value", "DKP values") + " for " +
          counted(record[2], "player", "players");
      leftOut.appendChild(item);
    });
    byId("left-out-list").textContent = "";
    byId("left-out-list").appendChild(leftOut);
    show(byId("left-out"), review.leftOut.length > 0);

    var noPlayer = review.noPlayer;
    byId("no-player-title").textContent = counted(noPlayer.length, "command line names",
        "command lines name") + " no player:";
    byId("no-player-lines").textContent = (noPlayer.length === 1 ? "line " : "lines ") +
        lineList(noPlayer) + ".";
    show(byId("no-player"), noPlayer.length > 0);

    var kept = review.keptWithoutTimestamp;
    byId("no-timestamp-title").textContent = counted(kept.length, "record", "records") +
        " kept because " + (kept.length === 1 ? "it has" : "they have") + " no timestamp:";
    byId("no-timestamp-lines").textContent = "in the file on " +
        (kept.length === 1 ? "line " : "lines ") + lineList(kept) + ".";
    show(byId("no-timestamp"), kept.length > 0);

    current.totals = review.totals.map(function (total, index) {
      return { cells: total, order: index };
    });
    sortTotals(0, true, rowsAtOnce);
  }

  // The library's order (by the names' bytes) for the names; the figures by their values.
  function sortTotals(column, ascending, first) {
    current.totals.sort(function (a, b) {
      var difference = column === 0 ? a.order - b.order : a.cells[column] - b.cells[column];
      if (difference === 0) {
        difference = a.order - b.order;
      }
      return ascending ? difference : -difference;
    });
    document.querySelectorAll("#totals th").forEach(function (header, index) {
      if (index === column) {
        header.setAttribute("aria-sort", ascending ? "ascending" : "descending");
      } else {
        header.removeAttribute("aria-sort");
      }
    });
    startList("totals", emptied("totals-body"), current.totals.length, totalRow, first);
  }

  function totalRow(index) {
    var row = document.createElement("tr");
    current.totals[index].cells.forEach(function (value, column) {
      var cell = document.createElement(column === 0 ? "th" : "td");
      if (column === 0) {
        cell.scope = "row";
      } else {
        cell.className = "number";
      }
      cell.textContent = column === 0 ? value : number(value);
      row.appendChild(cell);
    });
    return row;
  }

  // Counted on the page, so that a script driving it knows when an import has run.
  function countDone(what) {
    var body = document.body;
    body.setAttribute(what, String(Number(body.getAttribute(what) || "0") + 1));
  }

  // From `start` (the user's action) to the frame that shows the outcome, on the page's
  // performance timeline as "quilmere-shown", and counted as "data-shown".
  function measureShown(start) {
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        performance.clearMeasures("quilmere-shown");
        performance.measure("quilmere-shown", { start: start });
        countDone("data-shown");
        fillTheRest();
      });
    });
  }

  // Shows the library's last result: the kept lines of the history and their check, or the
  // failure.
  function showResult(converted, label) {
    clearLines();
    if (!converted) {
      showError("history", historySentence(label, Module._quilmere_error_scope()), resultText());
      return;
    }
    showError("history", "", "");
    current.text = resultText();
    var review = JSON.parse(heapString(Module._quilmere_review()));
    show(byId("outcome"), true);
    showCheck(review, label);
    showLines(current.text);
    byId("summary").textContent = counted(review.lines, "line", "lines");
    byId("copy-all").disabled = review.lines === 0;
    show(byId("names-warning"), Module._quilmere_has_names() !== 1);
    showParts();
  }

  // Converts a history and shows it; with `reveal`, the result is brought into view and
  // focused, as after the user chose, dropped or pasted it.
  function convertHistory(history, start, reveal) {
    lastHistory = history;
    var converted;
    try {
      converted = callWithFile(Module._quilmere_convert_history, history.name, history.bytes);
    } catch (error) {
      clearLines();
      showError("history", historySentence(history.label, 3), error.message || String(error));
      converted = null;
    }
    if (converted !== null) {
      showResult(converted, history.label);
    }
    countDone("data-conversions");
    if (reveal) {
      byId("result-heading").focus({ preventScroll: true });
      byId("result").scrollIntoView({ block: "start" });
    }
    measureShown(start);
  }

  function fileHistory(file, bytes) {
    return { name: file.name, label: file.name, bytes: bytes };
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
    var sentence = name + " cannot be used as a names translation.";
    try {
      imported = callWithFile(Module._quilmere_import_names, name, bytes);
    } catch (error) {
      showError("names", sentence, error.message || String(error));
      return false;
    }
    if (!imported) {
      showError("names", sentence, resultText());
      return false;
    }
    showError("names", "", "");
    var count = Module._quilmere_names_count();
    byId("names-status").textContent = "Names translation in use: " + name + ", " +
        counted(count, "name", "names") + ".";
    var doubt = heapString(Module._quilmere_names_doubt());
    byId("names-doubt").textContent = doubt === "" ? "" :
        name + " does not look like a names translation: " + doubt + ".";
    show(byId("names-doubt"), doubt !== "");
    return true;
  }

  // A names file on its own translates the history on screen again, so that no line shown is
  // older than the translation shown as in use.
  function importNamesAndConvertAgain(name, bytes, start) {
    if (importNames(name, bytes) && lastHistory !== null) {
      convertHistory(lastHistory, start, false);
    }
  }

  function readFile(file) {
    return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
  }

  function isCsv(file) {
    return /\.csv$/i.test(file.name);
  }

  function forgetPaste() {
    clearTimeout(typingTimer);
    byId("history-text").value = "";
  }

  // Dropped files: a names CSV first, so that the history is translated with it, then the one
  // history. Two of a kind are refused before anything is read.
  function importDropped(files, start) {
    var names = files.filter(isCsv);
    var histories = files.filter(function (file) { return !isCsv(file); });
    if (histories.length > 1) {
      clearLines();
      showError("history", "", "Only one history can be imported at a time; nothing was imported.");
      countDone("data-conversions");
      return Promise.resolve();
    }
    if (names.length > 1) {
      showError("names", "",
          "Only one names translation CSV can be imported at a time; nothing was imported.");
      countDone("data-names-imports");
      return Promise.resolve();
    }
    if (histories.length === 0) {
      return readFile(names[0]).then(function (bytes) {
        importNamesAndConvertAgain(names[0].name, bytes, start);
      });
    }
    var step = Promise.resolve(true);
    if (names.length === 1) {
      step = readFile(names[0]).then(function (bytes) { return importNames(names[0].name, bytes); });
    }
    return step.then(function (namesImported) {
      if (namesImported) {
        return readFile(histories[0]).then(function (bytes) {
          forgetPaste();
          convertHistory(fileHistory(histories[0], bytes), start, true);
        });
      }
    });
  }

  function convertPaste(reveal, start) {
    clearTimeout(typingTimer);
    var text = byId("history-text").value;
    if (text === "") {
      lastHistory = null;
      clearLines();
      showError("history", "", "");
      return;
    }
    convertHistory({ name: pastedName, label: pastedName, bytes: encoder.encode(text) },
                   start, reveal);
  }

  function start() {
    var namesFile = byId("names-file");
    var historyFile = byId("history-file");
    var historyText = byId("history-text");
    var since = byId("since");

    namesFile.addEventListener("change", function () {
      var begun = performance.now();
      var file = namesFile.files[0];
      if (file) {
        readFile(file).then(function (bytes) {
          importNamesAndConvertAgain(file.name, bytes, begun);
        });
      }
      namesFile.value = "";
    });
    historyFile.addEventListener("change", function () {
      var begun = performance.now();
      var file = historyFile.files[0];
      if (file) {
        forgetPaste();
        readFile(file).then(function (bytes) {
          convertHistory(fileHistory(file, bytes), begun, true);
        });
      }
      historyFile.value = "";
    });
    // A paste or a drop converts at once; typing, once it pauses, so that a half-typed history
    // is not converted (and reported) at every key.
    historyText.addEventListener("input", function (event) {
      var begun = performance.now();
      clearTimeout(typingTimer);
      var whole = event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop";
      if (whole || historyText.value === "") {
        convertPaste(whole, begun);
      } else {
        typingTimer = setTimeout(function () { convertPaste(false, performance.now()); },
                                 typingPause);
      }
    });
    since.addEventListener("change", function () {
      var begun = performance.now();
      if (!callWithText(Module._quilmere_keep_since, since.value)) {
        return;
      }
      if (lastHistory !== null && byId("history-error").hidden) {
        showResult(true, lastHistory.label);
        countDone("data-conversions");
        measureShown(begun);
      }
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
    byId("parts").addEventListener("click", function (event) {
      var button = event.target.closest("button[data-part]");
      if (button) {
        copyPart(button);
      }
    });
    document.querySelectorAll("#totals th button").forEach(function (button) {
      button.addEventListener("click", function () {
        var column = Number(button.getAttribute("data-column"));
        var header = button.parentNode;
        var ascending = header.getAttribute("aria-sort") !== "ascending";
        sortTotals(column, ascending, Infinity);
        removeDiscarded();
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
      document.body.classList.remove("dragging");
      var files = Array.prototype.slice.call(event.dataTransfer.files);
      if (files.length === 0) {
        return;  // a text dropped into the paste box is an input of its own
      }
      event.preventDefault();
      importDropped(files, performance.now());
    });

    [namesFile, historyFile, historyText, since].forEach(function (control) {
      control.disabled = false;
    });
    document.body.setAttribute("data-ready", "true");
    performance.mark("quilmere-ready");
  }

  Module.onRuntimeInitialized = start;
})();

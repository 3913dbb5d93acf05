// The files and text the officer gives, the choices they make, and what the page shows for
// each: the only code that reacts to the page's controls.

// An error as the user reads it: the library's sentence naming what they gave, then its own
// message unchanged.
function showError(prefix, failure) {
  var text = failure === null ? "" : [failure.sentence, failure.message].filter(function (part) {
    return part !== "";
  }).join(" ");
  byId(prefix + "-error-text").textContent = text;
  show(byId(prefix + "-error"), text !== "");
  if (prefix === "history") {
    show(byId("repair"), failure !== null && failure.repairable);
  }
}

function clearLines() {
  state.current = { text: "", lineStarts: [], parts: [], totals: [] };
  state.lists = {};
  emptied("lines");
  emptied("part-list");
  emptied("totals-body");
  emptied("findings");
  byId("summary").textContent = "";
  byId("check-summary").textContent = "";
  byId("copy-all").disabled = true;
  byId("copy-all-state").textContent = "";
  show(byId("parts"), false);
  show(byId("outcome"), false);
  show(byId("names-warning"), false);
}

// Shows the library's last result: the kept lines of the history and their check, or the
// failure.
function showResult(converted) {
  clearLines();
  if (!converted) {
    showError("history", library.failure());
    return;
  }
  showError("history", null);
  state.current.text = library.text();
  var review = library.review();
  show(byId("outcome"), true);
  showCheck(review);
  showLines(state.current.text);
  byId("summary").textContent = review.linesText;
  byId("copy-all").disabled = review.lines === 0;
  byId("names-warning").textContent = library.missingNamesWarning();
  show(byId("names-warning"), !library.hasNames());
  showParts();
}

// Shows what `convert` gave, counted and timed from `start`; with `reveal`, the result is
// brought into view and focused, as after the user chose, dropped or pasted it.
function showConversion(converted, start, reveal) {
  showResult(converted);
  countDone("data-conversions");
  if (reveal) {
    byId("result-heading").focus({ preventScroll: true });
    byId("result").scrollIntoView({ block: "start" });
  }
  measureShown(start);
}

// A new history, read as it is: the choice to read a '<' as text is made for one file. The
// pasted text has no name.
function convertHistory(name, bytes, start, reveal) {
  state.historyGiven = true;
  state.mends &= ~repairBit;
  showConversion(library.convertHistory(name, bytes), start, reveal);
}

// The history in hand, with the choices as they are now.
function convertWithChoices(start) {
  var taken = library.choose(state.since, state.mends);
  if (state.historyGiven && taken) {
    showConversion(library.hasHistory(), start, false);
  }
  return taken;
}

function importNames(name, bytes) {
  try {
    if (!library.importNames(name, bytes)) {
      showError("names", library.failure());
      return false;
    }
    showError("names", null);
    var names = library.names();
    byId("names-status").textContent = names.status;
    byId("names-doubt").textContent = names.doubt;
    show(byId("names-doubt"), names.doubt !== "");
    byId("names-findings").textContent = names.findings.join(" ");
    show(byId("names-findings"), names.findings.length > 0);
    return true;
  } finally {
    countDone("data-names-imports");
  }
}

// A names file on its own translates the history on screen again, so that no line shown is
// older than the translation shown as in use.
function importNamesAndConvertAgain(name, bytes, start) {
  if (importNames(name, bytes) && state.historyGiven) {
    showConversion(library.convertAgain(), start, false);
  }
}

function readFile(file) {
  return file.arrayBuffer().then(function (buffer) { return new Uint8Array(buffer); });
}

function forgetPaste() {
  clearTimeout(state.typingTimer);
  byId("history-text").value = "";
}

// Dropped files, as the library's plan for a drop has them: the names file first, so that the
// history is translated with it, then the history; two of a kind are refused before anything
// is read.
function importDropped(files, start) {
  var plan = library.planDrop(files.map(function (file) { return file.name; }));
  if (plan.refusal !== "") {
    var refusal = { sentence: "", message: plan.refusal, repairable: false };
    if (plan.refused === "names") {
      showError("names", refusal);
      countDone("data-names-imports");
    } else {
      clearLines();
      showError("history", refusal);
      countDone("data-conversions");
    }
    return Promise.resolve();
  }
  var names = plan.namesFile >= 0 ? files[plan.namesFile] : null;
  var history = plan.history >= 0 ? files[plan.history] : null;
  if (history === null) {
    return readFile(names).then(function (bytes) {
      importNamesAndConvertAgain(names.name, bytes, start);
    });
  }
  var step = Promise.resolve(true);
  if (names !== null) {
    step = readFile(names).then(function (bytes) { return importNames(names.name, bytes); });
  }
  return step.then(function (namesImported) {
    if (namesImported) {
      return readFile(history).then(function (bytes) {
        forgetPaste();
        convertHistory(history.name, bytes, start, true);
      });
    }
  });
}

function convertPaste(reveal, start) {
  clearTimeout(state.typingTimer);
  var text = byId("history-text").value;
  if (text === "") {
    state.historyGiven = false;
    clearLines();
    showError("history", null);
    return;
  }
  convertHistory("", encoder.encode(text), start, reveal);  // the library names the pasted text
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
        convertHistory(file.name, bytes, begun, true);
      });
    }
    historyFile.value = "";
  });
  // A paste or a drop converts at once; typing, once it pauses, so that a half-typed history
  // is not converted (and reported) at every key.
  historyText.addEventListener("input", function (event) {
    var begun = performance.now();
    clearTimeout(state.typingTimer);
    var whole = event.inputType === "insertFromPaste" || event.inputType === "insertFromDrop";
    if (whole || historyText.value === "") {
      convertPaste(whole, begun);
    } else {
      state.typingTimer = setTimeout(function () { convertPaste(false, performance.now()); },
                                     typingPause);
    }
  });
  since.addEventListener("change", function () {
    var begun = performance.now();
    var previous = state.since;
    state.since = since.value;
    if (!convertWithChoices(begun)) {
      state.since = previous;
    }
  });
  // A mend beside its finding: the lines, the parts and the check follow it at once.
  byId("check").addEventListener("change", function (event) {
    var mend = event.target.getAttribute("data-mend");
    if (mend !== null) {
      state.mends ^= mendBits[mend];
      convertWithChoices(performance.now());
    }
  });
  byId("repair").addEventListener("click", function () {
    state.mends |= repairBit;
    convertWithChoices(performance.now());
  });
  byId("copy-all").addEventListener("click", copyAll);
  byId("parts").addEventListener("click", function (event) {
    var button = event.target.closest("button[data-part]");
    if (button) {
      copyPart(button);
    }
  });
  document.querySelectorAll("#totals th button").forEach(function (button) {
    button.addEventListener("click", function () {
      var column = Number(button.getAttribute("data-column"));
      var ascending = button.parentNode.getAttribute("aria-sort") !== "ascending";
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

  library.warmUp();
  [namesFile, historyFile, historyText, since].forEach(function (control) {
    control.disabled = false;
  });
  document.body.setAttribute("data-ready", "true");
  performance.mark("quilmere-ready");
}

Module.onRuntimeInitialized = start;

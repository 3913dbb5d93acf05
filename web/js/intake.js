// The files and text the officer gives, the choices they make, and what the page shows for
// each: the only code that reacts to the page's controls.

// An error as the user reads it: the library's sentence naming what they gave, then the
// reader's own message unchanged, under it and smaller.
function showError(prefix, failure) {
  var sentence = failure === null ? "" : failure.sentence || failure.message;
  var message = failure === null || !failure.sentence ? "" : failure.message;
  byId(prefix + "-error-text").textContent = sentence;
  byId(prefix + "-error-message").textContent = message;
  show(byId(prefix + "-error-message"), message !== "");
  show(byId(prefix + "-error"), sentence !== "");
  if (prefix === "history") {
    var repair = byId("repair");
    repair.textContent = failure !== null && failure.repairable ? failure.repairLabel : "";
    show(repair, repair.textContent !== "");
  }
}

function clearLines() {
  state.current = {
    lines: new Uint8Array(0), lineStarts: new Uint32Array(1), parts: [], totals: []
  };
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

// Shows what the library answered of the history in hand: its kept lines and their check, or
// its failure. An answer of neither (no history given yet) clears the result.
function showHistory(answer) {
  var place = checkPlace();
  if (answer.historyStatus !== undefined) {
    byId("history-status").textContent = answer.historyStatus;
  }
  clearLines();
  if (answer.failure) {
    showError("history", answer.failure);
    return;
  }
  showError("history", null);
  var history = answer.history;
  if (!history) {
    return;
  }
  state.current.lines = history.lines;
  state.current.lineStarts = history.lineStarts;
  state.current.recutWarning = history.recutWarning;
  show(byId("outcome"), true);
  showCheck(history.review, place);
  showAddNames(history.addNames);
  showLines();
  byId("summary").textContent = history.review.linesText;
  byId("copy-all").disabled = history.review.lines === 0;
  byId("names-warning").textContent = history.namesWarning;
  show(byId("names-warning"), history.namesWarning !== "");
  showParts(history.parts);
}

// Shows what the library answered, counted and timed from `start`; with `reveal`, the result
// is brought into view and focused, as after the user chose, dropped or pasted it.
function showConversion(answer, start, reveal) {
  showHistory(answer);
  countDone("data-conversions");
  if (reveal) {
    // Brought into view as the next frame begins, so that the page is laid out once for it.
    requestAnimationFrame(function () {
      byId("result-heading").focus({ preventScroll: true });
      byId("result").scrollIntoView({ block: "start" });
    });
  }
  measureShown(start);
}

// The answer of a call that may replace the result on screen: the old result's rows out of
// sight are taken down while the library works, and made again where the result stays, that
// is where `keeps(answer)` says so or the call fails.
function replacing(call, keeps) {
  takeDownLists();
  return call().then(function (answer) {
    if (keeps(answer)) {
      restoreLists();
    }
    return answer;
  }, function (error) {
    restoreLists();
    throw error;
  });
}

// A new history, read as it is. The pasted text has no name.
function convertHistory(name, bytes, start, reveal) {
  state.historyGiven = true;
  return replacing(function () { return library.history(name, bytes); }, function () {
    return false;
  }).then(function (answer) {
    showConversion(answer, start, reveal);
  });
}

// A change of the choices; false when the library refused it (a time that is none).
function choose(change, start) {
  return replacing(function () { return library.choose(change); }, function (answer) {
    return answer.timeRefused || !state.historyGiven;
  }).then(function (answer) {
    if (answer.timeRefused) {
      return false;
    }
    if (state.historyGiven) {
      showConversion(answer, start, false);
    }
    return true;
  });
}

// A names file. Its translation, once in use, translates the history on screen again, so that
// no line shown is older than the translation shown as in use; unless `showAgain` is false,
// for a history that comes next.
function importNames(name, bytes, start, showAgain) {
  var shows = function () { return state.historyGiven && showAgain !== false; };
  var call = function () { return library.names(name, bytes); };
  var answered = shows() ? replacing(call, function (answer) {
    return Boolean(answer.namesFailure) || !shows();
  }) : call();
  return answered.then(function (answer) {
    try {
      if (answer.namesFailure) {
        showError("names", answer.namesFailure);
        return false;
      }
      showNames(answer, bytes);
      if (shows()) {
        showConversion(answer, start, false);
      }
      return true;
    } finally {
      countDone("data-names-imports");
    }
  });
}

// The translation in use, as the library answered of the names file now in use.
function showNames(answer, bytes) {
  showError("names", null);
  state.namesBytes = bytes;
  var names = answer.names;
  byId("names-status").textContent = names.status;
  byId("names-doubt").textContent = names.doubt;
  show(byId("names-doubt"), names.doubt !== "");
  byId("names-findings").textContent = names.findings.join(" ");
  show(byId("names-findings"), names.findings.length > 0);
}

// "Save names file": the names typed added to the names file in use (or a new one), offered as
// a download under its own name, and its translation in use at once. A name that could not be
// read back from the file is refused beside its field, and nothing is saved.
function saveNames(start) {
  var call = function () { return library.choose({ addNames: typedNames() }); };
  var keeps = function (answer) { return Boolean(answer.addNamesRefused) || !answer.namesSaved; };
  return replacing(call, keeps).then(function (answer) {
    if (answer.addNamesRefused) {
      showNameProblems(answer.addNamesRefused);
      return;
    }
    if (!answer.namesSaved) {
      return;  // nothing was typed
    }
    var appended = encoder.encode(answer.namesSaved.appended);
    var bytes = new Uint8Array(state.namesBytes.length + appended.length);
    bytes.set(state.namesBytes);
    bytes.set(appended, state.namesBytes.length);
    download(answer.namesSaved.name, bytes);
    state.typedNames = {};
    showNames(answer, bytes);
    showConversion(answer, start, false);
    // The fields may be gone: the focus goes to the check, which now reads with the new names.
    byId("check-heading").focus();
  });
}

function download(name, bytes) {
  var link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([bytes], { type: "text/csv" }));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
}

// An earlier export whose records the bot has: they count as copied.
function giveEarlierExport(name, bytes, start) {
  return library.earlierExport(name, bytes).then(function (answer) {
    var pasted = answer.pasted;
    byId("pasted-status").textContent = pasted.status;
    show(byId("pasted-status"), pasted.status !== "");
    showError("pasted", pasted.failure);
    if (state.historyGiven && !pasted.failure) {
      showConversion(answer, start, false);
    }
  });
}

// The copy log this browser kept for the page on an earlier visit, when it was asked to.
function rememberedCopies(remember) {
  var kept = null;
  try {
    kept = window.localStorage.getItem(copyLogKey);
  } catch (error) {
    kept = null;
  }
  if (kept !== null) {
    remember.checked = true;
    return library.copyLog(kept);
  }
  return Promise.resolve();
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
  return library.planDrop(files.map(function (file) { return file.name; })).then(function (plan) {
    return importPlanned(files, plan, start);
  });
}

function importPlanned(files, plan, start) {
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
      return importNames(names.name, bytes, start);
    });
  }
  var step = Promise.resolve(true);
  if (names !== null) {
    // The history dropped with it is shown next, not the one in hand converted again.
    step = readFile(names).then(function (bytes) {
      return importNames(names.name, bytes, start, false);
    });
  }
  return step.then(function (namesImported) {
    if (namesImported) {
      return readFile(history).then(function (bytes) {
        forgetPaste();
        return convertHistory(history.name, bytes, start, true);
      });
    }
  });
}

function convertPaste(reveal, start) {
  clearTimeout(state.typingTimer);
  var text = byId("history-text").value;
  if (text === "") {
    state.historyGiven = false;
    byId("history-status").textContent = state.noHistoryStatus;
    clearLines();
    showError("history", null);
    return;
  }
  // The library names the pasted text.
  return convertHistory("", encoder.encode(text), start, reveal);
}

function start() {
  var namesFile = byId("names-file");
  var historyFile = byId("history-file");
  var historyText = byId("history-text");
  var since = byId("since");
  var pastedFile = byId("pasted-file");
  var remember = byId("remember");

  namesFile.addEventListener("change", function () {
    var begun = performance.now();
    var file = namesFile.files[0];
    if (file) {
      readFile(file).then(function (bytes) {
        importNames(file.name, bytes, begun);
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
    choose({ since: since.value }, performance.now());
  });
  // A choice beside its finding: the lines, the parts and the check follow it at once; once
  // parts were copied, only when the officer agrees to their being cut anew.
  byId("check").addEventListener("change", function (event) {
    var name = event.target.getAttribute("data-choice");
    if (name !== null && Object.keys(state.copiedParts).length > 0 &&
        !window.confirm(state.current.recutWarning)) {
      event.target.checked = !event.target.checked;
      return;
    }
    if (name !== null) {
      var change = {};
      change[name] = event.target.checked;
      choose(change, performance.now());
    }
  });
  byId("add-names").addEventListener("input", function (event) {
    state.typedNames[event.target.getAttribute("data-in-game-name")] = event.target.value;
  });
  byId("save-names").addEventListener("click", function () {
    saveNames(performance.now());
  });
  byId("repair").addEventListener("click", function () {
    choose({ repairText: true }, performance.now());
  });
  byId("copy-all").addEventListener("click", copyAll);
  byId("parts").addEventListener("click", function (event) {
    var button = event.target.closest("button[data-part]");
    if (button) {
      copyPart(Number(button.getAttribute("data-part")),
               button.parentNode.querySelector(".copied"));
    }
  });
  byId("copy-next").addEventListener("click", copyNextPart);
  pastedFile.addEventListener("change", function () {
    var begun = performance.now();
    var files = Array.prototype.slice.call(pastedFile.files);
    pastedFile.value = "";
    files.reduce(function (step, file) {
      return step.then(function () {
        return readFile(file).then(function (bytes) {
          return giveEarlierExport(file.name, bytes, begun);
        });
      });
    }, Promise.resolve());
  });
  remember.addEventListener("change", function () {
    var begun = performance.now();
    library.choose({ remember: remember.checked }).then(function (answer) {
      keepCopyLog(answer);
      if (state.historyGiven) {
        showConversion(answer, begun, false);
      }
    });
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
    var begun = performance.now();
    if (event.target.closest && event.target.closest("#pasted-file")) {
      files.reduce(function (step, file) {
        return step.then(function () {
          return readFile(file).then(function (bytes) {
          return giveEarlierExport(file.name, bytes, begun);
        });
        });
      }, Promise.resolve());
      return;
    }
    importDropped(files, begun);
  });

  state.noHistoryStatus = byId("history-status").textContent;
  rememberedCopies(remember).then(function () {
    [namesFile, historyFile, historyText, since, pastedFile, remember].forEach(function (control) {
      control.disabled = false;
    });
    document.body.setAttribute("data-ready", "true");
    performance.mark("quilmere-ready");
  });
}

startLibrary(start);

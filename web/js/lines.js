// The command lines on screen, their Discord-sized parts and the buttons that copy them.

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

// The text of lines `first` to `end` (not included) of the lines on screen.
function linesText(first, end) {
  var starts = state.current.lineStarts;
  return decoder.decode(state.current.lines.subarray(starts[first], starts[end]));
}

// The lines in blocks, the first screenful now in small ones and the rest in large ones a few
// at a time between frames, so that a large history never holds a frame up. Each block's text
// is decoded as it is shown.
function showLines() {
  var count = state.current.lineStarts.length - 1;
  var blocks = [];
  for (var line = 0; line < count;) {
    var end = Math.min(count, line + (blocks.length < 2 * blocksAtOnce ? linesPerFirstBlock :
                                                                       linesPerBlock));
    blocks.push(line, end);
    line = end;
  }
  startList("lines", byId("lines"), blocks.length / 2, function (index) {
    var block = document.createElement("div");
    block.textContent = linesText(blocks[2 * index], blocks[2 * index + 1]);
    return block;
  }, blocksAtOnce);
}

function showParts(parts) {
  state.current.parts = parts;
  state.copiedParts = {};
  if (parts.length < 2 && !(parts.length === 1 && parts[0].tooLong)) {
    show(byId("parts"), false);
    return;
  }
  byId("parts-title").textContent = grouped(parts.length) + " parts: longer than one Discord " +
      "message. Paste them one by one, in order.";
  startList("parts", byId("part-list"), parts.length, partItem, rowsAtOnce);
  showNextPart();
  show(byId("parts"), true);
}

// The first part not copied yet, for the button that copies the parts in turn.
function nextPart() {
  for (var index = 0; index < state.current.parts.length; ++index) {
    if (!state.copiedParts[index]) {
      return index;
    }
  }
  return -1;
}

function showNextPart() {
  var next = nextPart();
  var button = byId("copy-next");
  button.disabled = next < 0;
  button.textContent = next < 0 ? state.current.parts[state.current.parts.length - 1].label :
      state.current.parts[next].label;
}

function partItem(index) {
  var part = state.current.parts[index];
  var item = document.createElement("li");
  var button = document.createElement("button");
  button.type = "button";
  button.textContent = part.label;
  button.setAttribute("data-part", String(index));
  item.appendChild(button);
  item.appendChild(document.createTextNode(" · " + grouped(part.length) +
      (part.length === 1 ? " character" : " characters")));
  if (part.tooLong) {
    var flag = document.createElement("strong");
    flag.className = "too-long";
    flag.textContent = " — one line too long for one message";
    item.appendChild(flag);
  }
  item.appendChild(document.createTextNode(" "));
  var copied = document.createElement("span");
  copied.className = "copied";
  copied.textContent = state.copiedParts[index] ? "copied" : "";
  item.appendChild(copied);
  return item;
}

function partText(index) {
  var part = state.current.parts[index];
  return linesText(part.firstLine, part.firstLine + part.lines);
}

// The copy log told which parts were copied, and kept in the browser when it is asked to.
function tellCopied() {
  return library.choose({ copiedParts: Object.keys(state.copiedParts).map(Number) })
    .then(keepCopyLog);
}

function keepCopyLog(answer) {
  if (!("copyLog" in answer)) {
    return;
  }
  try {
    if (answer.copyLog === null) {
      window.localStorage.removeItem(copyLogKey);
    } else {
      window.localStorage.setItem(copyLogKey, answer.copyLog);
    }
  } catch (error) {
    // A browser that keeps nothing for this page: the log lives as long as the page.
  }
}

function copyPart(index, copied) {
  var text = partText(index);
  return copyText(text).then(function () {
    if (state.current.parts.length > index && partText(index) === text) {
      copied.textContent = "copied";
      state.copiedParts[index] = true;
      tellCopied();
      showNextPart();
    }
  }, function () {
    copied.textContent = "could not copy";
  });
}

function copyNextPart() {
  var next = nextPart();
  if (next < 0) {
    return;
  }
  var item = byId("part-list").children[next];
  var copied = item ? item.querySelector(".copied") : byId("copy-next-state");
  copyPart(next, copied).then(function () {
    byId("copy-next-state").textContent = copied.textContent;
  });
}

function copyAll() {
  var lines = state.current.lines;
  var copied = byId("copy-all-state");
  copyText(decoder.decode(lines)).then(function () {
    if (state.current.lines === lines) {
      copied.textContent = "copied";
      state.current.parts.forEach(function (part, index) { state.copiedParts[index] = true; });
      tellCopied();
    }
  }, function () {
    copied.textContent = "could not copy";
  });
}

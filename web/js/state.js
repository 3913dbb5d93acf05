// What the page holds between events, in one place. The library holds the files' bytes and the
// results; the page holds only what is on screen and what the officer chose.

var state = {
  // The result on screen: the command text as UTF-8, where each of its lines starts (and then
  // where the last ends), the parts (as runs of lines) and the totals as they are sorted.
  current: {
    lines: new Uint8Array(0), lineStarts: new Uint32Array(1), parts: [], totals: [],
    recutWarning: ""
  },
  // The parts of the lines on screen copied so far, by their numbers from 0.
  copiedParts: {},
  // Whether a history has been given, which the library holds to convert again with the
  // officer's choices, which it holds too.
  historyGiven: false,
  // The names file in use as it was given, to be saved again with the names added; and what
  // was typed into the fields that add them, by the in-game names, while the check changes.
  namesBytes: new Uint8Array(0),
  addNames: [],
  typedNames: {},
  typingTimer: 0,
  // The long lists being filled a piece at a time, and old results waiting to leave the page.
  lists: {},
  discarded: []
};

var typingPause = 300;  // ms: typing converts once it pauses
var copyLogKey = "quilmere-copy-log";  // where the browser keeps the copy log, when asked
// The lines are laid out in blocks, only those in view: the first screenful at once, in blocks
// small enough to lay out at once; the rest a few blocks at a time between frames, in blocks
// large enough that there are not many thousands of them for the browser to watch.
var linesPerFirstBlock = 10;
var blocksAtOnce = 2;
var linesPerBlock = 250;
// Rows of a long list at once, more than its box shows; the rest follow once it is on screen,
// a frame's share at a time: rows made for this long at most before the frame lays them out.
var rowsAtOnce = 12;
var rowsBudget = 12;  // ms

function byId(id) {
  return document.getElementById(id);
}

function show(element, visible) {
  element.hidden = !visible;
}

// As the library writes a number: of five digits or more with thousands separators
// (20,800), shorter ones as they are (2480). For the parts and totals, which it counts.
function grouped(value) {
  var digits = String(Math.abs(value));
  if (digits.length < 5) {
    return (value < 0 ? "-" : "") + digits;
  }
  for (var at = digits.length - 3; at > 0; at -= 3) {
    digits = digits.slice(0, at) + "," + digits.slice(at);
  }
  return (value < 0 ? "-" : "") + digits;
}

// An element of a large result emptied at once: a fresh one in its place, and the old one,
// hidden at once, taken out of the page once the new result is on screen.
function emptied(id) {
  var old = byId(id);
  var fresh = old.cloneNode(false);
  old.parentNode.insertBefore(fresh, old);
  old.removeAttribute("id");
  old.hidden = true;
  state.discarded.push(old);
  return fresh;
}

// Fills `container` with `count` rows made by `makeRow(index)`, `first` of them now and the
// rest between frames. The list is kept, so that its rows taken down can be made again.
function startList(name, container, count, makeRow, first) {
  state.lists[name] = {
    name: name, container: container, count: count, makeRow: makeRow,
    first: Math.min(first, count), next: 0, takenDown: false
  };
  fillList(state.lists[name], first, Infinity);
}

// Adds up to `most` rows to the list, until `deadline`; true when some are still to come. Rows
// added after the first are marked "later": those of the lines and the parts are laid out only
// once in view.
function fillList(list, most, deadline) {
  if (list.takenDown) {
    return false;
  }
  var fragment = document.createDocumentFragment();
  var end = Math.min(list.count, list.next + most);
  var later = list.next > 0;
  for (; list.next < end && performance.now() < deadline; ++list.next) {
    var row = list.makeRow(list.next);
    if (later) {
      row.classList.add("later");
    }
    fragment.appendChild(row);
  }
  list.container.appendChild(fragment);
  return list.next < list.count;
}

function removeDiscarded() {
  state.discarded.forEach(function (old) { old.remove(); });
  state.discarded = [];
}

// The rows of the long lists of a result about to be replaced, but for the first ones, taken
// out while the library works, a frame's share at a time: thousands of rows leaving the page
// at once would hold up the frame that shows the next result, the more so with assistive
// technology following the page. Until then they are out of sight in their scrolling boxes.
// A list's rows are counted by `next`, not by its element's children: their count is counted
// again after every change, which made taking thousands of rows down take time by their square.
function takeDownLists() {
  var lists = ["lines", "parts", "totals"].map(function (name) { return state.lists[name]; })
    .filter(function (list) { return list && list.next > list.first; });
  lists.forEach(function (list) { list.takenDown = true; });
  // Still to take down: neither made again nor replaced by a new result's list meanwhile.
  var left = function (list) {
    return list.takenDown && state.lists[list.name] === list && list.next > list.first;
  };
  var step = function () {
    var deadline = performance.now() + rowsBudget;
    lists = lists.filter(function (list) {
      while (left(list) && performance.now() < deadline) {
        list.container.lastChild.remove();
        list.next -= 1;
      }
      return left(list);
    });
    if (lists.length > 0) {
      requestAnimationFrame(step);
    }
  };
  step();
}

// The rows taken down made again, where the result they belong to stays (a choice refused).
function restoreLists() {
  Object.keys(state.lists).forEach(function (name) { state.lists[name].takenDown = false; });
  keepFilling(null);
}

// Counted on the page, so that a script driving it knows when an import has run.
function countDone(what) {
  var body = document.body;
  body.setAttribute(what, String(Number(body.getAttribute(what) || "0") + 1));
}

function fillTheRest() {
  removeDiscarded();
  keepFilling(function () { countDone("data-filled"); });
}

// Fills the lists a frame's share at a time, then calls `done`.
function keepFilling(done) {
  requestAnimationFrame(function () {
    var deadline = performance.now() + rowsBudget;
    var more = false;
    Object.keys(state.lists).forEach(function (name) {
      more = fillList(state.lists[name], Infinity, deadline) || more;
    });
    if (more) {
      keepFilling(done);
    } else if (done) {
      done();
    }
  });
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

// The check before pasting: the library's account of the lines, its findings as sentences, a
// choice beside each finding it changes, and the totals per name.

// Where the officer is in the check: the choice whose checkbox has the focus, and how far the
// findings are scrolled; the check shown anew puts them back (see showCheck).
function checkPlace() {
  var findings = byId("findings");
  var active = document.activeElement;
  return {
    choice: active && findings.contains(active) ? active.getAttribute("data-choice") : null,
    scroll: findings.scrollTop,
    rows: findings.children.length
  };
}

function showCheck(review, place) {
  byId("check-summary").textContent = review.summary;
  var findings = review.findings;
  // Each choice offered stands beside the last finding it changes, or, where choosing it left
  // none, on a line of its own.
  var choiceAt = {};
  findings.forEach(function (finding, index) {
    if (finding.choice !== "") {
      choiceAt[finding.choice] = index;
    }
  });
  var rows = findings.map(function (finding) { return { text: finding.text, offers: [] }; });
  review.offers.forEach(function (offer) {
    if (offer.name in choiceAt) {
      rows[choiceAt[offer.name]].offers.push(offer);
    } else {
      rows.push({ text: "", offers: [offer] });
    }
  });
  // As many rows at once as were shown, and the one with the focused choice, so that the
  // scroll and the focus find their place again.
  var first = Math.max(rowsAtOnce, place ? place.rows : 0);
  rows.forEach(function (row, index) {
    row.offers.forEach(function (offer) {
      if (place && offer.name === place.choice) {
        first = Math.max(first, index + 1);
      }
    });
  });
  var list = emptied("findings");
  startList("findings", list, rows.length, function (index) {
    return findingItem(rows[index]);
  }, first);
  show(byId("findings-box"), rows.length > 0);
  // Setting the scroll or the focus lays the page out: as the next frame begins, where there is
  // one to keep, so that the page is laid out once for the new check.
  if (place && (place.scroll > 0 || place.choice !== null)) {
    requestAnimationFrame(function () {
      if (byId("findings") !== list) {
        return;  // a newer check took its place
      }
      if (place.scroll > 0) {
        list.scrollTop = place.scroll;
      }
      list.querySelectorAll("input[data-choice]").forEach(function (box) {
        if (box.getAttribute("data-choice") === place.choice) {
          box.focus({ preventScroll: true });
        }
      });
    });
  }

  state.current.totals = review.totals.map(function (total, index) {
    return { cells: total, order: index };
  });
  sortTotals(0, true, rowsAtOnce);
}

// A finding, with a checkbox for each choice offered beside it, labelled as the library labels
// the choice.
function findingItem(row) {
  var item = document.createElement("li");
  if (row.text !== "") {
    var text = document.createElement("span");
    text.className = "finding";
    text.textContent = row.text;
    item.appendChild(text);
  }
  row.offers.forEach(function (offer) {
    var label = document.createElement("label");
    label.className = "mend";
    var box = document.createElement("input");
    box.type = "checkbox";
    box.setAttribute("data-choice", offer.name);
    box.checked = offer.chosen;
    label.appendChild(box);
    label.appendChild(document.createTextNode(" " + offer.label));
    item.appendChild(label);
  });
  return item;
}

// The library's order (by the names' bytes) for the names; the figures by their values.
function sortTotals(column, ascending, first) {
  state.current.totals.sort(function (a, b) {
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
  startList("totals", emptied("totals-body"), state.current.totals.length, totalRow, first);
}

function totalRow(index) {
  var row = document.createElement("tr");
  state.current.totals[index].cells.forEach(function (value, column) {
    var cell = document.createElement(column === 0 ? "th" : "td");
    if (column === 0) {
      cell.scope = "row";
    } else {
      cell.className = "number";
    }
    cell.textContent = column === 0 ? value : grouped(value);
    row.appendChild(cell);
  });
  return row;
}

// "Add names": a field for each player without a Discord name, labelled by the in-game name,
// the name the translation has but for case or accents beside it, never filled in by itself.
// What was typed stays as the check changes. A long list is filled a piece at a time, as the
// findings are.
function showAddNames(addNames) {
  state.addNames = addNames.names;
  show(byId("add-names"), addNames.names.length > 0);
  byId("add-names-heading").textContent = addNames.label;
  byId("add-names-explanation").textContent = addNames.explanation;
  byId("save-names").textContent = addNames.saveLabel;
  startList("add-names", emptied("add-names-fields"), addNames.names.length, addNameRow,
            rowsAtOnce);
}

function addNameRow(index) {
  var player = state.addNames[index];
  var item = document.createElement("li");
  var id = "add-name-" + index;
  var label = document.createElement("label");
  label.htmlFor = id;
  label.textContent = player.name;
  var field = document.createElement("input");
  field.type = "text";
  field.id = id;
  field.autocomplete = "off";
  field.spellcheck = false;
  field.setAttribute("data-in-game-name", player.name);
  field.value = state.typedNames[player.name] || "";
  var described = [];
  item.appendChild(label);
  item.appendChild(field);
  if (player.hint !== "") {
    var hint = document.createElement("span");
    hint.className = "hint";
    hint.id = id + "-hint";
    hint.textContent = player.hint;
    described.push(hint.id);
    item.appendChild(hint);
  }
  var problem = document.createElement("span");
  problem.className = "problem";
  problem.id = id + "-problem";
  described.push(problem.id);
  item.appendChild(problem);
  field.setAttribute("aria-describedby", described.join(" "));
  return item;
}

// What was typed for each player, in the order of the fields: [in-game name, Discord name].
function typedNames() {
  return state.addNames.map(function (player) {
    return [player.name, state.typedNames[player.name] || ""];
  });
}

// Why each field's name could not be saved, beside it; the first refused gets the focus.
function showNameProblems(problems) {
  var first = null;
  problems.forEach(function (problem, index) {
    var field = byId("add-name-" + index);
    if (field === null) {
      return;
    }
    byId(field.id + "-problem").textContent = problem;
    if (problem !== "") {
      field.setAttribute("aria-invalid", "true");
      first = first || field;
    } else {
      field.removeAttribute("aria-invalid");
    }
  });
  if (first !== null) {
    first.focus();
  }
}

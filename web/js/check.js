// The check before pasting: the library's account of the lines, its findings as sentences, a
// choice beside each finding it changes, and the totals per name.

function showCheck(review) {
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
  startList("findings", emptied("findings"), rows.length, function (index) {
    return findingItem(rows[index]);
  }, rowsAtOnce);
  show(byId("findings-box"), rows.length > 0);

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

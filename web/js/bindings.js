// The only code that calls the library's bindings, wherever the module runs: in the page's
// worker, or on the page itself where a worker cannot start. A file's name and bytes, or a
// change of the choices, go in; the library's one answer to each comes out, as an object (see
// PageSession.h). Nothing here decides or words a result. It runs as a script of its own, so
// that the worker is made of the same text.
(function () {
  "use strict";

  var decoder = new TextDecoder("utf-8");
  var encoder = new TextEncoder();

  // Where each line of `bytes` starts, and then where they end.
  function lineStartsOf(bytes) {
    var count = 0;
    for (var at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) {
      ++count;
    }
    var ends = bytes.length > 0 && bytes[bytes.length - 1] !== 10 ? 1 : 0;
    var starts = new Uint32Array(count + ends + 1);
    var line = 1;
    for (at = bytes.indexOf(10); at >= 0; at = bytes.indexOf(10, at + 1)) {
      starts[line++] = at + 1;
    }
    starts[starts.length - 1] = bytes.length;
    return starts;
  }

  // The answer the module left at `pointer`: where its JSON text is, and how long it is; and
  // where the lines of its history are, and where each starts, when they are not in the JSON.
  // The lines are handed on as UTF-8 bytes ("lines") with where each starts ("lineStarts"): the
  // page decodes only what it shows or copies, and a worker hands them over without copying.
  function answerAt(pointer) {
    var at = pointer >> 2;
    var text = Module.HEAPU32[at];
    var size = Module.HEAPU32[at + 1];
    var lines = Module.HEAPU32[at + 2];
    var answer = JSON.parse(decoder.decode(Module.HEAPU8.subarray(text, text + size)));
    if (holdsLines(answer)) {
      var history = answer.history;
      if (lines !== 0) {
        var starts = Module.HEAPU32[at + 4] >> 2;
        history.lines = Module.HEAPU8.slice(lines, lines + Module.HEAPU32[at + 3]);
        history.lineStarts = Module.HEAPU32.slice(starts, starts + Module.HEAPU32[at + 5]);
      } else {
        history.lines = encoder.encode(history.text);  // not UTF-8, read out of the JSON
        history.lineStarts = lineStartsOf(history.lines);
      }
      delete history.text;
    }
    return answer;
  }

  // Whether the answer holds a history's lines ("history" is a position in a drop's plan).
  function holdsLines(answer) {
    return typeof answer.history === "object" && answer.history !== null;
  }

  // The buffers of an answer that its receiver may take over rather than copy.
  self.quilmereTransferable = function (answer) {
    return holdsLines(answer) ? [answer.history.lines.buffer, answer.history.lineStarts.buffer]
                              : [];
  };

  // Copies of the texts in the module's memory for the length of `call`; `call` gets their
  // pointers, or 0 for one there was no room for.
  function withBytes(texts, call) {
    var pointers = texts.map(function (bytes) {
      var pointer = Module._malloc(Math.max(1, bytes.length));
      if (pointer) {
        Module.HEAPU8.set(bytes, pointer);
      }
      return pointer;
    });
    try {
      return call(pointers);
    } finally {
      pointers.forEach(function (pointer) {
        if (pointer) {
          Module._free(pointer);
        }
      });
    }
  }

  // The kinds of what the page hands over, as the bindings number them.
  var fileKinds = { names: 0, history: 1, earlierExport: 2, copyLog: 3 };

  // A file's name and bytes, of a kind; bytes the module has no room for are handed over as
  // their size alone, which the library answers for.
  function giveFile(session, kind, name, bytes) {
    return withBytes([encoder.encode(name + "\0"), bytes], function (pointers) {
      return answerAt(Module._quilmere_file(session, fileKinds[kind], pointers[0], pointers[1],
                                            bytes.length));
    });
  }

  // Each call by its name, the session first.
  self.quilmereBindings = {
    // Opens the page's session; the library converts a history of its own first, so that the
    // first one chosen is not also the first its code runs.
    open: function () {
      return Module._quilmere_open();
    },
    // That conversion once more, for a library that waits for the officer.
    warmUp: function () {
      Module._quilmere_warm_up();
    },
    // A names file: the translation in use ("names", or "namesFailure"), and the history in
    // hand converted again with it.
    names: function (session, name, bytes) {
      return giveFile(session, "names", name, bytes);
    },
    // A history (the pasted text has no name): "history", or "failure".
    history: function (session, name, bytes) {
      return giveFile(session, "history", name, bytes);
    },
    // An earlier export, already pasted: "pasted", and the history in hand shown anew.
    earlierExport: function (session, name, bytes) {
      return giveFile(session, "earlierExport", name, bytes);
    },
    // The copy log the browser keeps, from an earlier visit.
    copyLog: function (session, text) {
      return giveFile(session, "copyLog", "", encoder.encode(text));
    },
    // A change of the choices: {since: "…"} or {skipDeleted: true}, say. The history in hand
    // follows it, or "timeRefused" says the time is none.
    choose: function (session, change) {
      var bytes = encoder.encode(JSON.stringify(change));
      return withBytes([bytes], function (pointers) {
        return answerAt(Module._quilmere_choose(session, pointers[0], bytes.length));
      });
    },
    // What a drop of files imports, by their names: the position of the names file and of the
    // history (-1 for none), or the refusal and the kind there were two of.
    planDrop: function (session, names) {
      var bytes = encoder.encode(names.map(function (name) { return name + "\0"; }).join(""));
      return withBytes([bytes], function (pointers) {
        return answerAt(Module._quilmere_plan_drop(session, pointers[0], bytes.length));
      });
    }
  };
})();

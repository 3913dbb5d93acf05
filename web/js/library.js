// The only code that calls the library's bindings: a file's name and bytes go in, and what the
// library says comes out, as text and JSON. Nothing here decides or words a result.

var decoder = new TextDecoder("utf-8");
var encoder = new TextEncoder();

function heapText(pointer, size) {
  return decoder.decode(Module.HEAPU8.subarray(pointer, pointer + size));
}

function heapString(pointer) {
  var end = pointer;
  while (Module.HEAPU8[end] !== 0) {
    ++end;
  }
  return heapText(pointer, end - pointer);
}

// Copies of the name and the bytes in the module's memory for the length of `call`.
function withBytes(name, bytes, call) {
  var nameBytes = encoder.encode(name + "\0");
  var namePointer = Module._malloc(nameBytes.length);
  var bytesPointer = Module._malloc(Math.max(1, bytes.length));
  try {
    if (!namePointer || !bytesPointer) {
      return tooLarge(name);
    }
    Module.HEAPU8.set(nameBytes, namePointer);
    Module.HEAPU8.set(bytes, bytesPointer);
    return call(namePointer, bytesPointer, bytes.length) === 1;
  } finally {
    Module._free(namePointer);
    Module._free(bytesPointer);
  }
}

function withText(text, call) {
  var bytes = encoder.encode(text + "\0");
  var pointer = Module._malloc(bytes.length);
  try {
    Module.HEAPU8.set(bytes, pointer);
    return call(pointer);
  } finally {
    Module._free(pointer);
  }
}

// A file larger than the page's memory can take: the library says so, and nothing is converted.
function tooLarge(name) {
  withText(name, Module._quilmere_too_large);
  return false;
}

var library = {
  // Converts a history of the library's own once, so that the first one chosen is not also
  // the first the module's code runs.
  warmUp: function () {
    Module._quilmere_warm_up();
  },
  // A names file; true when its translation is in use.
  importNames: function (name, bytes) {
    return withBytes(name, bytes, Module._quilmere_import_names);
  },
  // The translation in use: its "status", "doubt" and "findings".
  names: function () {
    return JSON.parse(heapString(Module._quilmere_names()));
  },
  // A history; the pasted text has no name. True when it converted.
  convertHistory: function (name, bytes) {
    return withBytes(name, bytes, Module._quilmere_convert_history);
  },
  convertAgain: function () {
    return Module._quilmere_convert_again() === 1;
  },
  // The records from a time on (the empty text for every record) and the mends, as bits;
  // false for a time that is none.
  choose: function (since, bits) {
    return withText(since, function (pointer) {
      return Module._quilmere_choose(pointer, bits);
    }) === 1;
  },
  hasHistory: function () {
    return Module._quilmere_has_history() === 1;
  },
  hasNames: function () {
    return Module._quilmere_has_names() === 1;
  },
  missingNamesWarning: function () {
    return heapString(Module._quilmere_missing_names_warning());
  },
  // The command lines of the kept records.
  text: function () {
    return heapText(Module._quilmere_text(), Module._quilmere_text_size());
  },
  // The last failure: the sentence that names the file, the library's message, and whether
  // reading a '<' as text would mend it.
  failure: function () {
    return { sentence: heapString(Module._quilmere_error_sentence()),
             message: heapText(Module._quilmere_text(), Module._quilmere_text_size()),
             repairable: Module._quilmere_error_repairable() === 1 };
  },
  // The review of the kept records, as the library words it (see ReviewJson.h).
  review: function () {
    return JSON.parse(heapText(Module._quilmere_review(), Module._quilmere_review_size()));
  },
  // The Discord-sized parts of the lines, as runs of lines.
  parts: function () {
    var parts = [];
    for (var index = 0; index < Module._quilmere_part_count(); ++index) {
      parts.push({ firstLine: Module._quilmere_part_first_line(index),
                   lines: Module._quilmere_part_lines(index),
                   length: Module._quilmere_part_length(index),
                   tooLong: Module._quilmere_part_too_long(index) === 1 });
    }
    return parts;
  },
  // What a drop of files imports, by their names: the position of the names file and of the
  // history (-1 for none), or the refusal and the kind there were two of.
  planDrop: function (names) {
    var bytes = encoder.encode(names.map(function (name) { return name + "\0"; }).join(""));
    var pointer = Module._malloc(Math.max(1, bytes.length));
    try {
      Module.HEAPU8.set(bytes, pointer);
      return JSON.parse(heapString(Module._quilmere_plan_drop(pointer, bytes.length)));
    } finally {
      Module._free(pointer);
    }
  }
};

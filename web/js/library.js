// Where the library runs: in a worker made of the page's own scripts (the bindings and the
// module), so that a large history never holds up the page; on the page itself where no worker
// can start. Either way each call answers with a promise of the library's one answer, in the
// order the calls were made. Nothing here decides or words a result.

var decoder = new TextDecoder("utf-8");
var encoder = new TextEncoder();

// A call still unanswered after this long shows that the library is at work.
var workingAfter = 500;
// The library's own conversions the worker runs while idle: about 10,000 records in all, after
// which more made no difference.
var warmUpRounds = 24;
// The memory the worker makes its own while idle, a share at a time: about what a history of
// 10,000 records takes. Memory the browser has just given is slow to touch the first time (half
// of such a history's first conversion on a virtual machine), memory the library freed is not.
var roomBytes = 48 << 20;
var roomStep = 1 << 20;

var library = {
  session: 0,     // on the page's own thread
  worker: null,   // or there
  waiting: {},    // the calls sent to the worker, by their numbers
  nextCall: 1,
  pending: 0,
  workingTimer: 0
};

// The worker's own code: it takes the module's bytes, opens the session, then answers each
// call by its number.
function workerMain() {
  // A worker that cannot start says so, and the page converts on its own thread.
  self.addEventListener("unhandledrejection", function (event) {
    self.postMessage({ failed: String(event.reason) });
  });
  var wasm = new Promise(function (resolve) {
    self.onmessage = function (event) { resolve(event.data.wasm); };
  });
  Module.instantiateWasm = function (imports, receive) {
    wasm.then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    }).then(function (made) {
      receive(made.instance, made.module);
    });
    return {};
  };
  // While the officer opens the file dialog, the worker touches the memory a large history will
  // take, then the library converts its own histories again, until the first history comes, so
  // that the browser compiles its busiest code with its optimising tier before it (the first
  // choice of a guild's export took 50 ms without, 33 with). A call waits for one step at most.
  var room = { at: 0, size: 0, touched: 0 };
  var left = warmUpRounds;
  // Each step is a message of its own: a call that comes meanwhile waits for one step, and the
  // steps follow one another without the 4 ms that timers wait after their fifth in a row.
  var steps = new MessageChannel();
  var giveRoomBack = function () {
    if (room.at !== 0) {
      Module._free(room.at);  // the library's own from now on, already touched
      room.at = 0;
    }
  };
  var idle = function () {
    if (room.touched < room.size) {
      var end = Math.min(room.size, room.touched + roomStep);
      Module.HEAPU8.fill(0, room.at + room.touched, room.at + end);
      room.touched = end;
      if (room.touched === room.size) {
        giveRoomBack();
      }
    } else if (left-- > 0) {
      quilmereBindings.warmUp();
    } else {
      return;
    }
    steps.port2.postMessage(null);
  };
  steps.port1.onmessage = idle;
  Module.onRuntimeInitialized = function () {
    var session = quilmereBindings.open();
    room.at = Module._malloc(roomBytes);
    room.size = room.at !== 0 ? roomBytes : 0;
    self.onmessage = function (event) {
      var call = event.data;
      if (call.name === "history") {
        // A real history touches the memory and warms the code from now on.
        room.size = room.touched;
        giveRoomBack();
        left = 0;
      }
      try {
        var answer = quilmereBindings[call.name].apply(null, [session].concat(call.args));
        self.postMessage({ number: call.number, answer: answer }, quilmereTransferable(answer));
      } catch (error) {
        // The module stopped (out of memory, say): the call fails as it would on the page.
        self.postMessage({ number: call.number, crashed: String(error) });
      }
    };
    self.postMessage({ ready: true });
    steps.port2.postMessage(null);
  };
}

// The worker's script: as the page's, compiled whole as it loads (see assemble.py).
function workerSource() {
  return "//# allFunctionsCalledOnLoad\n\"use strict\";\n" +
         "var Module = { print: function () {}, printErr: function () {} };\n" +
         "var warmUpRounds = " + warmUpRounds + ", roomBytes = " + roomBytes +
         ", roomStep = " + roomStep + ";\n" +
         byId("bindings-script").textContent + "\n(" + workerMain.toString() + ")();\n" +
         byId("module-script").textContent;
}

// Starts the library, in a worker where one starts, and calls `ready` once it answers. The
// module's script on the page asks for its instance through `Module.instantiateWasm`: then the
// page's scripts are all in place, and the worker is made of them; the page's own instance is
// made only where the worker does not start.
function startLibrary(ready) {
  var imports = null;
  var receive = null;
  function runOnPage() {
    library.worker = null;
    WebAssembly.instantiate(Module.wasmBinary, imports).then(function (made) {
      receive(made.instance, made.module);
    });
  }
  Module.instantiateWasm = function (given, done) {
    imports = given;
    receive = done;
    startWorker(ready, runOnPage);
    return {};
  };
  Module.onRuntimeInitialized = function () {
    library.session = quilmereBindings.open();
    ready();
  };
}

function startWorker(ready, runOnPage) {
  var worker = null;
  // The worker's script is read from its URL after the worker is made: the URL goes once it
  // has started, or failed to.
  var url = URL.createObjectURL(new Blob([workerSource()], { type: "text/javascript" }));
  try {
    worker = new Worker(url);
  } catch (error) {
    URL.revokeObjectURL(url);
    runOnPage();
    return;
  }
  var failed = function () {
    URL.revokeObjectURL(url);
    worker.terminate();
    runOnPage();
  };
  worker.onerror = failed;
  worker.onmessage = function (event) {
    if (event.data.failed !== undefined) {
      failed();
      return;
    }
    if (!event.data.ready) {
      return;
    }
    URL.revokeObjectURL(url);
    library.worker = worker;
    worker.onerror = null;
    worker.onmessage = answered;
    document.body.setAttribute("data-library", "worker");
    ready();
  };
  worker.postMessage({ wasm: Module.wasmBinary });
}

function answered(event) {
  var call = library.waiting[event.data.number];
  delete library.waiting[event.data.number];
  callDone();
  if (event.data.crashed !== undefined) {
    call.reject(new Error(event.data.crashed));
  } else {
    call.resolve(event.data.answer);
  }
}

function callDone() {
  library.pending -= 1;
  if (library.pending === 0) {
    clearTimeout(library.workingTimer);
    show(byId("working"), false);
  }
}

// A call by its name, answered as a promise. `transfer` lists the buffers the page will not
// use again, handed to the worker rather than copied.
function call(name, args, transfer) {
  library.pending += 1;
  if (library.pending === 1) {
    library.workingTimer = setTimeout(function () { show(byId("working"), true); }, workingAfter);
  }
  if (library.worker === null) {
    // On the page's thread the answer comes at once; it is handed on as the worker's would be.
    try {
      return Promise.resolve(quilmereBindings[name].apply(null, [library.session].concat(args)));
    } finally {
      callDone();
    }
  }
  return new Promise(function (resolve, reject) {
    var number = library.nextCall++;
    library.waiting[number] = { resolve: resolve, reject: reject };
    library.worker.postMessage({ number: number, name: name, args: args }, transfer || []);
  });
}

library.names = function (name, bytes) { return call("names", [name, bytes]); };
library.history = function (name, bytes) {
  return call("history", [name, bytes], library.worker ? [bytes.buffer] : []);
};
library.earlierExport = function (name, bytes) { return call("earlierExport", [name, bytes]); };
library.copyLog = function (text) { return call("copyLog", [text]); };
library.choose = function (change) { return call("choose", [change]); };
library.planDrop = function (names) { return call("planDrop", [names]); };

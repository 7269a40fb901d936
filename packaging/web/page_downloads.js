// The program's code and its data package, fetched by the page so that it shows how much has come, and the program started from them.
// SPDX-License-Identifier: GPL-3.0-or-later
// Needs page_start.js before it; gives startProgramFrom and block.
// Both are gzip files, unpacked by the browser's DecompressionStream; a host that sends
// them with Content-Encoding gives them unpacked already. A worker of the page fetches
// and unpacks each, off the page's thread, which the program needs meanwhile.
var DataPackage = "index.data";
var Downloads = [
  { name: "index.js.gz", loaded: 0, total: 0 },
  { name: "index.wasm.gz", loaded: 0, total: 0 },
  { name: DataPackage + ".gz", loaded: 0, total: 0 }
];
// No byte for this long: the download has stalled (the stalled message names the same time).
var StallSeconds = 20;

function block(text) {
  document.getElementById("blockedText").textContent = text;
  setPageState("blocked");
}

function showProgress() {
  var loaded = 0, total = 0;
  Downloads.forEach(function (d) { loaded += d.loaded; total += d.total; });
  var share = total && Downloads.every(function (d) { return d.total; }) ? Math.min(99, Math.floor(100 * loaded / total)) : 0;
  if (Downloads.every(function (d) { return d.bytes; })) share = 100;
  document.getElementById("progress").value = share;
  document.getElementById("loadingText").textContent = pageWords.loading + " " + pageWords.share.replace("{share}", writeDigits(share));
}

// The stalled message and its button, under the progress; text "" hides them.
function showStalled(text) {
  document.getElementById("stalledText").textContent = text;
  document.getElementById("stalled").hidden = !text;
}

// The worker's script: fetches the address it is given, from the cache named beside it
// where that keeps it, and answers { total } once the answer has come, { loaded } as
// each part comes, then { bytes } (handed over, not copied) or { error }.
var Unpacker = URL.createObjectURL(new Blob(["(" + function () {
  onmessage = function (event) {
    var address = event.data.address;
    var kept = event.data.cache ? caches.open(event.data.cache).then(function (cache) { return cache.match(address); }) : Promise.resolve();
    kept.then(function (answer) { return answer || fetch(address); }).then(function (response) {
      if (!response.ok) throw new Error(address.split("/").pop() + ": the server answered " + response.status);
      // A kept unpacked copy comes from the device at once, whole.
      if (!/\.gz$/.test(address)) return response.arrayBuffer();
      postMessage({ total: Number(response.headers.get("Content-Length")) || 0 });
      var reader = response.body.getReader();
      var loaded = 0;
      var note = function (part) {
        loaded += part.length;
        postMessage({ loaded: loaded });
      };
      // The first part tells a gzip file from one the host's Content-Encoding unpacked.
      return reader.read().then(function (first) {
        var body = new ReadableStream({
          start: function (controller) {
            if (first.done) return controller.close();
            note(first.value);
            controller.enqueue(first.value);
          },
          pull: function (controller) {
            return reader.read().then(function (step) {
              if (step.done) return controller.close();
              note(step.value);
              controller.enqueue(step.value);
            });
          }
        });
        var head = first.done ? [] : first.value;
        var packed = head[0] === 0x1f && head[1] === 0x8b;
        return new Response(packed ? body.pipeThrough(new DecompressionStream("gzip")) : body).arrayBuffer();
      });
    }).then(function (buffer) {
      postMessage({ bytes: buffer }, [buffer]);
    }, function (error) {
      postMessage({ error: error.message });
    });
  };
} + ")()"], { type: "text/javascript" }));

// Fetches d into d.bytes, from the cache named `cache` where it keeps d, counting what
// comes; rejects when the transfer fails or stops for StallSeconds.
function fetchCounted(d, cache) {
  return new Promise(function (resolve, reject) {
    var worker = new Worker(Unpacker);
    var watch;
    var end = function () {
      clearTimeout(watch);
      worker.terminate();
    };
    var rewatch = function () {
      clearTimeout(watch);
      watch = setTimeout(function () {
        end();
        reject(new Error("stalled"));
      }, StallSeconds * 1000);
    };
    rewatch();
    d.loaded = 0;
    worker.onmessage = function (event) {
      var said = event.data;
      rewatch();
      if (said.total) d.total = said.total;
      if (said.loaded) {
        d.loaded = said.loaded;
        if (d.loaded > d.total) d.total = d.loaded;
        showProgress();
      } else if (said.error) {
        end();
        reject(new Error(said.error));
      } else if (said.bytes) {
        end();
        d.loaded = d.total;
        d.bytes = new Uint8Array(said.bytes);
        showProgress();
        d.arrived();
        resolve();
      }
    };
    worker.onerror = function (event) {
      end();
      reject(new Error(event.message || d.name));
    };
    worker.postMessage({ address: new URL(d.name, location.href).href, cache: cache });
  });
}

// Fetches every download not come yet; a failure waits for the stalled message's button.
function fetchAll(cache) {
  showStalled("");
  var missing = Downloads.filter(function (d) { return !d.bytes; });
  return Promise.all(missing.map(function (d) { return fetchCounted(d, cache); })).catch(function (error) {
    showStalled(error.message === "stalled" ? pageWords.stalled : pageWords.downloadFailed + " (" + error.message + ")");
    return new Promise(function (resolve) {
      document.getElementById("retry").onclick = function () { resolve(fetchAll(cache)); };
    });
  });
}

// The data package's files go into the program's file system once it has come; the
// program's first data path waits for Module.kipoloDataIn.
function mountData(bytes) {
  return new Promise(function (resolve) {
    Module.getPreloadedPackage = function (name) { return name === DataPackage ? bytes.buffer : null; };
    var loader = document.createElement("script");
    loader.src = DataPackage + ".js";
    loader.onload = function () {
      Module.kipoloDataIn = true;
      resolve();
    };
    document.body.appendChild(loader);
  });
}

// The program's own script tag, from its code's unpacked bytes where given.
function appendProgram(code) {
  Module.locateFile = function (path) { return path; };
  var program = document.importNode(document.getElementById("program").content, true);
  if (code) program.querySelector("script").src = URL.createObjectURL(new Blob([code], { type: "text/javascript" }));
  document.body.appendChild(program);
}

// From the cache named `cache`, which keeps every file of this version on the device,
// the page takes the unpacked copies (the data package from that cache itself), runs
// the program's script as emcc wrote it (so that the browser keeps its compiled code),
// and starts the program while the data package is still coming. Elsewhere the program
// starts as soon as its code has come, and waits for the data package before its first
// line, so that the page shows how much has come until then; the code's start and the
// data's unpacking overlap. `whenAll` runs once every download has come.
function startProgramFrom(cache, whenAll) {
  if (cache) Downloads = [{ name: DataPackage, loaded: 0, total: 0 }];
  var coming = Downloads.map(function (d) {
    return new Promise(function (resolve) { d.arrived = resolve; });
  });
  var data = coming[coming.length - 1];
  fetchAll(cache);
  Promise.all(coming).then(whenAll);
  if (cache) {
    data.then(function () { return mountData(Downloads[0].bytes); });
    appendProgram(null);
    return;
  }
  Promise.all([coming[0], coming[1]]).then(function () {
    var wasm = Downloads[1].bytes;
    Module.instantiateWasm = function (imports, receive) {
      WebAssembly.instantiate(wasm, imports).then(function (result) { receive(result.instance, result.module); });
      return {};
    };
    Module.preRun = [function () {
      Module.addRunDependency("kipolo-data");
      data.then(function () { return mountData(Downloads[2].bytes); }).then(function () {
        Module.removeRunDependency("kipolo-data");
      });
    }];
    appendProgram(Downloads[0].bytes);
  });
}

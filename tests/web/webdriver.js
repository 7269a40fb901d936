// WebKitGTK's MiniBrowser driven through WebKitWebDriver over plain W3C WebDriver, behind the few calls of a puppeteer page that the browser tests make.
// SPDX-License-Identifier: GPL-3.0-or-later
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const net = require("net");
const path = require("path");
const readline = require("readline");

const Driver = process.env.KIPOLO_WEBKIT_DRIVER || "WebKitWebDriver";

// Debian keeps MiniBrowser beside WebKitGTK's library, under the machine's multiarch folder.
function miniBrowser() {
  if (process.env.KIPOLO_MINIBROWSER) return process.env.KIPOLO_MINIBROWSER;
  for (const folder of fs.readdirSync("/usr/lib")) {
    const binary = path.join("/usr/lib", folder, "webkit2gtk-4.1", "MiniBrowser");
    if (fs.existsSync(binary)) return binary;
  }
  throw new Error("no MiniBrowser under /usr/lib/*/webkit2gtk-4.1 (Debian's libwebkit2gtk-4.1-0)");
}

// The W3C names of the keys the tests press, as WebDriver's key actions spell them.
const Keys = { Escape: "\uE00C", Enter: "\uE007" };

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One session's page. Message boxes are accepted at once, as a child would, and kept in
// `messages`: the driver answers the next command with the box's text.
class Page {
  constructor(call) {
    this.call = call;
    this.messages = [];
    this.mouse = {
      move: (x, y) => this.pointer([{ type: "pointerMove", x: Math.round(x), y: Math.round(y), duration: 0, origin: "viewport" }]),
      down: () => this.pointer([{ type: "pointerDown", button: 0 }]),
      up: () => this.pointer([{ type: "pointerUp", button: 0 }]),
    };
    this.keyboard = {
      down: (key) => this.keys("keyDown", key),
      up: (key) => this.keys("keyUp", key),
    };
  }

  pointer(actions) {
    return this.call("POST", "actions", { actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }] });
  }

  keys(type, key) {
    return this.call("POST", "actions", { actions: [{ type: "key", id: "keyboard", actions: [{ type, value: Keys[key] || key }] }] });
  }

  goto(url) {
    return this.call("POST", "url", { url });
  }

  // fn(...args) in the page; a promise it answers is awaited. Arguments and answer travel
  // as JSON.
  async evaluate(fn, ...args) {
    if (typeof fn !== "function") throw new Error("evaluate takes a function");
    const script = `var done = arguments[arguments.length - 1];
      var args = Array.prototype.slice.call(arguments, 0, -1);
      Promise.resolve().then(function () { return (${fn}).apply(null, args); }).then(
        function (value) { done({ value: value === undefined ? null : value }); },
        function (error) { done({ error: String((error && error.stack) || error) }); });`;
    const answer = await this.call("POST", "execute/async", { script, args });
    if (answer && answer.error) throw new Error(`in the page: ${answer.error}`);
    return answer ? answer.value : undefined;
  }

  $eval(selector, fn, ...args) {
    return this.evaluate(new Function("selector", "args", `return (${fn})(document.querySelector(selector), ...args);`), selector, args);
  }

  async click(selector) {
    const at = await this.$eval(selector, (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    await this.mouse.move(at.x, at.y);
    await this.mouse.down();
    await this.mouse.up();
  }

  // The page's view as a PNG file at `path`, cut to `clip` (CSS pixels of a page at
  // device pixel ratio 1) where given.
  async screenshot({ path: file, clip }) {
    const png = Buffer.from(await this.call("GET", "screenshot"), "base64");
    if (!clip) return fs.writeFileSync(file, png);
    const box = [clip.width, clip.height, clip.x, clip.y].map(Math.round);
    execFileSync("convert", ["png:-", "-crop", `${box[0]}x${box[1]}+${box[2]}+${box[3]}`, "+repage", file], { input: png });
  }
}

// WebKitWebDriver on a port of its own and one MiniBrowser session, whose profile the
// automation keeps in memory only; extraArgs such as --autoplay-policy=allow are added to
// MiniBrowser's command line. Resolves to { page, version, close }.
async function launchWebKit(extraArgs = []) {
  const port = await freePort();
  const driver = spawn(Driver, [`--port=${port}`, "--host=127.0.0.1"], { stdio: ["ignore", "ignore", "pipe"] });
  // The browser's complaint that the test's display has no D-Bus session says nothing.
  readline.createInterface({ input: driver.stderr }).on("line", (line) => {
    if (line.trim() && !/Unable to get session D-Bus address/.test(line)) console.error(line);
  });
  const exited = new Promise((resolve) => driver.once("exit", resolve));
  const base = `http://127.0.0.1:${port}`;
  const request = async (method, address, body) => {
    const response = await fetch(base + address, {
      method,
      headers: { "content-type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (response.ok) return answer.value;
    const error = new Error(`WebDriver ${method} ${address}: ${answer.value.error}: ${answer.value.message}`);
    error.code = answer.value.error;
    error.text = answer.value.data && answer.value.data.text;
    throw error;
  };
  for (let tries = 0; ; ++tries) {
    const ready = await request("GET", "/status").then((status) => status.ready, () => false);
    if (ready) break;
    if (tries > 100) throw new Error(`${Driver} did not answer on port ${port}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const session = await request("POST", "/session", {
    capabilities: {
      alwaysMatch: {
        unhandledPromptBehavior: "accept and notify",
        "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation", ...extraArgs] },
      },
    },
  });
  const prefix = `/session/${session.sessionId}/`;
  let page;
  const call = async (method, command, body) => {
    try {
      return await request(method, prefix + command, body);
    } catch (error) {
      // A message box came and was accepted: the command was not carried out.
      if (error.code !== "unexpected alert open") throw error;
      page.messages.push(error.text || "");
      return request(method, prefix + command, body);
    }
  };
  page = new Page(call);
  await call("POST", "timeouts", { script: 60000, pageLoad: 60000 });
  return {
    page,
    version: session.capabilities.browserVersion,
    close: async () => {
      await request("DELETE", prefix).catch(() => {});
      driver.kill();
      await exited;
    },
  };
}

module.exports = { launchWebKit };

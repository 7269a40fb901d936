// The start form, which stands for the start dialog, and the page around the running program: the page's state, its sound, full screen, and the keys, clicks and touches it hands on or keeps.
// SPDX-License-Identifier: GPL-3.0-or-later
// Needs page_language.js before it; gives Module, setPageState, programStarted.

// The page's one state, shown by the body's data-state (the page's CSS): "start" (the
// form), "loading" (Ok pressed, the program's files still coming), "playing" (the
// program's picture) or "blocked" (the page cannot run the program).
var pageState = "start";
function setPageState(state) {
  pageState = state;
  document.body.dataset.state = state;
}
// From Ok on, the keys and the page are the program's.
function programStarted() {
  return pageState === "loading" || pageState === "playing";
}

// The switches' choice: Off, one switch (the highlight steps by itself, at one of the
// speeds of SwitchStepChoices) or two switches. ?switches=1|2 and ?scan=1|1.5|2|3|5 in
// the address (a school's link for one child) tick it beforehand and go to the program
// as --switches= and --scan-seconds=, as given: the program reads them by the rules of
// its command line and logs a wrong one itself. A wrong value, of either, leaves the
// form at Off, as the program starts then.
var ScanSeconds = ["1", "1.5", "2", "3", "5"];
var DefaultScan = 2;
var SwitchModes = ["1", "2"];
var addressSwitches = (function () {
  var switches = pageAddress.get("switches"), scan = pageAddress.get("scan");
  var chosen = { mode: 0, scan: DefaultScan, arguments: [] };
  if (switches !== null) chosen.arguments.push("--switches=" + switches);
  if (scan !== null) chosen.arguments.push("--scan-seconds=" + scan);
  var mode = SwitchModes.indexOf(switches) + 1;
  var seconds = Math.round(Number(scan) * 1000) / 1000;
  var speed = scan === null ? DefaultScan : scan.trim() === "" ? -1 : ScanSeconds.map(Number).indexOf(seconds);
  if (mode > 0 && speed >= 0) {
    chosen.mode = mode;
    chosen.scan = speed;
  }
  return chosen;
})();

// "{seconds} s a step", the number with the language's decimal sign and digits.
(function () {
  var number = new Intl.NumberFormat(document.documentElement.lang, { numberingSystem: "latn", useGrouping: false });
  var select = document.getElementById("scan");
  ScanSeconds.forEach(function (seconds, index) {
    var option = document.createElement("option");
    option.value = String(index);
    option.textContent = (pageWords.scanStep || "{seconds} s a step").replace("{seconds}", writeDigits(number.format(Number(seconds))));
    select.appendChild(option);
  });
  select.value = String(addressSwitches.scan);
  document.querySelector('#switches input[value="' + addressSwitches.mode + '"]').checked = true;
  var showSpeed = function () { select.disabled = !document.getElementById("oneSwitch").checked; };
  document.getElementById("switches").addEventListener("change", showSpeed);
  showSpeed();
})();

// The start form's answer for the program: bit 0 "No Music", bits 1-2 the switches,
// bits 3-5 the speed's place in SwitchStepChoices.
function startFormAnswer() {
  var mode = Number(document.querySelector('#switches input:checked').value);
  var scan = Number(document.getElementById("scan").value);
  return (document.getElementById("nomusic").checked ? 1 : 0) | (mode << 1) | (scan << 3);
}

// The program waits for Module.startAnswer (startFormAnswer's bits), and calls
// showStartPage and closeStartPage around it. When the program ends (the menu's door),
// the page starts again at the start form (restart, of the page's updates).
var answerStart;
var Module = {
  canvas: document.getElementById("canvas"),
  kipoloLanguage: pageLanguage,
  arguments: addressSwitches.arguments,
  startAnswer: new Promise(function (resolve) { answerStart = resolve; }),
  showStartPage: function () { if (pageState === "playing") setPageState("start"); },
  closeStartPage: function () {
    setPageState("playing");
    Module.canvas.focus();
  },
  onExit: function () { restart(); },
  print: function (text) { console.log(text); },
  // The GL emulation announces itself and the calls it leaves alone (glShadeModel) on
  // the error stream at every start; those are no errors.
  printErr: function (text) {
    if (/^(WARNING: using emscripten GL |TODO: gl)/.test(text)) console.log(text);
    else console.error(text);
  }
};

// The page's one audio context, which SDL takes (Module.SDL2.audioContext) and keeps
// open. A browser lets a context run only from a tap, a click or a key, and asking for
// full screen uses that permission up: Ok makes or resumes the context first. Until it
// runs, each later lift of a finger, click or key tries again; on iOS a touch gives the
// permission at its end, not its start.
Module.SDL2 = {};
function startSound() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  var context = Module.SDL2.audioContext;
  if (!context) {
    try { context = Module.SDL2.audioContext = new Context(); } catch (e) { return; }
    // A buffer of silence played within the tap is what older iOS needs to let sound out.
    var silence = context.createBufferSource();
    silence.buffer = context.createBuffer(1, 1, context.sampleRate);
    silence.connect(context.destination);
    silence.start(0);
  }
  if (context.state !== "running" && context.resume) context.resume().catch(function () {});
}
["pointerup", "touchend", "click", "keydown"].forEach(function (type) {
  document.addEventListener(type, function () {
    var context = Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume().catch(function () {});
  }, true);
});

// A browser grants full screen on a click or a tap only, and some have none (an
// iPhone; an installed app opens in its own standalone display): the game plays either
// way. Leaving full screen in a game is the game's Escape (the platform's host).
function askFullScreen() {
  var root = document.documentElement;
  var ask = root.requestFullscreen || root.webkitRequestFullscreen;
  if (!ask) return;
  try {
    var asked = ask.call(root);
    if (asked && asked.catch) asked.catch(function () {});
  } catch (e) {}
}

// Ok (also Enter) is the form's default button, Escape does nothing, Help opens the help
// page in a tab of its own. Ok pressed before this script came is kept by the form's
// onsubmit (window.okPressedEarly).
var playingOneSwitch = false;
function pressOk() {
  startSound();
  askFullScreen();
  setPageState("loading");
  var answer = startFormAnswer();
  playingOneSwitch = (answer >> 1 & 3) === 1;
  answerStart(answer);
}
document.getElementById("start").addEventListener("submit", function (event) {
  event.preventDefault();
  pressOk();
});
if (window.okPressedEarly) pressOk();
document.getElementById("help").addEventListener("click", function () {
  window.open("help/" + pageLanguage + "/index.html", "_blank", "noopener");
});
document.addEventListener("keydown", function (event) {
  if (event.key === "Escape" && pageState !== "playing") event.preventDefault();
});
// Space and Enter are the switches' keys: from Ok on they reach the program only, and
// neither scroll the page nor press a button (the form's Enter is the form's until Ok).
// The program's own key handlers still see them.
var SwitchKeys = [" ", "Enter"];
["keydown", "keypress", "keyup"].forEach(function (type) {
  window.addEventListener(type, function (event) {
    if (programStarted() && SwitchKeys.indexOf(event.key) >= 0) event.preventDefault();
  }, true);
});
// With one switch a click or a tap anywhere chooses, also on the black bars beside the
// picture, which are the page's: a press there is handed to the canvas, where the
// program takes it (at the picture's nearest edge; its place does not matter then).
// The lift reaches the program wherever it is.
document.addEventListener("mousedown", function (event) {
  var canvas = Module.canvas;
  if (!playingOneSwitch || pageState !== "playing" || event.target === canvas) return;
  var r = canvas.getBoundingClientRect();
  canvas.dispatchEvent(new MouseEvent("mousedown", {
    bubbles: true, cancelable: true, view: window, button: event.button, buttons: event.buttons,
    clientX: Math.min(Math.max(event.clientX, r.left), r.right - 1),
    clientY: Math.min(Math.max(event.clientY, r.top), r.bottom - 1)
  }));
});
// A long press opens no menu. In a game two fingers zoom nothing: Safari zooms on its
// own gesture events whatever touch-action says. The start form and the help zoom.
document.addEventListener("contextmenu", function (event) { event.preventDefault(); });
["gesturestart", "gesturechange", "gestureend"].forEach(function (type) {
  document.addEventListener(type, function (event) {
    if (pageState === "playing") event.preventDefault();
  });
});
// Chromium's compositor may know the canvas's own touch listeners over part of the
// canvas only; a touch that starts beyond that part, where no other listener is known,
// reaches the page without its moves. A listener that never cancels, over the whole
// page, has every touch handed on whole.
document.addEventListener("touchstart", function () {}, { passive: true });
// The program keeps every touch event from the browser. A busy page gets some touchstart
// events uncancellable, where keeping them can do nothing but write an error on the
// console: those are left alone. The moves and lifts keep the call even then: without
// it Chromium lets no finger's drag reach the program.
if (window.TouchEvent) {
  (function (preventDefault) {
    TouchEvent.prototype.preventDefault = function () {
      if (this.cancelable || this.type !== "touchstart") preventDefault.call(this);
    };
  })(Event.prototype.preventDefault);
}

// The course's screen in a browser, one script for both pages that show it:
// the WebAssembly page (linked into algebra.js before course_pre.js) and the
// classroom page (served by `algebra serve` before classroom.js). It owns
// what the two must do alike: the keys as the course names them, the screen
// on a canvas at 4:3 in whole device pixels, the bell's beep and the
// browser's speech. What feeds it (the course in the page, or the server)
// stays with each page.
//
//   width, height             the course's screen, 320 x 200 pixels
//   onKey(handle)             handle(name) for every key the course takes
//   countKeyWaits(hooks)      keeps the test hooks keyWaits, waitingForKey and
//                             whenWaiting(after) on hooks; returns began(), to call
//                             each time the course waits for a key with nothing typed
//   canvasScreen(canvasOf)    the screen drawn on the canvas canvasOf() returns:
//                               pixels     320 x 200 RGBA, one Uint32 a pixel (set, then draw())
//                               rgba       the same bytes as a Uint8ClampedArray
//                               draw()     draws them, fitted to the window now
//                               readBack() the canvas read back as 320 x 200 RGB (hex),
//                                          and how it is scaled (a test hook)
//   bell                      start() (on a key), beep(seconds, frequency),
//                             state: none, running or suspended
//   speech                    say(words) (no words: stop), stop(), isSpeaking()
/* exported courseScreen */
const courseScreen = (function () {
  const width = 320;
  const height = 200;

  // ---- Keyboard -----------------------------------------------------
  // Browser key names (KeyboardEvent.key) of the keys that are not one
  // printable character, as the course's key names.
  const namedKeys = {
    Enter: 'Enter', Backspace: 'Backspace', Escape: 'Esc', Tab: 'Tab',
    Delete: 'Delete', Insert: 'Insert', Home: 'Home', End: 'End',
    PageUp: 'PgUp', PageDown: 'PgDn',
    ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
    F1: 'F1', F2: 'F2', F3: 'F3', F4: 'F4', F5: 'F5',
    F6: 'F6', F7: 'F7', F8: 'F8', F9: 'F9', F10: 'F10',
  };

  function onKey(handle) {
    window.addEventListener('keydown', (event) => {
      // Browser shortcuts and the page's own controls keep their keys.
      if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
      const target = event.target;
      if (target && target.closest && target.closest('input, button, select, textarea, a')) return;
      const name = event.key.length === 1 ? event.key : namedKeys[event.key];
      if (name === undefined) return;
      event.preventDefault();
      bell.start();
      handle(name);
    });
  }

  // How often the course began waiting for a key, and whether it waits now:
  // whenWaiting(after) resolves once keyWaits > after and it waits (a test
  // types its next key then). Whoever hands the key over clears waitingForKey.
  function countKeyWaits(hooks) {
    let watchers = [];
    function notify() {
      const still = [];
      for (const watcher of watchers) {
        if (hooks.waitingForKey && hooks.keyWaits > watcher.after) watcher.resolve(hooks.keyWaits);
        else still.push(watcher);
      }
      watchers = still;
    }
    hooks.keyWaits = 0;
    hooks.waitingForKey = false;
    hooks.whenWaiting = (after) => new Promise((resolve) => {
      watchers.push({ after: after || 0, resolve });
      notify();
    });
    return {
      began() {
        hooks.waitingForKey = true;
        hooks.keyWaits += 1;
        notify();
      },
    };
  }

  // ---- Canvas -------------------------------------------------------
  // The screen is 4:3: n device pixels across per course pixel and 1.2 n
  // down, the largest n the box around the canvas holds, so 320 n x 240 n
  // device pixels. Course row y covers the device rows from rowTop(y) to
  // rowTop(y + 1): 1.2 n rounded down or up, spread evenly (all alike when
  // n is a multiple of 5), so every course pixel is whole device pixels.
  function fitCanvas(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement || document.body;
    const top = box.getBoundingClientRect().top;
    const availableWidth = box.clientWidth * ratio;
    const availableHeight = (window.innerHeight - top - 8) * ratio;
    const n = Math.max(1, Math.floor(Math.min(availableWidth / width, availableHeight / 240)));
    // Below one device pixel a course pixel the page scales down, still 4:3.
    const shrink = Math.min(1, availableWidth / (width * n), availableHeight / (240 * n));
    return { across: n, canvasWidth: width * n, canvasHeight: 240 * n, ratio, shrink: shrink > 0 ? shrink : 1 };
  }

  function rowTop(y, canvasHeight) {
    return Math.floor(y * canvasHeight / height);
  }

  function canvasScreen(canvasOf) {
    // The last screen shown, drawn again at every resize.
    const rgba = new Uint8ClampedArray(width * height * 4);
    const pixels = new Uint32Array(rgba.buffer);
    let fit = { across: 1, canvasWidth: width, canvasHeight: 240 };

    function draw() {
      const canvas = canvasOf();
      if (!canvas) return;
      fit = fitCanvas(canvas);
      const w = fit.canvasWidth;
      const h = fit.canvasHeight;
      if (canvas.width !== w || canvas.height !== h) {
        canvas.width = w;
        canvas.height = h;
      }
      canvas.style.width = w * fit.shrink / fit.ratio + 'px';
      canvas.style.height = h * fit.shrink / fit.ratio + 'px';
      // On whole device pixels: moved by the part of a device pixel the layout put it off.
      canvas.style.left = '0px';
      canvas.style.top = '0px';
      const placed = canvas.getBoundingClientRect();
      const offBy = (at) => (Math.ceil(at * fit.ratio - 1e-6) - at * fit.ratio) / fit.ratio;
      canvas.style.left = offBy(placed.left) + 'px';
      canvas.style.top = offBy(placed.top) + 'px';
      const context = canvas.getContext('2d');
      const image = context.createImageData(w, h);
      const out = new Uint32Array(image.data.buffer);
      for (let y = 0; y < height; y += 1) {
        const first = rowTop(y, h);
        const rowStart = first * w;
        for (let x = 0; x < width; x += 1) {
          out.fill(pixels[y * width + x], rowStart + x * fit.across, rowStart + (x + 1) * fit.across);
        }
        for (let row = first + 1; row < rowTop(y + 1, h); row += 1) out.copyWithin(row * w, rowStart, rowStart + w);
      }
      context.putImageData(image, 0, 0);
    }

    window.addEventListener('resize', draw);
    // A new device pixel ratio (zoom, the window moved to another screen) may
    // come without a resize.
    function redrawOnNewRatio() {
      if (!window.matchMedia) return;
      const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
      query.addEventListener('change', () => {
        draw();
        redrawOnNewRatio();
      }, { once: true });
    }
    redrawOnNewRatio();

    // The canvas read back: every course pixel must be a block of one colour.
    function readBack() {
      const canvas = canvasOf();
      const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const hex = [];
      const rowHeights = new Set();
      for (let y = 0; y < height; y += 1) {
        const top = rowTop(y, canvas.height);
        const bottom = rowTop(y + 1, canvas.height);
        rowHeights.add(bottom - top);
        for (let x = 0; x < width; x += 1) {
          const first = (top * canvas.width + x * fit.across) * 4;
          for (let row = top; row < bottom; row += 1) {
            for (let dx = 0; dx < fit.across; dx += 1) {
              const at = (row * canvas.width + x * fit.across + dx) * 4;
              if (data[at] !== data[first] || data[at + 1] !== data[first + 1] || data[at + 2] !== data[first + 2])
                throw new Error('course pixel ' + x + ',' + y + ' is not one colour on the canvas');
            }
          }
          for (let c = 0; c < 3; c += 1) hex.push(data[first + c].toString(16).padStart(2, '0'));
        }
      }
      return { across: fit.across, rowHeights: Array.from(rowHeights).sort(), width: canvas.width,
               height: canvas.height, rgb: hex.join('') };
    }

    return { rgba, pixels, draw, readBack };
  }

  // ---- Bell ---------------------------------------------------------
  // Sound may only start after the student's first key (browsers' rule).
  // The audio runs only while a bell sounds: a running audio context keeps
  // the audio output busy even in silence.
  const quietAfterSeconds = 0.25;
  let audio = null;
  let bellFreeAt = 0;
  let quietTimer = null;
  const bell = {
    state: 'none',
    start() {
      if (audio !== null || typeof AudioContext === 'undefined') return;
      audio = new AudioContext();
      audio.suspend();
      bell.state = 'suspended';
    },
    beep(seconds, frequency) {
      if (audio === null) return;
      if (audio.state !== 'running') audio.resume();
      bell.state = 'running';
      const now = audio.currentTime;
      // Bells rung in a row follow each other, but never more than a second of them.
      const start = Math.max(now, bellFreeAt);
      if (start - now > 1) return;
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = frequency;
      volume.gain.value = 0.08;
      tone.connect(volume).connect(audio.destination);
      tone.start(start);
      tone.stop(start + seconds);
      bellFreeAt = start + seconds;
      // Once the last bell has sounded (and its tail left the output) the audio stops.
      tone.onended = () => {
        if (quietTimer !== null) clearTimeout(quietTimer);
        quietTimer = setTimeout(quiet, quietAfterSeconds * 1000);
      };
    },
  };
  function quiet() {
    quietTimer = null;
    if (audio.currentTime < bellFreeAt) return;
    audio.suspend();
    bell.state = 'suspended';
  }

  // ---- Speech -------------------------------------------------------
  // A new utterance cuts off the one being said. A browser without speech
  // synthesis is silent; browsers speak only once the page has had a key or
  // a click.
  const speech = {
    // The language the words are in (a BCP 47 tag); the page sets it.
    language: 'en-US',
    say(words) {
      const synthesis = window.speechSynthesis;
      if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return;
      synthesis.cancel();
      if (words === '') return;
      const utterance = new SpeechSynthesisUtterance(words);
      utterance.lang = speech.language;
      synthesis.speak(utterance);
    },
    stop() {
      if (window.speechSynthesis) window.speechSynthesis.cancel();
    },
    isSpeaking() {
      const synthesis = window.speechSynthesis;
      return Boolean(synthesis && (synthesis.speaking || synthesis.pending));
    },
  };

  return { width, height, onKey, countKeyWaits, canvasScreen, bell, speech };
})();

// The page's half of the web platform (linked into algebra.js before the
// runtime): the keyboard, the canvas, the bell, the printer's pages and the
// data directory (kept by course_storage.js). The C++ half
// (platform/backends/web/web_platform.cpp) reaches it as Module.course.
//
// Test and page hooks on Module.course:
//   keyWaits, waitingForKey   how often the program began waiting for a key
//                             with nothing typed, and whether it waits now
//   whenWaiting(after)        resolves once keyWaits > after and it waits
//   whenSaved()               resolves once every write is in the browser's storage
//   screen()                  the canvas read back as 320 x 200 RGB (hex)
//   listFiles(), readFile(name), writeFile(name, bytes)   the data directory
//   filesNow()                the files as every tab has written them (a promise)
//   exitStatus, printouts     the course's exit status once it ended; pages printed
//   firstScreenAt             when the course drew its first screen (page time, ms)

(function () {
  const width = 320;
  const height = 200;
  const dataDir = '/data';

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

  const course = {
    keys: [],
    keyWaits: 0,
    waitingForKey: false,
    exitStatus: null,
    printouts: [],
    storageError: null,
    leaving: false,
    storeWorkAsked: false,
    audioState: 'none',   // the bell's audio: none, running or suspended
    keepLoadedRecords: false,
    firstScreenAt: null,  // milliseconds after the page began loading
  };
  Module.course = course;

  // ---- Waiting ------------------------------------------------------
  let wakeUp = null;
  let wakeTimer = null;
  let waitWatchers = [];

  function wake() {
    if (wakeTimer !== null) clearTimeout(wakeTimer);
    wakeTimer = null;
    course.waitingForKey = false;
    const resume = wakeUp;
    wakeUp = null;
    if (resume) resume();
  }

  function notifyWaitWatchers() {
    const still = [];
    for (const watcher of waitWatchers) {
      if (course.waitingForKey && course.keyWaits > watcher.after) watcher.resolve(course.keyWaits);
      else still.push(watcher);
    }
    waitWatchers = still;
  }

  // `resume` goes on with the program; it is called from the event that
  // ends the wait (a key, the pause's timer, leaving the page), so that the
  // program runs within that event.
  course.waitForInput = function (timeoutMs, forKey, resume) {
    if (course.keys.length > 0 || course.leaving) {
      resume();
      return;
    }
    wakeUp = resume;
    if (timeoutMs >= 0) wakeTimer = setTimeout(wake, timeoutMs);
    if (forKey) {
      course.waitingForKey = true;
      course.keyWaits += 1;
      notifyWaitWatchers();
    }
  };

  // Leaving the page (closed, reloaded, another address) wakes the program
  // to end the course, storing a running unit's work: it runs to its end
  // within this event, and what it writes is in the synchronous storage
  // before the page goes. A page the browser keeps to come back to goes on
  // as it was. Not after records were loaded: those are the records the
  // next page starts on.
  function leave() {
    if (course.keepLoadedRecords || course.leaving) return;
    course.leaving = true;
    courseStorage.release();
    wake();
  }
  window.addEventListener('beforeunload', leave);
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) leave();
  });
  // A hidden page may never run again (a browser that quits hides its pages
  // and says no more): the program stores the work so far, within this
  // event, and waits on.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState !== 'hidden' || course.leaving || course.keepLoadedRecords || wakeUp === null) return;
    course.storeWorkAsked = true;
    courseStorage.storingNow(true);
    wake();
  });
  course.workStored = function () {
    course.storeWorkAsked = false;
    courseStorage.storingNow(false);
  };

  course.whenWaiting = function (after) {
    return new Promise((resolve) => {
      waitWatchers.push({ after: after || 0, resolve });
      notifyWaitWatchers();
    });
  };

  // ---- Keyboard -----------------------------------------------------
  course.takeKey = function () {
    return course.keys.length > 0 ? course.keys.shift() : null;
  };

  function typed(event) {
    // Browser shortcuts and the page's own controls keep their keys.
    if (event.ctrlKey || event.metaKey || event.altKey || event.isComposing) return;
    const target = event.target;
    if (target && target.closest && target.closest('input, button, select, textarea, a')) return;
    const name = event.key.length === 1 ? event.key : namedKeys[event.key];
    if (name === undefined) return;
    event.preventDefault();
    startAudio();
    course.keys.push(name);
    wake();
  }
  window.addEventListener('keydown', typed);

  // ---- Canvas -------------------------------------------------------
  // The last screen the program presented, drawn again at every resize.
  const shown = new Uint8ClampedArray(width * height * 4);
  let fit = { across: 1, canvasWidth: width, canvasHeight: 240 };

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

  function draw() {
    const canvas = Module.canvas;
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
    const source = new Uint32Array(shown.buffer);
    for (let y = 0; y < height; y += 1) {
      const first = rowTop(y, h);
      const rowStart = first * w;
      for (let x = 0; x < width; x += 1) {
        out.fill(source[y * width + x], rowStart + x * fit.across, rowStart + (x + 1) * fit.across);
      }
      for (let row = first + 1; row < rowTop(y + 1, h); row += 1) out.copyWithin(row * w, rowStart, rowStart + w);
    }
    context.putImageData(image, 0, 0);
  }

  course.present = function (rgba) {
    if (course.firstScreenAt === null) course.firstScreenAt = performance.now();
    shown.set(rgba);
    draw();
  };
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
  course.screen = function () {
    const canvas = Module.canvas;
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
    return { across: fit.across, rowHeights: Array.from(rowHeights).sort(), width: canvas.width, height: canvas.height,
             rgb: hex.join('') };
  };

  // ---- Bell ---------------------------------------------------------
  // Sound may only start after the student's first key (browsers' rule).
  // The audio runs only while a bell sounds: a running audio context keeps
  // the audio output busy even in silence.
  let audio = null;
  let bellFreeAt = 0;
  let quietTimer = null;
  const quietAfterSeconds = 0.25;
  function startAudio() {
    if (audio !== null || typeof AudioContext === 'undefined') return;
    audio = new AudioContext();
    audio.suspend();
    course.audioState = 'suspended';
  }
  function quiet() {
    quietTimer = null;
    if (audio.currentTime < bellFreeAt) return;
    audio.suspend();
    course.audioState = 'suspended';
  }
  course.beep = function (seconds, frequency) {
    if (audio === null) return;
    if (audio.state !== 'running') audio.resume();
    course.audioState = 'running';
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
  };

  // ---- Data directory (course_storage.js) -----------------------------
  course.lockFile = courseStorage.lock;
  course.unlockFile = courseStorage.unlock;
  course.wrote = function (name, offset, bytes) {
    courseStorage.wrote(name, offset, bytes === null ? FS.readFile(dataDir + '/' + name) : bytes);
  };
  course.whenSaved = courseStorage.whenSaved;
  courseStorage.onError((error) => {
    course.storageError = error;
    if (Module.onStorageError) Module.onStorageError(error);
  });

  // The records of every tab (the page's own copy may be older).
  course.filesNow = courseStorage.filesNow;
  course.isFileName = courseStorage.isFileName;

  course.listFiles = function () {
    return FS.readdir(dataDir).filter((name) => name !== '.' && name !== '..' &&
      FS.isFile(FS.stat(dataDir + '/' + name).mode)).sort();
  };
  course.readFile = function (name) {
    return FS.readFile(dataDir + '/' + name);
  };
  // Plain file names only, as the course's own files; stored as the course's writes are.
  course.writeFile = function (name, bytes) {
    if (!course.isFileName(name)) throw new Error('not a plain file name: ' + name);
    FS.writeFile(dataDir + '/' + name, bytes);
    courseStorage.wrote(name, -1, bytes);
  };

  // ---- Printer and end ----------------------------------------------
  course.printedPage = function (text) {
    course.printouts.push(text);
    if (Module.onPrinted) Module.onPrinted(text, course.printouts.length);
  };
  course.ended = function (status) {
    course.exitStatus = status;
    if (Module.onEnded) Module.onEnded(status);
  };

  // The data directory is loaded from the storage before the course starts.
  Module.preRun = [].concat(Module.preRun || [], function () {
    addRunDependency('course-data');
    courseStorage.load().catch((error) => {
      course.storageError = String(error);
      if (Module.onStorageError) Module.onStorageError(course.storageError);
    }).finally(() => removeRunDependency('course-data'));
  });
})();

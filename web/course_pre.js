// The page's half of the web platform (linked into algebra.js before the
// runtime): the data directory on the browser's storage, the keyboard, the
// canvas, the bell and the printer's pages. The C++ half
// (platform/backends/web_platform.cpp) reaches it as Module.course.
//
// Test and page hooks on Module.course:
//   keyWaits, waitingForKey   how often the program began waiting for a key
//                             with nothing typed, and whether it waits now
//   whenWaiting(after)        resolves once keyWaits > after and it waits
//   whenSaved()               resolves when no save to the storage is due
//   screen()                  the canvas read back as 320 x 200 RGB (hex)
//   listFiles(), readFile(name), writeFile(name, bytes)   the data directory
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

  course.waitForInput = function (timeoutMs, forKey) {
    return new Promise((resolve) => {
      if (course.keys.length > 0) {
        resolve();
        return;
      }
      wakeUp = resolve;
      if (timeoutMs >= 0) wakeTimer = setTimeout(wake, timeoutMs);
      if (forKey) {
        course.waitingForKey = true;
        course.keyWaits += 1;
        notifyWaitWatchers();
      }
    });
  };

  // Leaving the page (closed, reloaded, another address) wakes the program
  // to end the course, storing a running unit's work. That must happen
  // while the page still runs its script, i.e. before it is hidden for
  // good (a page the browser keeps to come back to goes on as it was). Not
  // after records were loaded: those are the records the next page starts on.
  function leave() {
    if (course.keepLoadedRecords || course.leaving) return;
    course.leaving = true;
    wake();
  }
  window.addEventListener('beforeunload', leave);
  window.addEventListener('pagehide', (event) => {
    if (!event.persisted) leave();
  });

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
  let scale = { across: 1, down: 1 };

  // Whole device pixels per course pixel: n across and the nearest whole
  // number to 1.2 n down (4:3 on the 320 x 200 screen), the largest n that
  // fits the box around the canvas.
  function fitScale(canvas) {
    const ratio = window.devicePixelRatio || 1;
    const box = canvas.parentElement || document.body;
    const top = box.getBoundingClientRect().top;
    const availableWidth = Math.max(box.clientWidth, width / ratio) * ratio;
    const availableHeight = Math.max(window.innerHeight - top - 8, height / ratio) * ratio;
    let n = 1;
    while (width * (n + 1) <= availableWidth && height * Math.round(1.2 * (n + 1)) <= availableHeight) n += 1;
    return { across: n, down: Math.round(1.2 * n), ratio };
  }

  function draw() {
    const canvas = Module.canvas;
    if (!canvas) return;
    const fit = fitScale(canvas);
    scale = fit;
    const w = width * fit.across;
    const h = height * fit.down;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    canvas.style.width = w / fit.ratio + 'px';
    canvas.style.height = h / fit.ratio + 'px';
    const context = canvas.getContext('2d');
    const image = context.createImageData(w, h);
    const out = new Uint32Array(image.data.buffer);
    const source = new Uint32Array(shown.buffer);
    for (let y = 0; y < height; y += 1) {
      const rowStart = y * fit.down * w;
      for (let x = 0; x < width; x += 1) {
        out.fill(source[y * width + x], rowStart + x * fit.across, rowStart + (x + 1) * fit.across);
      }
      for (let copy = 1; copy < fit.down; copy += 1) out.copyWithin(rowStart + copy * w, rowStart, rowStart + w);
    }
    context.putImageData(image, 0, 0);
  }

  course.present = function (rgba) {
    if (course.firstScreenAt === null) course.firstScreenAt = performance.now();
    shown.set(rgba);
    draw();
  };
  window.addEventListener('resize', draw);

  // The canvas read back: every course pixel must be a block of one colour.
  course.screen = function () {
    const canvas = Module.canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const hex = [];
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        const first = ((y * scale.down) * canvas.width + x * scale.across) * 4;
        for (let dy = 0; dy < scale.down; dy += 1) {
          for (let dx = 0; dx < scale.across; dx += 1) {
            const at = (((y * scale.down + dy) * canvas.width) + x * scale.across + dx) * 4;
            if (data[at] !== data[first] || data[at + 1] !== data[first + 1] || data[at + 2] !== data[first + 2])
              throw new Error('course pixel ' + x + ',' + y + ' is not one colour on the canvas');
          }
        }
        for (let c = 0; c < 3; c += 1) hex.push(data[first + c].toString(16).padStart(2, '0'));
      }
    }
    return { across: scale.across, down: scale.down, width: canvas.width, height: canvas.height, rgb: hex.join('') };
  };

  // ---- Bell ---------------------------------------------------------
  // Sound may only start after the student's first key (browsers' rule).
  let audio = null;
  let bellFreeAt = 0;
  function startAudio() {
    if (audio !== null || typeof AudioContext === 'undefined') return;
    audio = new AudioContext();
  }
  course.beep = function (seconds, frequency) {
    if (audio === null) return;
    if (audio.state === 'suspended') audio.resume();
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
  };

  // ---- Data directory on the browser's storage ------------------------
  let saving = false;
  let saveAgain = false;
  let saveWatchers = [];

  // A save to the storage takes several steps after this one; a page being
  // left is gone before they are done. So what the course writes on the way
  // out is also kept at once in the page's small synchronous storage, and
  // the next page puts it into the data directory before the course starts.
  const leftRecordsKey = 'algebra-records-left-unsaved';

  function keepLeftRecords() {
    try {
      const files = {};
      for (const name of course.listFiles()) {
        let text = '';
        for (const byte of course.readFile(name)) text += String.fromCharCode(byte);
        files[name] = btoa(text);
      }
      localStorage.setItem(leftRecordsKey, JSON.stringify(files));
    } catch (error) {
      console.warn('the records written on leaving could not be kept: ' + error);
    }
  }

  // Before the course starts: the records the last page wrote on leaving.
  function restoreLeftRecords() {
    let kept = null;
    try {
      kept = localStorage.getItem(leftRecordsKey);
    } catch (error) {
      return;
    }
    if (kept === null) return;
    // (No destructuring here: the optimiser that minifies this file cannot read it.)
    const files = JSON.parse(kept);
    for (const name of Object.keys(files)) {
      course.writeFile(name, Uint8Array.from(atob(files[name]), (ch) => ch.charCodeAt(0)));
    }
    course.saveData();
    course.whenSaved().then(() => {
      if (!course.storageError) localStorage.removeItem(leftRecordsKey);
    });
  }

  course.saveData = function () {
    if (course.leaving) keepLeftRecords();
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    FS.syncfs(false, (error) => {
      saving = false;
      if (error) {
        course.storageError = String(error);
        if (Module.onStorageError) Module.onStorageError(course.storageError);
      }
      if (saveAgain) {
        saveAgain = false;
        course.saveData();
        return;
      }
      const watchers = saveWatchers;
      saveWatchers = [];
      for (const resolve of watchers) resolve();
    });
  };

  course.whenSaved = function () {
    return new Promise((resolve) => {
      if (!saving && !saveAgain) resolve();
      else saveWatchers.push(resolve);
    });
  };

  course.listFiles = function () {
    return FS.readdir(dataDir).filter((name) => name !== '.' && name !== '..' &&
      FS.isFile(FS.stat(dataDir + '/' + name).mode)).sort();
  };
  course.readFile = function (name) {
    return FS.readFile(dataDir + '/' + name);
  };
  // Plain file names only, as the course's own files.
  course.writeFile = function (name, bytes) {
    if (!/^[^/\\:\0]+$/.test(name) || name === '.' || name.includes('..')) throw new Error('not a plain file name: ' + name);
    FS.writeFile(dataDir + '/' + name, bytes);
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
  // The browser is asked to keep that storage even when space runs short.
  Module.preRun = [].concat(Module.preRun || [], function () {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    addRunDependency('course-data');
    FS.syncfs(true, (error) => {
      if (error) {
        course.storageError = String(error);
        if (Module.onStorageError) Module.onStorageError(course.storageError);
      }
      restoreLeftRecords();
      removeRunDependency('course-data');
    });
  });
})();
